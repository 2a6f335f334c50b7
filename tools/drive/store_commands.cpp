// The verbs that arrange the player's store on the local server: the videos' waits and the running amplification.
#include <fmt/format.h>

#include "drive/driver.hpp"
#include "protocol/cards/shop.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/services/shop_service.hpp"

namespace mg::drive {
namespace {

using protocol::shop::AmplificationType;
using server::Call;
using server::Duration;

// Whole seconds only, unlike ReadSeconds of the server verbs. Zero is allowed and sets the time to
// the present moment.
Duration Seconds(Words& words) {
    const int seconds = words.Integer();
    if (seconds < 0) throw Failure("a time cannot be negative");
    return std::chrono::seconds(seconds);
}

// The wait is stored as a point in time and not as a length, so it is added to call.now, the
// server's own time, inside the call. Adding it to the tool's clock would go wrong whenever the
// two differ.
const Command kSafeVideo("server store video-safe-in SECONDS",
                         "the safe for a video opens after so long; the client hears of it when it next asks for safes",
                         [](Driver& driver, Words& words) {
                             const Duration wait = Seconds(words);
                             driver.ArrangeOnServer(
                                 [&](Call& call) { call.Me().store.nextSafeVideoAt = call.now + wait; });
                         });

const Command kTrainingVideo("server store video-training-in SECONDS",
                             "the training for a video is ready after so long; the client hears of it when it next "
                             "asks for trainings",
                             [](Driver& driver, Words& words) {
                                 const Duration wait = Seconds(words);
                                 driver.ArrangeOnServer(
                                     [&](Call& call) { call.Me().nextTrainingVideoAt = call.now + wait; });
                             });

// Both words are read and checked before the server is touched, so a wrong type or a negative time
// leaves the running amplification alone.
const Command kAmplify("server store amplification WEAK|STRONG SECONDS",
                       "run this amplification for so long, for nothing; the client sees it when it next asks",
                       [](Driver& driver, Words& words) {
                           const std::string name = words.Word();
                           const auto type = protocol::ParseEnum<AmplificationType>(name);
                           if (!type) throw Failure(fmt::format("there is no amplification {}", name));
                           const Duration length = Seconds(words);
                           driver.ArrangeOnServer([&](Call& call) {
                               // Cleared first, so that StartAmplification finds none running and
                               // the new one does not depend on the type or the time left of the
                               // old.
                               call.Me().store.amplification = 0;
                               server::StartAmplification(call, *type, length);
                           });
                       });

// Needs an amplification that is running at the server's present time. Whether one is can be told
// only inside the call, so the failure is thrown from there, before anything has been changed.
const Command kAmplificationEnds("server store amplification-ends-in SECONDS",
                                 "the running amplification ends after so long, and the client hears of it then",
                                 [](Driver& driver, Words& words) {
                                     const Duration wait = Seconds(words);
                                     driver.ArrangeOnServer([&](Call& call) {
                                         const auto type = server::RunningAmplification(call.Me(), call.now);
                                         if (!type) throw Failure("no amplification is running");
                                         // The new end must be in place before StartAmplification,
                                         // which is called again with the same type for the sake
                                         // of the reminder. Its zero length asks for no further
                                         // time, so the end stays at now plus the wait.
                                         call.Me().store.amplificationEndsAt = call.now + wait;
                                         server::StartAmplification(call, *type, Duration{});  // sets the reminder anew
                                     });
                                 });

}  // namespace
}  // namespace mg::drive
