#include <gmock/gmock.h>

#include "protocol/account/profile.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/net/auth.hpp"
#include "protocol/net/connection.hpp"
#include "protocol/net/update.hpp"
#include "server/server_test.hpp"
#include "server/services/own_texts.hpp"

namespace mg::server {
namespace {

using namespace protocol;

class Texts : public ServerTest {
protected:
    std::string In(const std::string& locale, std::string_view english) const {
        return content.translations.Translate(english, locale);
    }
    void LogInSpeaking(const std::string& locale) {
        Connect();
        Ask(auth::GuestAuthenticateUserRequest{.uid = "device", .userLocale = locale});
    }

    // The texts of the answers that name cards, zones and battles, as the player reads them.
    std::vector<std::string> WhatThePlayerReads() {
        std::vector<std::string> read;
        const auto collection = Ask(cards::CardCollectionRequest{});
        for (const auto& hero : collection.heroCards)
            read.insert(read.end(), {hero.title, hero.description, hero.abilityDesc, hero.defautSkinTitle});
        for (const auto& unit : collection.unitCards) {
            read.insert(read.end(), {unit.title, unit.description, unit.abilityDesc, unit.defautSkinTitle});
            for (const auto& skin : unit.skins) read.insert(read.end(), {skin.title, skin.desc});
        }
        for (const auto& spell : collection.spellCards)
            read.insert(read.end(), {spell.title, spell.description, spell.fullDescription});
        for (const auto& zone : Ask(adventure::AdventureInfoRequest{}).zones) {
            read.push_back(zone.title);
            for (const auto& battle : zone.battles) read.push_back(battle.title);
        }
        read.push_back(Ask(cards::CardInfoRequest{.cardName = "Knight", .cardType = cards::CardType::UNIT})
                           .unitCardInfo->title);
        return read;
    }
};

TEST_F(Texts, ThePlayersLocaleChangesTheNamesInTheAnswers) {
    LogInSpeaking("en");
    const std::vector<std::string> english = WhatThePlayerReads();
    ASSERT_THAT(english, testing::Contains("Lantern Marsh"));

    const auto translated = [&](const std::string& locale) {
        std::vector<std::string> texts;
        for (const std::string& text : english) texts.push_back(In(locale, text));
        return texts;
    };
    ASSERT_NE(In("de", "Lantern Marsh"), "Lantern Marsh") << "the shipped German texts name the first zone";
    LogInSpeaking("de");
    EXPECT_EQ(WhatThePlayerReads(), translated("de")) << "from the login's locale";
    EXPECT_EQ(Saved().locale, "de");

    Ask(profile::ChangeLocaleRequest{.locale = "xx"});
    EXPECT_EQ(WhatThePlayerReads(), english) << "a language without texts reads English";
    Ask(profile::ChangeLocaleRequest{.locale = "de_DE"});
    EXPECT_EQ(WhatThePlayerReads(), translated("de"));
}

TEST_F(Texts, TheServersOwnMessagesAreInThePlayersLanguage) {
    LogInSpeaking("de");
    Client& first = Current();
    LogInSpeaking("de");
    ASSERT_EQ(first.inbox.size(), 1u);
    EXPECT_EQ(first.inbox[0].As<connection::Kick>()->cause,
              In("de", "This account has logged in somewhere else."));

    switches.update = update::ApplicationUpdateStatus::APPLICATION_UPDATE_REGULAR;
    for (const std::string locale : {"de", "en"}) {
        EXPECT_EQ(Ask(update::ApplicationUpdateRequest{"Marrowgate", "1", "linux", locale}).updateChangeLog,
                  In(locale, kChangeLog));
    }
    EXPECT_NE(In("de", kChangeLog), kChangeLog);
}

}  // namespace
}  // namespace mg::server
