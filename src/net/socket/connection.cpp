/*
 * Owns the game server socket on the frame loop's side. Socket callbacks are posted to the frame
 * loop, where envelopes and skipped frames enter one queue and OnUpdate hands on one entry a
 * frame. The end of a socket waits behind that queue unless a disconnect is expected. It then
 * passes through End, which drops the link and chooses between telling listeners and moving to the
 * next server. The next address goes into the stored setting first, because OpenSocket reads it
 * from there.
 */
#include "net/socket/connection.hpp"

#include <protozero/exception.hpp>
#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include <algorithm>
#include <stdexcept>

#include "app/build_constants.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "core/tasks/behaviour_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/async/dispatcher.hpp"
#include "engine/device/device.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "net/socket/web_socket.hpp"
#include "protocol/codec/proto_helper.hpp"

namespace mg::net {

MG_COMPONENT(Connection, Component);

namespace {

// When isServersListOver is true, uri is the main server to store for a later attempt, not one to
// open now.
struct NextServer {
    app::Uri uri;
    bool isServersListOver;
};

// After the last server, and after one that is not in the list, comes the main one again.
NextServer TakeNextServerUri(const app::Uri& oldServerUri) {
    // With servers A, B, C: A gives B and false, while C, or an address not listed, gives the main
    // server and true. The increment runs only once the address was found, so the end is never
    // stepped over.
    const auto& servers = app::BuildConstants::Servers();
    auto next = std::ranges::find(servers, oldServerUri);
    if (next == servers.end() || ++next == servers.end()) return {app::BuildConstants::DefaultMainServerUri(), true};
    return {*next, false};
}

// The envelope's fields as the transport numbers them, read from the first bytes of a frame. Whatever the head is too
// short for is left out.
OversizedFrame ReadHead(std::size_t bytes, std::string_view head) {
    // A key is the field number shifted by three, plus the wire type: 8 for the service id, 18 for
    // the data.
    constexpr std::uint64_t kServiceId = 1 << 3 | std::uint64_t(protozero::pbf_wire_type::varint);
    constexpr std::uint64_t kMessageData = 2 << 3 | std::uint64_t(protozero::pbf_wire_type::length_delimited);
    OversizedFrame frame{.bytes = bytes};
    // decode_varint moves at forward. The bytes 08 05 12, a length and then the rest give service
    // 5 and the rest as containerHead. Any other key stops the reading, and a number cut short
    // leaves what was found before it.
    const char* at = head.data();
    const char* const end = head.data() + head.size();
    try {
        while (at != end) {
            const std::uint64_t key = protozero::decode_varint(&at, end);
            if (key == kServiceId) {
                frame.serviceId = static_cast<std::int32_t>(protozero::decode_varint(&at, end));
            } else if (key == kMessageData) {
                protozero::decode_varint(&at, end);  // the length, which is what made it too long
                frame.containerHead.assign(at, end);
                break;
            } else {
                break;
            }
        }
    } catch (const protozero::exception&) {
        // Cut off in the middle of a number.
    }
    return frame;
}

// For the socket thread: runs the handler on the frame loop, unless its owner is gone by then.
auto OnFrameLoop(Tracked& owner, auto handler) {
    // The dispatcher is looked up here, on the thread that opens the socket, and not when the
    // callback runs. Arguments are moved into the posted call, so nothing in it points into the
    // socket thread's buffers.
    return [dispatcher = Dispatcher::Current(), handler = Bound(&owner, std::move(handler))](auto... arguments) {
        dispatcher->Post([handler, ... arguments = std::move(arguments)]() mutable { handler(arguments...); });
    };
}

}  // namespace

WebSocketClient& CurrentWebSocketClient() {
    World& world = World::Current();
    WebSocketClient* client = world.FindLocal<WebSocketClient>();
    return client ? *client : world.Provide(MakeWebSocketClient());
}

// One attempt. Whatever its socket still has to say is dropped with it.
struct Connection::Link : Tracked {
    // The handlers are bound to the Link, so destroying it both closes this socket and silences
    // calls already posted.
    std::unique_ptr<WebSocket> socket;
};

// Both are defined here because Link is an incomplete type in the header, and unique_ptr needs it
// whole to delete it.
Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::OnAwake() {
    World::Current().OnPause.Subscribe(this, &Connection::OnPause);
    Connect();
}

// Resets the link directly instead of through DropSocket, so SocketEnded is not raised during
// destruction.
void Connection::OnDestroy() {
    _link.reset();
    _isConnected = false;
}

// Clearing the flag starts a new outage. A server change calls OpenSocket directly and keeps the
// flag, since it belongs to the same outage.
void Connection::Connect() {
    _failureReported = false;
    OpenSocket();
}

void Connection::OpenSocket() {
    const app::Uri address = app::Settings().ServerUri.GetValue();
    LogInfo("Start open SOCKET {}", address.ToString());
    // The old link goes first, so none of its handlers can refill the queue or set an ending for
    // the new socket.
    DropSocket();
    _receivedQueue.clear();
    _ending.reset();
    _isClosing = false;
    _skippedFrame.reset();  // a new socket, whose frames have all been read so far

    // The link must exist before Open, because each handler is bound to it.
    _link = std::make_unique<Link>();
    _link->socket = CurrentWebSocketClient().Open(
        address, {.connectTimeout = ConnectTimeout, .pingInterval = KeepAliveTimeout},
        {.opened = OnFrameLoop(*_link, [this] { OnOpened(); }),
         .received = OnFrameLoop(*_link, [this](const std::string& frame) { OnFrame(frame); }),
         .oversized = OnFrameLoop(*_link,
                                  [this](std::size_t bytes, const std::string& head) { OnOversizedFrame(bytes, head); }),
         .closed = OnFrameLoop(*_link, [this](const std::string& reason) { OnEnded({false, reason}); }),
         .failed = OnFrameLoop(*_link, [this](const std::string& error) { OnEnded({true, error}); })});
    core::StartOrStopCoroutine(*this, _reachabilityPoll, CheckConnection(address.Host()));
}

void Connection::DropSocket() {
    _isConnected = false;
    // The exchange empties _link and the old link is destroyed before the event is raised.
    // Listeners therefore find no socket, and a second call raises nothing.
    if (std::exchange(_link, nullptr)) SocketEnded.Raise();
}

// Only asks for the close. The link stays so that the closed callback can still arrive and lead to
// End, while _isClosing makes late frames be ignored.
void Connection::Disconnect() {
    _receivedQueue.clear();
    if (!_link) return;
    _isConnected = false;
    _isClosing = true;
    _link->socket->Close();
}

void Connection::Reconnect() {
    Disconnect();
    Reconnected.Raise();
}

// A repeated call keeps the first deadline. While the flag is set, OnEnded does not wait for the
// queue, and an error does not lead to the next server.
void Connection::ExpectClose() {
    if (std::exchange(_isDisconnecting, true)) return;
    _closeDeadline = StartRoutine([this]() -> Routine {
        co_await RealTime(kCloseTimeout);
        End({false, "the server did not close it in time"});
    });
}

// Goes straight to End without waiting for queued envelopes.
void Connection::FailSocket(const std::string& error) {
    if (_link) End({true, error});
}

// _isConnected implies a link, since each place that drops the link clears the flag too.
void Connection::SendMessage(const Envelope& message) {
    if (!_isConnected) {
        // The bytes themselves may hold a password.
        throw std::runtime_error(
            fmt::format("Can't send message, cuz Connection socket is not opened, msg: service {}, {} bytes",
                        message.serviceId, message.messageData ? message.messageData->size() : 0));
    }
    _link->socket->Send(protocol::ProtoHelper::Serialize(message));
}

void Connection::OnOpened() {
    if (_isClosing) return;
    _isConnected = true;
    _failureReported = false;
    LogInfo("On connected");
    Connected.Raise();
}

void Connection::OnFrame(const std::string& frame) {
    if (_isClosing) return;
    try {
        _receivedQueue.push_back(protocol::ProtoHelper::Deserialize<Envelope>(frame));
    } catch (const protocol::DecodeError& error) {
        LogError("Dropped a frame of {} bytes that is no envelope: {}", frame.size(), error.what());
    }
}

void Connection::OnOversizedFrame(std::size_t bytes, const std::string& head) {
    if (_isClosing) return;
    _receivedQueue.push_back(ReadHead(bytes, head));
}

// With three envelopes queued and a listener present, three updates hand them on and the fourth
// calls End.
void Connection::OnEnded(Ending ending) {
    _isConnected = false;
    if (_isDisconnecting || _receivedQueue.empty()) return End(std::move(ending));
    _ending = std::move(ending);
}

void Connection::OnUpdate() {
    if (_receivedQueue.empty()) {
        // End takes its own copy, because it resets _ending.
        if (_ending) End(*_ending);
    } else if (MessageReceived.HasListeners()) {
        // The entry leaves the queue before any handler runs, since a handler may disconnect or
        // reconnect and so clear the queue.
        const auto next = std::move(_receivedQueue.front());
        _receivedQueue.pop_front();
        if (!_receivedQueue.empty() || _ending) World::Current().RequestFrame();
        if (const auto* skipped = std::get_if<OversizedFrame>(&next)) {
            // Set before the event, so that listeners can already read SkippedFrame.
            _skippedFrame = skipped->bytes;
            Guarded([&] { FrameTooLarge.Raise(*skipped); });
            return;
        }
        const Envelope& message = std::get<Envelope>(next);
        try {
            MessageReceived.Raise(message);
        } catch (const std::exception& error) {
            LogError("Dropped a message of service {}: {}", message.serviceId, error.what());
        }
    }
}

// The flags are read before they are reset, and the socket is dropped before any event, so a
// listener that connects again keeps its new link. An unexpected error tries the next server
// without raising Disconnected; an unexpected close raises it and then reports the failure.
void Connection::End(Ending ending) {
    _ending.reset();
    _closeDeadline.Stop();
    const bool wasDisconnecting = std::exchange(_isDisconnecting, false);
    const bool isExpected = wasDisconnecting || _isClosing || _kicked;
    DropSocket();

    if (!ending.isError) {
        LogInfo("Socket closed: {}", ending.text);
    } else if (wasDisconnecting) {
        LogInfo("Socket closed by server during disconnect");
    } else {
        LogInfo("Socket error: {}", ending.text);
        if (!isExpected) return TryConnectToNextServerOrFail();
    }
    _reachabilityPoll.Stop();
    Guarded([this] { Disconnected.Raise(); });
    if (!isExpected) ReportFailure();
}

void Connection::TryConnectToNextServerOrFail() {
    auto& serverUri = app::Settings().ServerUri;
    const app::Uri oldServerUri = serverUri.GetValue();
    const auto [next, isServersListOver] = TakeNextServerUri(oldServerUri);
    LogInfo("Changing server from {} to {}; isServersListOver={}", oldServerUri.ToString(), next.ToString(),
            core::ToText(isServersListOver));
    // Stored before anything is raised, so that a rebuilt scene connects to the new address as
    // well.
    serverUri.SetValue(next);

    if (isServersListOver) {
        ReportFailure();
    } else if (_loggedIn) {
        Reconnected.Raise();
    } else {
        OpenSocket();
    }
}

void Connection::ReportFailure() {
    if (!std::exchange(_failureReported, true)) ConnectionFailed.Raise();
}

// The host is taken by value because the routine outlives the caller's local address.
Routine Connection::CheckConnection(std::string host) {
    while (Device::Current().CanReach(host)) co_await RealSeconds(1);
    co_await NextFrame();
    ReportFailure();
}

void Connection::OnPause(bool paused) {
    LogInfo("[Connection]: OnPause {}", paused ? "Pause" : "Resume");
    // Goes on only when a pause was seen before this resume; a resume without one is ignored.
    if (!std::exchange(_isInBackground, paused) || paused) return;
    if (_isConnected) {
        LogInfo("....IsConnected == true => Resume");
        LogInfo("[Connection]: Resume()");
        Resumed.Raise();
    } else {
        LogInfo("....IsConnected == false => Disconnect");
        Reconnect();
    }
}

}  // namespace mg::net
