// The verb that tells what the player owns, as the game shows it and as the server holds it, so that a run that is
// killed at any moment can be checked for lost or doubled rewards.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>

#include "account/profile/user_profile.hpp"
#include "client/client.hpp"
#include "drive/driver.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"

namespace mg::drive {
namespace {

// Reads the player's account from two sides: the UserProfile that the game shows, and the server's
// own record, reached through a Call once the login is there. One verb prints both sides for the
// reader; the other compares the three currencies and throws Failure if they differ.
const Command kLedger(
    "ledger", "the account and its money as shown, then as the server holds them with experience, cards and stars",
    [](Driver& driver, Words&) {
        const account::UserProfile& shown = account::UserProfile::Instance();
        // Said before the login is awaited, so this line appears even if the wait fails.
        driver.Say(fmt::format("shown: account {} silver {} gold {} gems {}", shown.UserId.Value(),
                               shown.Silver.Value(), shown.Gold.Value(), shown.Gem.Value()));
        driver.AwaitLogin().Arrange([&](server::Call& call) {
            const server::Player& held = call.Me();
            int points = 0, stars = 0;
            // Two cards with 10 and 5 points are told as cards 2 and points 15.
            for (const auto& [name, card] : held.cards) points += card.points;
            for (const auto& [zone, battles] : held.adventure.stars)
                for (const auto& [number, count] : battles) stars += count;
            driver.Say(
                fmt::format("held: account {} silver {} gold {} gems {} experience {} cards {} points {} stars {}",
                            held.id, held.purse.silver, held.purse.gold, held.purse.gems, held.experience,
                            held.cards.size(), points, stars));
        });
    });

const Command kExpectLedger("expect-ledger", "the money shown is what the server holds", [](Driver& driver, Words&) {
    const account::UserProfile& shown = account::UserProfile::Instance();
    const std::array showing{shown.Silver.Value(), shown.Gold.Value(), shown.Gem.Value()};
    // Declared outside the lambda, which fills it in, since the comparison comes after the call.
    std::array<std::int64_t, 3> holding{};
    driver.AwaitLogin().Arrange([&](server::Call& call) {
        const server::Purse& held = call.Me().purse;
        holding = {held.silver, held.gold, held.gems};
    });
    // Compared element by element, as the two arrays may differ in number type. Both must list
    // silver, gold, gems in that order.
    if (!std::ranges::equal(showing, holding))
        throw Failure(fmt::format("silver, gold and gems show {} and are {}", fmt::join(showing, " "),
                                  fmt::join(holding, " ")));
});

}  // namespace
}  // namespace mg::drive
