/*
 * Takes frames from connections to their routes and brings the resulting letters back. A frame is
 * opened into requests; the handler of each runs as a Call in a store transaction, and its letters
 * go out only after the commit. Alarms, reminders and a test's arrangements go through the same
 * transaction step. Work on one link can close that link or another, so sessions are looked up
 * again by link after it. Faults from the switches are used up as they strike, at fixed points
 * along this path.
 */
#include "server/frame/server.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "protocol/net/transport.hpp"
#include "server/player/rivals.hpp"
#include "server/services/connection_service.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

namespace ProtoHelper = protocol::ProtoHelper;
using Envelope = protocol::transport::NetworkTransportMessage;

// A field that claims to be longer than all the rest.
constexpr std::string_view kGarbage = "\x0a\x7f?";

}  // namespace

Server::Server(const Setup& setup, const Content& content, Switches& switches, Transport& transport)
    : _setup(setup),
      _content(content),
      _switches(switches),
      _transport(transport),
      _routes(AllServices()),
      _store(setup.dataDirectory / "server", content.catalogue, setup.log, setup.setAside),
      _dice{setup.seed} {
    SeedRivals(_store, content, Now());
}

void Server::Connect(LinkId link) {
    // Once Die has run, a new connection is closed at once and gets no session.
    if (_dead) return _transport.Close(link);
    _sessions[link] = {};
}

void Server::Disconnect(LinkId link) {
    _sessions.erase(link);
}

void Server::Receive(LinkId link, std::string_view frame) try {
    for (const protocol::AnyMessage& request : Open(frame)) {
        // An earlier request of the same frame may have closed the link. The rest of the frame is
        // then skipped.
        if (_sessions.contains(link)) Handle(link, request);
    }
} catch (const protocol::DecodeError& error) {
    _setup.log(Severity::Warning, fmt::format("Closing a connection that sent a malformed frame: {}", error.what()));
    Close(link);
}

// An unknown or silenced service yields no requests and leaves the connection open, while bytes
// that cannot be decoded throw a DecodeError, for which Receive closes it.
std::vector<protocol::AnyMessage> Server::Open(std::string_view frame) {
    const auto envelope = ProtoHelper::Deserialize<Envelope>(frame);
    const auto service = _routes.services.find(envelope.serviceId);
    if (service == _routes.services.end()) {
        _setup.log(Severity::Warning, fmt::format("There is no service {}", envelope.serviceId));
        return {};
    }
    auto requests = protocol::PresentFields(
        ProtoHelper::Deserialize(*service->second.container, envelope.messageData.value_or("")));
    // A silenced service still hears, so that a test can tell what it ignored.
    if (_setup.keepRequests) _heard.insert(_heard.end(), requests.begin(), requests.end());
    if (_switches.silentServices.contains(envelope.serviceId)) return {};
    return requests;
}

void Server::Handle(LinkId link, const protocol::AnyMessage& request) {
    const std::string_view name = request.Type().name;
    const auto found = _routes.requests.find(&request.Type());
    if (found == _routes.requests.end()) return _setup.log(Severity::Warning, fmt::format("{} is not served", name));

    const Route& route = found->second;
    // A copy, so the handler works apart from the stored session, which Transact replaces only
    // after the commit. A request that is refused leaves it as it was.
    const Session session = _sessions.at(link);
    try {
        if (route.access == Access::LoggedIn && !session.player) throw Refusal::NotLoggedIn();
        const auto fault =
            TakeFault([&](const Fault& each) { return each.kind == Fault::Kind::Refuse && each.message == name; });
        // A fault with a code refuses with that code; one without looks like a failure of the
        // server itself.
        if (fault) throw fault->code.empty() ? Refusal::ServerFailed() : Refusal({fault->code}, "Refused on purpose.");
        Transact(link, session, [&](Call& call) { route.handle(call, request); });
    } catch (const Refusal& refusal) {
        Refuse(link, route, request, refusal);
    } catch (const std::exception& error) {
        _setup.log(Severity::Error, fmt::format("{} failed: {}", name, error.what()));
        Refuse(link, route, request, Refusal::ServerFailed());
    }
}

// In the player's language, where the server's texts have it.
void Server::Refuse(LinkId link, const Route& route, protocol::MessageView request, const Refusal& refusal) {
    // A request without an answer has nothing for a refusal to travel in, so the client hears
    // nothing.
    if (!route.refuse) return;
    const auto session = _sessions.find(link);
    std::string locale;
    try {
        if (session != _sessions.end() && session->second.player) {
            if (const auto player = _store.FindPlayer(session->second.player)) locale = player->locale;
        }
    } catch (const std::exception&) {
        // A player that cannot be read is refused in English.
    }
    const Wording words{_content.translations, locale};
    Deliver(link, route.refuse(refusal.Reworded(words(refusal.what())), request));
}

// If the work or Finish throws, neither the commit nor anything below it is reached: the stored
// session keeps its old state and no letter leaves. The caller has to catch the exception.
void Server::Transact(LinkId link, const Session& session, const std::function<void(Call&)>& work) {
    auto transaction = _store.Begin();
    Call call({_content, _routes, _switches, _store, _dice}, session, Now());
    work(call);
    std::vector<Letter> letters = call.Finish();
    transaction.Commit();

    // A crash strikes between the commit and the sending: the change is kept, but the client never
    // hears of it.
    const bool crashes = std::ranges::any_of(letters, [&](const Letter& letter) {
        return TakeFault([&](const Fault& each) { return each.kind == Fault::Kind::Crash && IsAbout(each, *letter.type); })
            .has_value();
    });
    if (crashes) return Die();
    // Without a session there is nobody to send to, as when Arrange works for a player who is
    // offline. The changes are saved, while the letters and the work meant to follow them are
    // dropped.
    if (!_sessions.contains(link)) return;
    const PlayerId before = std::exchange(_sessions.at(link), call.session).player;
    // A login changes the player from 0 to, say, 7. Another connection that still holds 7 is then
    // closed.
    if (call.session.player != before) KickOthers(link, call.session.player);
    for (Letter& letter : letters) Deliver(link, std::move(letter));
    if (call.session.isEnding) Close(link);
    // Each piece gets a call and a transaction of its own, so its failure cannot take back what is
    // committed and sent above.
    for (const auto& next : call.TakeAfterSent()) Transact(link, call.session, next);
}

void Server::Die() {
    _dead = true;
    // The exchange empties _sessions before the first link closes, so the loop runs over a map
    // that nothing else can change meanwhile.
    for (const auto& [link, session] : std::exchange(_sessions, {})) _transport.Close(link);
    _delayed.clear();
}

void Server::KickOthers(LinkId link, PlayerId player) {
    const auto other = std::ranges::find_if(
        _sessions, [&](const auto& each) { return each.first != link && each.second.player == player; });
    if (other == _sessions.end()) return;
    const std::optional<Player> kicked = _store.FindPlayer(player);
    const Wording words{_content.translations, kicked ? kicked->locale : ""};
    // Goes out before the close, so that the older connection can be told why it ends.
    Deliver(other->first, KickLetter(KickCause::LOGIN_ANOTHER_CLIENT, words));
    Close(other->first);
}

void Server::Deliver(LinkId link, Letter letter) {
    using enum Fault::Kind;
    // Refuse and Crash are passed over here because Handle and Transact take them earlier. At most
    // one fault strikes a letter.
    const auto fault = TakeFault(
        [&](const Fault& each) { return each.kind != Refuse && each.kind != Crash && IsAbout(each, *letter.type); });
    const auto strikes = [&](Fault::Kind kind) { return fault && fault->kind == kind; };
    if (strikes(Drop)) return;
    // Only the container is spoilt; the envelope around it stays well formed.
    if (strikes(Corrupt)) letter.container = kGarbage;
    // Pads the container to 17 << 20 bytes, which is 17825792. The max keeps a longer one from
    // being cut.
    if (strikes(Oversize)) letter.container.resize(std::max<std::size_t>(letter.container.size(), 17 << 20));

    protocol::Bytes frame =
        ProtoHelper::Serialize(Envelope{.serviceId = letter.serviceId, .messageData = std::move(letter.container)});
    // An extra copy: the normal send below still follows.
    if (strikes(Duplicate)) _transport.Send(link, frame);
    if (strikes(Delay)) {
        _delayed.emplace(Now() + fault->delay, Delayed{link, std::move(frame)});
    } else {
        _transport.Send(link, std::move(frame));
    }
}

// A fault may name the letter itself or a request whose route answers with this type. Only types
// are compared, so a fault that names one request also strikes the same type of letter when it is
// sent for another reason.
bool Server::IsAbout(const Fault& fault, const protocol::MessageType& sent) const {
    return fault.message == sent.name || std::ranges::any_of(_routes.requests, [&](const auto& each) {
               return each.second.answer == &sent && each.first->name == fault.message;
           });
}

// Removes the fault that it returns, so one entry strikes once. Of several matches the earliest in
// the list goes first, and a fault meant to strike twice has to be listed twice.
std::optional<Fault> Server::TakeFault(const std::function<bool(const Fault&)>& matches) {
    const auto found = std::ranges::find_if(_switches.faults, std::cref(matches));
    if (found == _switches.faults.end()) return std::nullopt;
    const Fault fault = *found;
    _switches.faults.erase(found);
    return fault;
}

void Server::Close(LinkId link) {
    _sessions.erase(link);
    _transport.Close(link);
}

void Server::Tick() {
    const Time now = Now();
    while (!_delayed.empty() && _delayed.begin()->first <= now) {
        auto due = _delayed.extract(_delayed.begin());
        _transport.Send(due.mapped().link, std::move(due.mapped().frame));
    }

    RunReminders(now);

    // The links are gathered first because Transact can erase sessions, which would break a loop
    // over the map itself.
    std::vector<LinkId> ringing;
    for (const auto& [link, session] : _sessions) {
        if (session.alarm && *session.alarm <= now) ringing.push_back(link);
    }
    for (const LinkId link : ringing) {
        if (!_sessions.contains(link)) continue;
        Session& session = _sessions.at(link);
        // Cleared before the call copies the session. The work can set a new alarm; if it sets
        // none, the old one does not ring again at the next tick.
        session.alarm.reset();
        try {
            Transact(link, session, _routes.onAlarm);
        } catch (const std::exception& error) {
            // The client would wait for ever. This way it comes back, to the battle as it was last saved.
            _setup.log(Severity::Error, fmt::format("A battle could not go on: {}", error.what()));
            Close(link);
        }
    }
}

void Server::RunReminders(Time now) {
    std::vector<std::pair<LinkId, std::string>> due;
    for (const auto& [link, session] : _sessions) {
        for (const auto& [name, at] : session.reminders) {
            if (at <= now) due.emplace_back(link, name);
        }
    }
    for (const auto& [link, name] : due) {
        if (!_sessions.contains(link)) continue;
        Session& session = _sessions.at(link);
        // Erased before the work runs, so that the work can set a reminder of the same name again.
        // One that fails is not repeated, and unlike a failed alarm it leaves the connection open.
        session.reminders.erase(name);
        const auto reminder = _routes.reminders.find(name);
        if (reminder == _routes.reminders.end()) continue;
        try {
            Transact(link, session, reminder->second);
        } catch (const std::exception& error) {
            _setup.log(Severity::Error, fmt::format("The reminder {} failed: {}", name, error.what()));
        }
    }
}

// The earliest of the delayed frames, alarms and reminders, which are the things Tick acts on.
// Empty when none of them is waiting.
std::optional<Duration> Server::TimeUntilDue() const {
    std::optional<Time> due;
    if (!_delayed.empty()) due = _delayed.begin()->first;
    for (const auto& [link, session] : _sessions) {
        if (session.alarm && (!due || *session.alarm < *due)) due = session.alarm;
        for (const auto& [name, at] : session.reminders) {
            if (!due || at < *due) due = at;
        }
    }
    return due ? std::optional(TimeUntil(*due, Now())) : std::nullopt;
}

void Server::Arrange(const std::function<void(Call&)>& work) {
    const PlayerId player = _store.LatestPlayer();
    if (!player) throw std::runtime_error("nobody has logged in yet");
    for (const auto& [link, session] : _sessions) {
        // Has to leave the loop at once: Transact may change _sessions, and the iteration could
        // not go on after that.
        if (session.player == player) return Transact(link, session, work);
    }
    Transact(0, {.player = player}, work);
}

bool Server::HasPlayerOnline() const {
    return std::ranges::any_of(_sessions, [](const auto& each) { return each.second.player != 0; });
}

// The frame goes out as it is, past Deliver, so it must already be a complete envelope, and no
// fault strikes it.
void Server::SendToAll(const protocol::Bytes& frame) {
    for (const auto& [link, session] : _sessions) _transport.Send(link, frame);
}

// Starts again from the first session each time, since Close erases the one it is given.
void Server::CloseAll() {
    while (!_sessions.empty()) Close(_sessions.begin()->first);
}

}  // namespace mg::server
