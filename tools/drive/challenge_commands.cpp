// The verbs that arrange the player's challenge run on the local server. The client sees what they change when it next
// asks for the run: after a battle, when the run's time is up, or after a restart.
#include <fmt/format.h>

#include "drive/driver.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/call.hpp"
#include "server/player/challenge_run.hpp"

namespace mg::drive {
namespace {

using server::Call;
using server::ChallengeRecord;

// Opens a run first if none is running, so the verbs that go through here work at any time. What
// comes back is a reference to the player's own record, so a write through it changes the run in
// place.
ChallengeRecord& Run(Call& call) {
    ChallengeRecord& record = server::ChallengeOf(call);
    if (!record.running) server::StartRun(call, record);
    return record;
}

// Checkpoints are numbered from 1, so this count is also the number of the ladder's last
// checkpoint.
int Checkpoints(Call& call, int difficulty) {
    return int(call.content.challenge.Difficulty(difficulty).checkpoints.size());
}

const Command kCheckpoint("server challenge checkpoint N [DIFFICULTY]",
                          "put the player's challenge run at that checkpoint, of that difficulty or the run's own",
                          [](Driver& driver, Words& words) {
                              const int checkpoint = words.Integer();
                              // 0 stands for a difficulty left out, so a typed 0 keeps the run's
                              // own as well.
                              const int difficulty = words.Empty() ? 0 : words.Integer();
                              driver.ArrangeOnServer([&](Call& call) {
                                  ChallengeRecord& record = Run(call);
                                  const int last = call.content.challenge.LastDifficulty();
                                  // The range is checked before the number reaches the record,
                                  // because the ladder is then looked up by it. With three
                                  // difficulties, 3 passes, 4 is refused and 0 skips the check.
                                  if (difficulty != 0 && (difficulty < 1 || difficulty > last))
                                      throw Failure(fmt::format("the difficulties are 1 to {}", last));
                                  if (difficulty != 0) record.difficulty = difficulty;
                                  // Counted only once the record holds the chosen difficulty, so
                                  // the limit is that of the new ladder and not of the one the run
                                  // was on.
                                  const int count = Checkpoints(call, record.difficulty);
                                  if (checkpoint < 1 || checkpoint > count)
                                      throw Failure(fmt::format("this ladder has checkpoints 1 to {}", count));
                                  record.checkpoint = checkpoint;
                              });
                          });

const Command kLastCheckpoint("server challenge last-checkpoint",
                              "put the player's challenge run at the last checkpoint of its ladder",
                              [](Driver& driver, Words&) {
                                  driver.ArrangeOnServer([](Call& call) {
                                      ChallengeRecord& record = Run(call);
                                      record.checkpoint = Checkpoints(call, record.difficulty);
                                  });
                              });

// The deck's units in place order: the first two lose half their health, the third falls and leaves the deck, and
// the deck's first spell is spent.
const Command kWounded("server challenge wounded",
                       "wound the first two units of the challenge deck, let the third fall and spend its first spell",
                       [](Driver& driver, Words&) {
                           driver.ArrangeOnServer([](Call& call) {
                               ChallengeRecord& record = Run(call);
                               const auto& player = call.Me();
                               // Counts the filled places, not positions: with the places A,
                               // empty, B, C, the units A and B are wounded and C falls.
                               int seen = 0;
                               // Taken by reference, since clearing the name is what empties the
                               // place in the deck; the other units keep theirs.
                               for (std::string& name : record.deck.units) {
                                   if (name.empty()) continue;
                                   server::ChallengeCardRecord& state = record.cards[name];
                                   // The count goes up in this test, so the branch below sees the
                                   // new value, and from the fourth unit on neither branch
                                   // applies. A second use of the verb finds the third unit's
                                   // place empty, so the next unit in order falls.
                                   if (++seen <= 2) {
                                       const auto* unit = call.content.catalogue.FindUnit(name);
                                       const int level = player.cards.at(name).level;
                                       // The wounds are set and not added to, so whatever the unit
                                       // had lost before is replaced by half of its full health at
                                       // the player's level.
                                       state.wounds = server::MaxHealthInRun(*unit, level, state) / 2;
                                   } else if (seen == 3) {
                                       // Assigns a whole new record, so wounds and anything else
                                       // kept for this card go back to their defaults, and only
                                       // the mark that it is out remains.
                                       state = {.out = true};
                                       name.clear();
                                   }
                               }
                               for (std::string& name : record.deck.spells) {
                                   if (name.empty()) continue;
                                   // Must come before the name is cleared, as the name is the key
                                   // to the card's record.
                                   record.cards[name].out = true;
                                   name.clear();
                                   break;
                               }
                           });
                       });

const Command kCoins("server challenge coins N", "set the player's challenge coins", [](Driver& driver, Words& words) {
    const int coins = words.Integer();
    // Refused before the server is touched, so a bad number doesn't open a run.
    if (coins < 0 || coins > 1'000'000'000) throw Failure("coins are from 0 to 1000000000");
    driver.ArrangeOnServer([&](Call& call) { Run(call).coins = coins; });
});

const Command kEndsIn("server challenge ends-in SECONDS",
                      "the open challenge run ends after so long, or the next one opens after so long",
                      [](Driver& driver, Words& words) {
                          const int seconds = words.Integer();
                          if (seconds < 1) throw Failure("at least a second");
                          driver.ArrangeOnServer([&](Call& call) {
                              // Takes the record as it stands instead of through Run, which would
                              // open a run and leave no case in which the next opening is moved.
                              // With a run open, 60 makes it end a minute from the server's now;
                              // with none, the next one opens then.
                              ChallengeRecord& record = server::ChallengeOf(call);
                              (record.running ? record.endsAt : record.nextRunAt) = call.now + std::chrono::seconds(seconds);
                          });
                      });

const Command kClosed("server challenge closed", "end the open challenge run now; the next opens after the pause",
                      [](Driver& driver, Words&) {
                          driver.ArrangeOnServer([](Call& call) {
                              ChallengeRecord& record = server::ChallengeOf(call);
                              // With no run open nothing changes, and the time of the next one
                              // stays as it was.
                              if (record.running) server::CloseRun(call, record);
                          });
                      });

}  // namespace
}  // namespace mg::drive
