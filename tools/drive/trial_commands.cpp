// The verbs that arrange the local server's trials.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/services/trial_service.hpp"

namespace mg::drive {
namespace {

using server::Call;
using server::Duration;
using Status = protocol::trial::TrialStatus;

// Moves the trials' cycle so that this phase has the given time left.
void MoveTo(Driver& driver, Status status, std::optional<Duration> left) {
    // The phases follow one another as running, closed, finished. With 10, 5 and 5 minutes, closed
    // ends 15 minutes into the cycle and is 5 long; with no time given, 4 minutes are left and
    // into is 11.
    server::LocalServer& local = driver.Game().Server();
    const server::TrialTerms& terms = local.Authored().trials;
    const Duration ends = status == Status::RUNNING  ? terms.running
                          : status == Status::CLOSED ? terms.running + terms.closed
                                                     : terms.Cycle();
    const Duration length = status == Status::RUNNING  ? terms.running
                            : status == Status::CLOSED ? terms.closed
                                                       : terms.finished;
    // A minute into the phase, unless told.
    const Duration into = ends - std::clamp(left.value_or(length - std::chrono::minutes(1)), Duration(1), length);
    // Filled inside the call and used right after it, so ArrangeOnServer must have run the work
    // when it returns.
    Duration now{};
    driver.ArrangeOnServer([&](Call& call) { now = Duration(server::UnixMillis(call.now)); });
    const Duration cycle = terms.Cycle();
    // Chosen so that (now + trialsAhead) % cycle is into. In C++ the remainder of a negative
    // number is negative, hence the added cycle: with now 18 minutes into a cycle of 20 and into
    // 11, -7 becomes 13, and 18 + 13 = 31 falls at 11.
    local.ChangeSwitches(
        [&](server::Switches& switches) { switches.trialsAhead = ((into - now % cycle) % cycle + cycle) % cycle; });
}

const Command kStatus("server trial status STATUS [SECONDS]",
                      "move the trials' cycle to running, closed or finished, with SECONDS left of it (default: a "
                      "minute in); the client hears of it when it next asks",
                      [](Driver& driver, Words& words) {
                          std::string name = words.Word();
                          // Lets the status be typed in small letters while the enum's members are
                          // in capitals. The cast to unsigned char is needed because toupper is
                          // undefined for negative values.
                          for (char& letter : name) letter = char(std::toupper(static_cast<unsigned char>(letter)));
                          const auto status = protocol::ParseEnum<Status>(name);
                          if (!status) throw Failure("the trial is running, closed or finished");
                          std::optional<Duration> left;
                          // Server durations count milliseconds here, so 1.5 seconds become 1500.
                          // MoveTo clamps values that do not fit the phase.
                          if (!words.Empty()) left = Duration(std::int64_t(words.Number() * 1000));
                          MoveTo(driver, *status, left);
                      });

const Command kSafe("server trial safe [TIER]", "make a safe of the trials ready to open (default: the first tier)",
                    [](Driver& driver, Words& words) {
                        const int tier = words.Empty() ? 1 : words.Integer();
                        driver.ArrangeOnServer([tier](Call& call) { server::MakeTrialSafeReady(call, tier); });
                    });

const Command kLives("server trial lives N", "set the lives that the player has left in the running trial",
                     [](Driver& driver, Words& words) {
                         const int lives = words.Integer();
                         driver.ArrangeOnServer([lives](Call& call) { server::TrialStanding(call).lives = lives; });
                     });

}  // namespace
}  // namespace mg::drive
