/*
 * Checks that a card back's description names the level that earns it in the player's language,
 * with English for an unknown locale.
 */
#include <fmt/format.h>

#include "protocol/account/profile.hpp"
#include "server/server_test.hpp"

namespace mg::server {
namespace {

using namespace protocol::profile;

class Ornaments : public ServerTest {
protected:
    Ornaments() { LogIn(); }
};

TEST_F(Ornaments, TellHowTheyAreEarnedInThePlayersLanguageOrElseInEnglish) {
    const int level = content.account.cardBacks.back().level;
    const struct {
        std::string locale, desc;
    } cases[] = {{"ru", "Достигните уровня {}."}, {"de", "Erreiche Stufe {}."}, {"xx", "Reach level {}."}};
    for (const auto& [locale, desc] : cases) {
        Ask(ChangeLocaleRequest{.locale = locale});
        const auto backs = Ask(UserCardsBackCollectionRequest{}).cardBacks;
        ASSERT_FALSE(backs.empty());
        // The pattern changes with each case, so it is formatted at run time, with the last back's
        // level in its braces.
        EXPECT_EQ(backs.back().desc, fmt::format(fmt::runtime(desc), level)) << locale;
        EXPECT_EQ(backs.front().desc, "") << "the first is everybody's";
    }
}

}  // namespace
}  // namespace mg::server
