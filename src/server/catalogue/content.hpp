// Everything that is authored for the server. It never changes once loaded.
#pragma once

#include <filesystem>

#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/action_terms.hpp"
#include "server/catalogue/adventure_map.hpp"
#include "server/catalogue/arena_terms.hpp"
#include "server/catalogue/advert_terms.hpp"
#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/challenge_terms.hpp"
#include "server/catalogue/news_terms.hpp"
#include "server/catalogue/payment_terms.hpp"
#include "server/catalogue/quest_terms.hpp"
#include "server/catalogue/rivals.hpp"
#include "server/catalogue/store_terms.hpp"
#include "server/catalogue/training_terms.hpp"
#include "server/catalogue/trial_terms.hpp"
#include "server/catalogue/translations.hpp"

namespace mg::server {

// Loads everything in one go: if any part throws, the parts already built are destroyed and no
// Content exists. It can be neither copied nor moved, because Catalogue cannot, so references to
// its parts hold for its whole life.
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
          store(StoreTerms::Load(from, catalogue, account)),
          arena(ArenaTerms::Load(from, catalogue, account, store)),
          payments(PaymentTerms::Load(from, PaidContents())),
          rivals(LoadRivals(from, account)),
          quests(QuestTerms::Load(from, catalogue)),
          trials(TrialTerms::Load(from, catalogue)),
          translations(Translations::Load(from)),
          news(NewsTerms::Load(from)),
          challenge(ChallengeTerms::Load(from, catalogue)) {}

    // Members are built in the order of these declarations, whatever the order of the initializer
    // list, so a part must stand below those its loader takes. The catalogue and the account come
    // before the store, the store before the arena, and the adventure before the actions.
    std::filesystem::path directory;
    Catalogue catalogue;
    AccountTerms account;
    AdventureMap adventure;
    TrainingTerms training;
    ActionTerms actions;
    AdvertTerms adverts;
    StoreTerms store;
    ArenaTerms arena;
    PaymentTerms payments;
    std::vector<Rival> rivals;
    QuestTerms quests;
    TrialTerms trials;
    Translations translations;
    NewsTerms news;
    ChallengeTerms challenge;

private:
    // Runs while the object is still being built, to give PaymentTerms the contents that can be
    // sold. It may read only actions and arena, both declared above payments; using a later member
    // here would read it before its construction.
    std::vector<std::string> PaidContents() const {
        std::vector<std::string> contents = actions.PaidContents();
        contents.push_back(arena.passContent);
        return contents;
    }
};

}  // namespace mg::server
