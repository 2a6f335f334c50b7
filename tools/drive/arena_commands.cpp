// The verbs that arrange the player's arena on the local server: its seasons, its searches, its rank and its pass.
#include <fmt/format.h>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/services/arena_service.hpp"

namespace mg::drive {
namespace {

using server::Call;

// Both limits are allowed values. The last argument opens the error message, as in "a league is
// from 0 to 25", so it has to read as a subject.
int ReadInRange(Words& words, int least, int most, std::string_view what) {
    const int value = words.Integer();
    if (value < least || value > most) throw Failure(fmt::format("{} is from {} to {}", what, least, most));
    return value;
}

// The client hears of the new season when it next asks for the arena's state; after a restart it shows its result.
const Command kNextSeason("server season next",
                          "move the server's clock to the start of the next arena season; restart to see its result",
                          [](Driver& driver, Words&) {
                              // Carries the distance from the first step to the second: the
                              // season's terms and the server's time are at hand only inside a
                              // call, while the clock is a switch. The first lambda must therefore
                              // have run before the switches change.
                              server::Duration ahead{};
                              driver.ArrangeOnServer([&](Call& call) {
                                  const auto& terms = call.content.arena;
                                  // From now to the start of the season after the current one: if
                                  // that is four days off, the result is four days.
                                  ahead = server::SeasonStart(terms, server::SeasonAt(terms, call.now) + 1) - call.now;
                              });
                              // Added to what earlier uses have set: a clock already three days
                              // ahead that needs four more ends up seven ahead.
                              driver.Game().Server().ChangeSwitches(
                                  [&](server::Switches& switches) { switches.clockAhead += ahead; });
                          });

const Command kOpponentIn("server arena opponent-in SECONDS", "arena searches find their opponent after so long",
                          [](Driver& driver, Words& words) {
                              // Read and checked before the switches are touched, so a number out
                              // of range changes nothing.
                              const int seconds = ReadInRange(words, 0, 15, "the search");
                              driver.Game().Server().ChangeSwitches([&](server::Switches& switches) {
                                  switches.arenaSearch = std::chrono::seconds(seconds);
                              });
                          });

const Command kRank("server arena rank LEAGUE [STARS [RATING]]",
                    "set the player's arena rank; the client sees it "
                    "after its next battle or restart",
                    [](Driver& driver, Words& words) {
                        const int league = ReadInRange(words, 0, 25, "a league");
                        // Values left out become 0 and do not keep what the record held: giving
                        // only a league also clears stars and rating.
                        const int stars = words.Empty() ? 0 : ReadInRange(words, 0, 5, "stars");
                        const int rating = words.Empty() ? 0 : ReadInRange(words, 0, 100'000, "a rating");
                        driver.ArrangeOnServer([&](Call& call) {
                            server::ArenaRecord& record = server::ArenaOf(call);
                            record.league = league;
                            // Leagues differ in how many stars they have, so the number is cut to
                            // fit: 5 asked for in a league of 3 gives 3.
                            record.stars = std::min(stars, call.content.arena.League(league).stars);
                            record.rating = rating;
                            // A lower number is a better league. With a best of 12, rank 10 makes
                            // it 10, and a later rank 15 leaves it there.
                            record.bestLeague = std::min(record.bestLeague, league);
                        });
                    });

const Command kPassLevel("server arena pass LEVEL",
                         "set the player's battle pass level; seen when the client next asks",
                         [](Driver& driver, Words& words) {
                             const int level = words.Integer();
                             driver.ArrangeOnServer([&](Call& call) {
                                 // Checked inside the call because the highest level comes from
                                 // the server's content. The failure is thrown before the record
                                 // is written, so the old level stays.
                                 if (level < 0 || level > call.content.arena.MaxPassLevel())
                                     throw Failure(
                                         fmt::format("the pass has levels 0 to {}", call.content.arena.MaxPassLevel()));
                                 server::ArenaOf(call).passLevel = level;
                             });
                         });

}  // namespace
}  // namespace mg::drive
