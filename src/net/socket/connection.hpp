// The main scene's one socket to the game server. It hands on one envelope a frame, and works through the server list
// when the socket breaks.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/scene/component.hpp"
#include "protocol/net/transport.hpp"

namespace mg::net {

class WebSocket;
class WebSocketClient;

// The run's own, made at first use unless another was provided.
WebSocketClient& CurrentWebSocketClient();

// What is known of a frame that the socket skipped as too long to read: its size, and from its first bytes, the service
// that it was for and how that service's container begins. A head too short to tell leaves them out.
struct OversizedFrame {
    std::size_t bytes = 0;
    std::optional<int> serviceId;
    std::string containerHead;
};

class Connection : public Component {
public:
    using Envelope = protocol::transport::NetworkTransportMessage;

    static constexpr std::chrono::milliseconds KeepAliveTimeout{50'000};
    static constexpr std::chrono::milliseconds ConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kCloseTimeout{5'000};

    Connection();
    ~Connection() override;

    Event<> Connected;
    // No server is left to try, the server has closed the socket, or the network is gone. Once for each outage.
    Event<> ConnectionFailed;
    Event<> Disconnected;
    // The scene has to be rebuilt, which connects anew.
    Event<> Reconnected;
    // Back from the background with the socket still open.
    Event<> Resumed;
    // Whatever the cause, and before any of the events above that tell of it.
    Event<> SocketEnded;
    Event<const Envelope&> MessageReceived;
    // In the place of the envelope that the frame held, among the others.
    Event<const OversizedFrame&> FrameTooLarge;

    bool IsConnected() const { return _isConnected; }
    bool Kicked() const { return _kicked; }
    // The size of the last frame that the server sent and the socket skipped as too long to read, if any did. The request
    // that it answered has failed for it, so that is what went wrong then.
    std::optional<std::size_t> SkippedFrame() const { return _skippedFrame; }

    // To the stored address, in place of any socket that there is.
    void Connect();
    // Discards the envelopes that have not been handed on. Disconnected follows when the socket has closed.
    void Disconnect();
    void Reconnect();
    // Throws unless the socket is open.
    void SendMessage(const Envelope& message);

    void MarkKicked() { _kicked = true; }
    // From now on the services hold one server's data, so moving to another takes a new scene.
    void MarkLoggedIn() { _loggedIn = true; }
    // The server has been asked to close the socket. If it takes too long, the client does.
    void ExpectClose();
    // Gives the socket up as if it had reported this error.
    void FailSocket(const std::string& error);

private:
    struct Link;
    struct Ending {
        bool isError;
        std::string text;
    };

    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnPause(bool paused);

    void OpenSocket();
    void DropSocket();
    void OnOpened();
    void OnFrame(const std::string& frame);
    void OnOversizedFrame(std::size_t bytes, const std::string& head);
    void OnEnded(Ending ending);
    void End(Ending ending);
    void TryConnectToNextServerOrFail();
    void ReportFailure();
    Routine CheckConnection(std::string host);

    std::unique_ptr<Link> _link;
    std::deque<std::variant<Envelope, OversizedFrame>> _receivedQueue;
    // Waits behind the envelopes that came before it, one of which may be a kick.
    std::optional<Ending> _ending;
    std::optional<std::size_t> _skippedFrame;
    RoutineHandle _reachabilityPoll;
    RoutineHandle _closeDeadline;
    bool _isConnected = false;
    bool _isDisconnecting = false;
    bool _isClosing = false;
    bool _isInBackground = false;
    bool _failureReported = false;
    bool _loggedIn = false;
    bool _kicked = false;
};

}  // namespace mg::net
