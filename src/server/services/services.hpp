// The services of the local server. The client is told of exactly these.
#pragma once

namespace mg::server {

// Declares the functions that fill one Routes table: AllServices creates it, passes it by
// reference to each function whose name ends in Service, and returns it by value. The forward
// declaration is enough for these signatures, but a caller of AllServices needs the full type.
class Routes;

Routes AllServices();

void AddConnectionService(Routes& routes);
void AddUpdateService(Routes& routes);
void AddAuthenticationService(Routes& routes);
void AddProfileService(Routes& routes);
void AddOrnamentRequests(Routes& routes);
void AddAccountLinkRequests(Routes& routes);
void AddMoneyService(Routes& routes);
void AddImageService(Routes& routes);
void AddCardsService(Routes& routes);
void AddDeckRequests(Routes& routes);
void AddShopService(Routes& routes);
void AddTableService(Routes& routes);
void AddAdventureService(Routes& routes);
void AddArenaService(Routes& routes);
void AddPaymentService(Routes& routes);
void AddActionService(Routes& routes);
void AddAdvertisementService(Routes& routes);
void AddQuestService(Routes& routes);
void AddTrialService(Routes& routes);
void AddNewsService(Routes& routes);
void AddChallengeService(Routes& routes);

}  // namespace mg::server
