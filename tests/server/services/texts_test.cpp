/*
 * Checks that the texts a player reads follow the player's language: names of cards, zones and
 * battles, kicks, the change log, and the reasons for refusals. Expected texts mostly come from
 * the content's own translations through In. As a language without texts falls back to English, an
 * equality alone could pass with nothing translated, so several tests also require that the
 * translation differs from the English. The locale comes from the login or a later change, and
 * from the request itself where no player is logged in.
 */
#include <gmock/gmock.h>

#include <functional>

#include "protocol/account/profile.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/net/auth.hpp"
#include "protocol/net/connection.hpp"
#include "protocol/net/update.hpp"
#include "server/server_test.hpp"
#include "server/services/connection_service.hpp"
#include "server/services/own_texts.hpp"

namespace mg::server {
namespace {

using namespace protocol;

class Texts : public ServerTest {
protected:
    std::string In(const std::string& locale, std::string_view english) const {
        return content.translations.Translate(english, locale);
    }
    // Opens a new connection but uses the same device id each time, so repeated calls return to
    // one account and push out its earlier client.
    void LogInSpeaking(const std::string& locale) {
        Connect();
        Ask(auth::GuestAuthenticateUserRequest{.uid = "device", .userLocale = locale});
    }

    // The texts of the answers that name cards, zones and battles, as the player reads them.
    std::vector<std::string> WhatThePlayerReads() {
        // Texts are gathered in the order of the answers, and the lists are compared element by
        // element, so the order must not depend on the language.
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

    // Translates the English reading entry by entry, which gives the exact list the same requests
    // should return in the other language.
    const auto translated = [&](const std::string& locale) {
        std::vector<std::string> texts;
        for (const std::string& text : english) texts.push_back(In(locale, text));
        return texts;
    };
    // Guards the comparison below: without a German text for this zone, English answers would
    // match too.
    ASSERT_NE(In("de", "Lantern Marsh"), "Lantern Marsh") << "the shipped German texts name the first zone";
    LogInSpeaking("de");
    EXPECT_EQ(WhatThePlayerReads(), translated("de")) << "from the login's locale";
    // The login's locale is stored with the player, not just used for the session.
    EXPECT_EQ(Saved().locale, "de");

    Ask(profile::ChangeLocaleRequest{.locale = "xx"});
    EXPECT_EQ(WhatThePlayerReads(), english) << "a language without texts reads English";
    // A locale with a region falls back to its language, so de_DE reads the same texts as de.
    Ask(profile::ChangeLocaleRequest{.locale = "de_DE"});
    EXPECT_EQ(WhatThePlayerReads(), translated("de"));
}

TEST_F(Texts, TheServersOwnMessagesAreInThePlayersLanguage) {
    LogInSpeaking("de");
    // Keeps hold of the first client, since the next login makes another one current; the kick
    // arrives at the first.
    Client& first = Current();
    LogInSpeaking("de");
    ASSERT_EQ(first.inbox.size(), 1u);
    EXPECT_EQ(first.inbox[0].As<connection::Kick>()->cause,
              In("de", "This account has logged in somewhere else."));

    // Makes the server announce an update, so that the answer carries a change log. The request
    // names its own locale, and that one decides the language, not the German of the login.
    switches.update = update::ApplicationUpdateStatus::APPLICATION_UPDATE_REGULAR;
    for (const std::string locale : {"de", "en"}) {
        EXPECT_EQ(Ask(update::ApplicationUpdateRequest{"Marrowgate", "1", "linux", locale}).updateChangeLog,
                  In(locale, kChangeLog));
    }
    EXPECT_NE(In("de", kChangeLog), kChangeLog);
}

// The client says itself that the account is banned: the kick says so too, and a refused login gives the reason.
TEST_F(Texts, ABanIsToldByItsKickAndEachLaterLoginGivesItsReasonInThePlayersLanguage) {
    LogInSpeaking("de");
    server->Arrange([](Call& call) { KickClient(call, KickCause::USER_BAN); });
    EXPECT_EQ(Take<connection::Kick>().cause, In("de", "This account is banned."));
    // These logins ask in languages other than the account's German, and the refusal follows the
    // login. Each attempt needs a fresh connection.
    for (const std::string locale : {"fr", "en"}) {
        Connect();
        const auto refused = Ask(auth::GuestAuthenticateUserRequest{.uid = "device", .userLocale = locale});
        EXPECT_EQ(NameOf(refused.resultCode), "ACCOUNT_BANNED");
        EXPECT_EQ(refused.errorText, In(locale, BanReason())) << locale;
    }
    EXPECT_NE(In("fr", BanReason()), BanReason());
    // The reason must not repeat what the kick has already said.
    EXPECT_THAT(BanReason(), testing::Not(testing::HasSubstr("account is banned")));
}

// Those thrown, those answered beside what still holds, and those of a login that knows nobody yet.
TEST_F(Texts, ARefusalIsToldInThePlayersLanguageAndInEnglishWhereTheLanguageIsUnknown) {
    using Told = std::pair<std::string, std::string>;
    const auto nick = [&](const std::string& typed) {
        const auto answer = Ask(profile::ChangeNickRequest{typed});
        return Told(NameOf(answer.result->resultCode), answer.result->resultMsg);
    };
    // Puts the free change a day off and empties the gold, so a valid nick has to be paid for and
    // cannot be.
    const auto poorNick = [&] {
        Arrange([&](Player& player) { player.nickFreeAt = now + 24h, player.purse.gold = 0; });
        return nick("Rich at last");
    };
    // Sets the next video an hour ahead, so the check is answered with a refusal.
    const auto video = [&] {
        Arrange([&](Player& player) { player.adventure.nextVideoAt = now + 1h; });
        const auto answer = Ask(adventure::CheckAvailabilityRefillEnergyByAdvRequest{});
        return Told(NameOf(answer.result->resultCode), answer.result->errorText);
    };
    const struct {
        std::string locale;
        std::function<Told()> ask;
        Told expected;
    } cases[] = {
        {"de_DE", [&] { return nick("x"); },
         {"INVALID_NICKNAME", "Dieser Name ist zu kurz."}},
        {"ru", poorNick, {"NOT_ENOUGH_CASH_WHILE_CHAGE_NICK", "Не хватает золота."}},
        {"it", video, {"REFILL_ENERGY_BY_ADVERTISEMENT_UNAVAILABLE", "Il prossimo video non è ancora pronto."}},
        {"xx_YY", [&] { return nick("x"); },
         {"INVALID_NICKNAME", "That nick is too short."}},
        {"en", poorNick, {"NOT_ENOUGH_CASH_WHILE_CHAGE_NICK", "There is not enough gold."}},
    };
    // The cases share one account and run in order, so what one arranges is still there for the
    // next. The short nick under xx_YY is tried with no gold left and is still refused for its
    // length, which shows that the name is judged before the price.
    for (const auto& [locale, ask, expected] : cases) {
        LogInSpeaking(locale);
        EXPECT_EQ(ask(), expected) << locale;
    }

    // With an empty device id there is no account to take a locale from, so the request's own must
    // serve. pt-BR, written with a hyphen, has to find the texts of pt.
    const struct {
        std::string locale, expected;
    } logins[] = {{"fr", "L’identifiant de l’appareil manque."}, {"pt-BR", In("pt", "The device id is missing.")},
                  {"xx", "The device id is missing."}};
    for (const auto& [locale, expected] : logins) {
        Connect();
        const auto answer = Ask(auth::GuestAuthenticateUserRequest{.uid = "", .userLocale = locale});
        EXPECT_EQ(NameOf(answer.resultCode), "AUTHENTICATION_FAILED") << locale;
        EXPECT_EQ(answer.errorText, expected) << locale;
    }
    EXPECT_NE(In("pt", "The device id is missing."), "The device id is missing.");
}

}  // namespace
}  // namespace mg::server
