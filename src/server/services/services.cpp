#include "server/services/services.hpp"

#include "server/frame/routes.hpp"

namespace mg::server {

// Changes of a player are pushed in this order too: money, energy and experience, cards.
Routes AllServices() {
    Routes routes;
    AddConnectionService(routes);
    AddUpdateService(routes);
    AddAuthenticationService(routes);
    AddMoneyService(routes);
    AddProfileService(routes);
    AddImageService(routes);
    AddCardsService(routes);
    AddShopService(routes);
    AddTableService(routes);
    AddAdventureService(routes);
    AddArenaService(routes);
    AddPaymentService(routes);
    AddActionService(routes);
    AddAdvertisementService(routes);
    AddQuestService(routes);
    AddTrialService(routes);
    AddNewsService(routes);
    AddChallengeService(routes);
    return routes;
}

}  // namespace mg::server
