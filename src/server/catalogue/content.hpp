// Everything that is authored for the server. It never changes once loaded.
#pragma once

#include <filesystem>

#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/action_terms.hpp"
#include "server/catalogue/adventure_map.hpp"
#include "server/catalogue/advert_terms.hpp"
#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/payment_terms.hpp"
#include "server/catalogue/quest_terms.hpp"
#include "server/catalogue/rivals.hpp"
#include "server/catalogue/store_terms.hpp"
#include "server/catalogue/training_terms.hpp"
#include "server/catalogue/translations.hpp"

namespace mg::server {

struct Content {
    // Throws DataError.
    explicit Content(const std::filesystem::path& from)
        : directory(from),
          catalogue(from),
          account(AccountTerms::Load(from)),
          adventure(AdventureMap::Load(from, catalogue)),
          training(TrainingTerms::Load(from)),
          actions(ActionTerms::Load(from, catalogue, account, adventure)),
          adverts(AdvertTerms::Load(from)),
          payments(PaymentTerms::Load(from, actions.PaidContents())),
          store(StoreTerms::Load(from, catalogue, account)),
          rivals(LoadRivals(from, account)),
          quests(QuestTerms::Load(from, catalogue)),
          translations(Translations::Load(from)) {}

    std::filesystem::path directory;
    Catalogue catalogue;
    AccountTerms account;
    AdventureMap adventure;
    TrainingTerms training;
    ActionTerms actions;
    AdvertTerms adverts;
    PaymentTerms payments;
    StoreTerms store;
    std::vector<Rival> rivals;
    QuestTerms quests;
    Translations translations;
};

}  // namespace mg::server
