// The verbs that make the local server misbehave, and that tell what it has heard.
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "app/settings/game_persistent_properties.hpp"
#include "client/client.hpp"
#include "drive/driver.hpp"
#include "net/socket/connection.hpp"
#include "net/socket/web_socket.hpp"
#include "protocol/net/auth.hpp"
#include "protocol/net/connection.hpp"
#include "protocol/net/transport.hpp"
#include "server/frame/server.hpp"
#include "server/local_server.hpp"
#include "server/services/connection_service.hpp"

namespace mg::drive {
namespace {

using server::Fault;
using server::Server;
using server::Switches;

// Takes the change as a function because the switches belong to the server. Callers capture their
// locals by reference, so this relies on ChangeSwitches having run the function by the time it
// returns.
void Switch(Driver& driver, const std::function<void(Switches&)>& change) {
    driver.Game().Server().ChangeSwitches(change);
}

// Like Switch, but for the server's own state: what it serves, what it has heard and its sockets.
// Heard, ReadMessage and ReadService fill their locals from inside the work and read them straight
// afterwards, so the work must be done when Reach returns.
void Reach(Driver& driver, const std::function<void(Server&)>& work) {
    driver.Game().Server().Reach(work);
}

// Takes fractions and rounds to the nearest tick of server::Duration instead of cutting off: with
// ticks of a millisecond, 0.2506 becomes 251.
server::Duration ReadSeconds(Words& words) {
    return std::chrono::round<server::Duration>(std::chrono::duration<double>(words.Number()));
}

// The name of a message that some service carries, so that a slip of the pen does not pass for a fault that never
// struck.
std::string ReadMessage(Driver& driver, Words& words) {
    // The word is matched exactly, case included, against the type names of the fields in every
    // service's container, so requests, answers and pushes all pass if a container carries them.
    const std::string name = words.Word();
    bool known = false;
    Reach(driver, [&](Server& server) {
        for (const auto& [id, service] : server.Served().services)
            for (const protocol::FieldInfo& field : service.container->fields) known |= field.type().name == name;
    });
    // Thrown only after Reach has returned, so the failure does not pass through the server's
    // work.
    if (!known) throw Failure(fmt::format("no service has a message {}", name));
    return name;
}

// Accepts a service by its name or by its number in decimal, and returns the number either way.
// The names are gathered during the same pass, so that a word that matches nothing is answered
// with the whole list.
int ReadService(Driver& driver, Words& words) {
    const std::string name = words.Word();
    std::vector<std::string_view> names;
    std::optional<int> found;
    Reach(driver, [&](Server& server) {
        for (const auto& [id, service] : server.Served().services) {
            names.push_back(service.name);
            if (service.name == name || std::to_string(id) == name) found = id;
        }
    });
    if (!found) throw Failure(fmt::format("the services are {}", fmt::join(names, ", ")));
    return *found;
}

// The kind is a template parameter so that each instance is a plain function of the shape that
// Command takes, and one body serves all the verbs below.
template <Fault::Kind kind>
void AddFault(Driver& driver, Words& words) {
    // The words are read in the order in which the usage lines give them: the message, then the
    // seconds or the code. The fault is complete before Switch is called, so a bad word throws
    // with nothing changed.
    Fault fault{.kind = kind, .message = ReadMessage(driver, words)};
    if (kind == Fault::Kind::Delay) fault.delay = ReadSeconds(words);
    // The code is optional. Without it the fault keeps the default that Fault itself gives.
    if (kind == Fault::Kind::Refuse && !words.Empty()) fault.code = words.Word();
    // Appended, not replaced: arming two faults for one message leaves both in the list, until
    // they are used up or server behave clears them.
    Switch(driver, [&](Switches& switches) { switches.faults.push_back(fault); });
}

// Shared by server kick and server ban, which differ only in the cause. It waits for the login
// first, because KickClient acts on the call of a player who is there to be kicked.
void Kick(Driver& driver, server::KickCause cause) {
    driver.AwaitLogin().Arrange([&](server::Call& call) { KickClient(call, cause); });
}

// Copies the names out under Reach, in the order of the server's list, so that callers can print
// or compare them without holding up the server.
std::vector<std::string_view> Heard(Driver& driver) {
    std::vector<std::string_view> names;
    Reach(driver, [&](Server& server) {
        for (const protocol::AnyMessage& request : server.Heard()) names.push_back(request.Type().name);
    });
    return names;
}

const Command kDrop("server drop MESSAGE", "lose the next such push, or the answer to the next such request",
                    AddFault<Fault::Kind::Drop>);
const Command kDelay("server delay MESSAGE SECONDS", "send it late", AddFault<Fault::Kind::Delay>);
const Command kDuplicate("server duplicate MESSAGE", "send it twice", AddFault<Fault::Kind::Duplicate>);
const Command kCorrupt("server corrupt MESSAGE", "send garbage in its place", AddFault<Fault::Kind::Corrupt>);
const Command kOversize("server oversize MESSAGE", "send it padded to more than 16 MB",
                        AddFault<Fault::Kind::Oversize>);
const Command kRefuse("server refuse REQUEST [CODE]", "refuse the next such request", AddFault<Fault::Kind::Refuse>);
const Command kCrash("server crash MESSAGE",
                     "die as a killed process once the next call that sends it is stored, before anything of it goes "
                     "out; server restart brings it back",
                     AddFault<Fault::Kind::Crash>);

const Command kSilence("server silence SERVICE", "ignore its requests", [](Driver& driver, Words& words) {
    const int id = ReadService(driver, words);
    Switch(driver, [&](Switches& switches) { switches.silentServices.insert(id); });
});

// Ends only what the fault verbs and server silence set. The other switches, such as the update
// kind, the clock, the pictures and the pace of battles, stay as they are.
const Command kBehave("server behave", "end all silences and faults", [](Driver& driver, Words&) {
    Switch(driver, [](Switches& switches) {
        switches.silentServices.clear();
        switches.faults.clear();
    });
});

// The two frames fail at different depths. The byte 0xFF announces a varint that goes on, and
// nothing follows, so the envelope itself cannot be parsed. The second is a well-formed envelope,
// and only its service number, 999, leads nowhere.
const Command kGarbage("server garbage", "send a malformed frame, and one for an unknown service",
                       [](Driver& driver, Words&) {
                           Reach(driver, [](Server& server) {
                               server.SendToAll("\xff");
                               server.SendToAll(protocol::ProtoHelper::Serialize(
                                   protocol::transport::NetworkTransportMessage{.serviceId = 999, .messageData = ""}));
                           });
                       });

// A pointer to a member function fits here, since std::function calls it on the Server that Reach
// hands over.
const Command kClose("server close", "close the socket in good order",
                     [](Driver& driver, Words&) { Reach(driver, &Server::CloseAll); });
// Stop and Start are called on the local server itself and not through Reach, because they end and
// begin the listening that the rest depends on.
const Command kStop("server stop", "break the connection off and stop listening",
                    [](Driver& driver, Words&) { driver.Game().Server().Stop(); });
const Command kStart("server start", "listen again", [](Driver& driver, Words&) { driver.Game().Server().Start(); });
const Command kRestart("server restart", "stop and start", [](Driver& driver, Words&) {
    driver.Game().Server().Stop();
    driver.Game().Server().Start();
});

// The cause must be spelt as the enum's member. A word that is none of them is answered with the
// full list, before Kick starts to wait for a login.
const Command kKick("server kick CAUSE", "such as OTHER or LOGIN_ANOTHER_CLIENT", [](Driver& driver, Words& words) {
    const auto cause = protocol::ParseEnum<server::KickCause>(words.Word());
    if (!cause)
        throw Failure(fmt::format("the causes are {}", fmt::join(protocol::MembersOf<server::KickCause>(), ", ")));
    Kick(driver, *cause);
});
// Another copy of the game logs in as this player, on a socket of its own, and goes again.
void LogInElsewhere(Driver& driver) {
    // The first client must be in before the second comes, or there would be no session for the
    // new login to meet. The Uid setting read below is then that of the player who is logged in.
    driver.AwaitLogin();
    // Shared, because the socket's callback may outlive this function if Await throws, and atomic,
    // because the callback may run on another thread than the one that waits.
    const auto opened = std::make_shared<std::atomic<bool>>(false);
    const auto ignore = [](const std::string&) {};
    const auto socket = net::CurrentWebSocketClient().Open(
        app::Uri::Parse(driver.Game().Server().Address()), {},
        {.opened = [opened] { *opened = true; }, .received = ignore, .closed = ignore, .failed = ignore});
    // Nothing may be sent before the socket is open. A failure or a close is ignored by the
    // callbacks, so it shows only as this wait not being met.
    driver.Await([&] { return opened->load(); }, "the second client's socket");
    const protocol::auth::GuestAuthenticateUserRequest login{.uid = app::Settings().Uid.GetValue()};
    // Two layers, as on the client's own connection: the login is wrapped in its service's
    // container and serialized, and those bytes become the messageData of an envelope that names
    // the service. The answer goes to the ignoring callback; what matters is what the first client
    // sees.
    socket->Send(protocol::ProtoHelper::Serialize(
        net::Connection::Envelope{.serviceId = protocol::auth::UserAuthenticateMessage::kServiceId,
                                  .messageData = protocol::ProtoHelper::Serialize(protocol::Wrap(login))}));
}

const Command kElsewhere("server login-elsewhere", "log in as this player from a second client",
                         [](Driver& driver, Words&) { LogInElsewhere(driver); });
const Command kBan("server ban", "kick the player, and refuse its logins",
                   [](Driver& driver, Words&) { Kick(driver, server::KickCause::USER_BAN); });
// Does not wait for a login as Kick does, since a banned player has none to wait for. An empty
// reason is what stands for no ban.
const Command kUnban("server unban", "lift the ban", [](Driver& driver, Words&) {
    driver.Game().Server().Arrange([](server::Call& call) { call.Me().banReason.clear(); });
});

// The position in kKinds is cast straight to the type of switches.update, so the list must keep
// the order of that enum's values, counted from 0: "critical" is at position 2 and becomes the
// value 2.
const Command kUpdate("server update KIND", "none, regular, critical or wrong", [](Driver& driver, Words& words) {
    constexpr std::array<std::string_view, 4> kKinds{"none", "regular", "critical", "wrong"};
    const auto kind = std::ranges::find(kKinds, words.Word());
    if (kind == kKinds.end()) throw Failure(fmt::format("the kinds are {}", fmt::join(kKinds, ", ")));
    Switch(driver, [&](Switches& switches) { switches.update = decltype(switches.update)(kind - kKinds.begin()); });
});

// The offers, adverts and news that would open their windows at the start stay away too, until `server offers on` or
// `server news popups on` asks.
const Command kSkipIntro("server skip-intro",
                         "greet a new account as a known one: no trailer, no tutorial, no offers, adverts or news at the start",
                         [](Driver& driver, Words&) {
                             Switch(driver, [](Switches& switches) {
                                 using server::Offer;
                                 // These switches are only ever turned this way here, and server
                                 // behave does not turn them back. The offers are added to the set
                                 // of those that are off, so any that were off before remain so.
                                 switches.announceNewAccounts = false;
                                 switches.actions.off.insert({Offer::DailyBonus, Offer::ReturningBonus,
                                                              Offer::ReturningBeginner, Offer::BeginnerSet,
                                                              Offer::ProgressOffer, Offer::Adverts});
                                 switches.news.popups = false;
                             });
                         });

const Command kLinkedElsewhere("server linked-elsewhere NICK",
                               "a platform account first goes to a new account of this nick, so that linking it asks",
                               [](Driver& driver, Words& words) {
                                   const std::string nick = words.Text();
                                   Switch(driver, [&](Switches& switches) { switches.platformAccountHolder = nick; });
                               });

const Command kHurry("server hurry", "let the computer move without waiting for animations",
                     [](Driver& driver, Words&) {
                         Switch(driver, [](Switches& switches) { switches.paceBattles = false; });
                     });

// The skips add up: 60 and then 30 put the clock 90 seconds ahead. No verb here sets it back to
// zero.
const Command kSkip("server skip SECONDS", "put the server's clock ahead", [](Driver& driver, Words& words) {
    const server::Duration time = ReadSeconds(words);
    Switch(driver, [&](Switches& switches) { switches.clockAhead += time; });
});

// The file is opened in binary mode and checked before the switches are touched, so an unreadable
// file leaves the earlier picture in place. Its bytes are copied into the switches, replacing any
// for the same ID, and a later change to the file shows only when the verb is given again.
const Command kPicture("server picture ID FILE", "serve this file as an image", [](Driver& driver, Words& words) {
    const int id = words.Integer();
    std::ifstream file(words.Text(), std::ios::binary);
    if (!file) throw Failure("the file cannot be read");
    Switch(driver, [&](Switches& switches) { switches.pictures[id].assign(std::istreambuf_iterator<char>(file), {}); });
});

const Command kHeard("server heard", "list the requests so far", [](Driver& driver, Words&) {
    for (const std::string_view name : Heard(driver)) driver.Say(name);
});

// Worth giving before server await when the same request may have come earlier, because that verb
// counts everything still in the list.
const Command kForget("server forget", "empty that list",
                      [](Driver& driver, Words&) { Reach(driver, [](Server& server) { server.Heard().clear(); }); });

// Other requests may come in between. Waiting for A then B is met by A, C, B, but not by B, A. A
// name given twice has to be heard twice.
const Command kAwaitHeard("server await REQUEST...", "wait until that list has these, in this order",
                          [](Driver& driver, Words& words) {
                              std::vector<std::string> wanted;
                              while (!words.Empty()) wanted.push_back(ReadMessage(driver, words));
                              // Each poll starts afresh from the first wanted name and walks the
                              // whole list. The iterator moves on by one when the name matches, as
                              // true counts as 1, and the test against the end comes first so that
                              // it is not read past the last name.
                              const auto heardAll = [&] {
                                  auto next = wanted.begin();
                                  for (const std::string_view name : Heard(driver))
                                      next += next != wanted.end() && *next == name;
                                  return next == wanted.end();
                              };
                              driver.Await(heardAll, fmt::format("{}", fmt::join(wanted, ", then ")));
                          });

}  // namespace
}  // namespace mg::drive
