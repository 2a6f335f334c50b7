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
    const struct {
        std::string locale, desc;
    } cases[] = {{"ru", "Достигните уровня 11."}, {"de", "Erreiche Stufe 11."}, {"xx", "Reach level 11."}};
    for (const auto& [locale, desc] : cases) {
        Ask(ChangeLocaleRequest{.locale = locale});
        const auto backs = Ask(UserCardsBackCollectionRequest{}).cardBacks;
        ASSERT_FALSE(backs.empty());
        EXPECT_EQ(backs.back().desc, desc) << locale;
        EXPECT_EQ(backs.front().desc, "") << "the first is everybody's";
    }
}

}  // namespace
}  // namespace mg::server
