// The verbs that arrange the player's quests on the local server.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/services/quest_service.hpp"

namespace mg::drive {
namespace {

using server::Call;

// The words a script may use, with the number by which CompleteQuest knows each list.
constexpr std::array<std::pair<std::string_view, int>, 3> kLists{{{"story", 1}, {"daily", 2}, {"mission", 3}}};

const Command kNear("server quests one-win", "bring every quest that counts wins one win short of done",
                    [](Driver& driver, Words& words) {
                        words.End();
                        // The 1 is how many wins are left to make, not how many are credited.
                        driver.ArrangeOnServer(
                            [](Call& call) { server::BringQuestsNear(call, server::QuestGoal::Win, 1); });
                    });

const Command kComplete("server quests complete LIST",
                        "complete the first quest in progress of story, daily or mission",
                        [](Driver& driver, Words& words) {
                            const std::string name = words.Word();
                            words.End();
                            // Compares the word with the first half of each pair, so it must match
                            // exactly.
                            const auto found =
                                std::ranges::find(kLists, name, &std::pair<std::string_view, int>::first);
                            // Tested before the server is involved, as the lambda below reads
                            // through this iterator and the end has nothing to read.
                            if (found == kLists.end()) throw Failure("the lists are story, daily and mission");
                            driver.ArrangeOnServer([&](Call& call) {
                                // A list with no quest in progress is a Failure and not a silent
                                // success, so a script stops here and not at some later step.
                                if (!server::CompleteQuest(call, found->second))
                                    throw Failure(fmt::format("no {} quest is in progress", name));
                            });
                        });

const Command kNewDay("server quests new-day",
                      "end the day: a new daily set, which the game sees at its next look (restart)",
                      [](Driver& driver, Words& words) {
                          words.End();
                          driver.ArrangeOnServer([](Call& call) {
                              // The order matters. The first refresh brings the quests up to date,
                              // so that the set being ended is the current one. Moving its end to
                              // now makes it run out, and the second refresh, within the same
                              // call, replaces it.
                              server::RefreshQuests(call);
                              call.Me().quests.dailyUntil = call.now;
                              server::RefreshQuests(call);
                          });
                      });

const Command kFreeReroll("server quests free-reroll",
                          "make the next exchange of a mission free, as the game sees at its next look (restart)",
                          [](Driver& driver, Words& words) {
                              words.End();
                              // Moves the moment of the next free exchange to now, and leaves the
                              // missions themselves as they are.
                              driver.ArrangeOnServer([](Call& call) { call.Me().quests.freeRerollAt = call.now; });
                          });

}  // namespace
}  // namespace mg::drive
