// A main scene with nothing but the network in it, and a few services of the tests' own.
#pragma once

#include <gmock/gmock.h>

#include <deque>

#include "net/hub/app_service.hpp"
#include "net/hub/authentication_events.hpp"
#include "net/hub/network_service.hpp"
#include "net/hub/service_factories.hpp"
#include "net/socket/connection.hpp"
#include "net/socket/web_socket.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/net/auth.hpp"
#include "support/game_test.hpp"

namespace mg::net {

class LoginService : public BaseService<protocol::auth::UserAuthenticateMessage>, public AuthenticationEvents {
public:
    explicit LoginService(AppService& hub) : BaseService(hub, "Login") {}
};

class NetTest : public GameTest {
protected:
    using Words = std::vector<std::string>;

    NetTest();

    // With the connection and login services, and these.
    void PrepareScene(std::vector<ServiceFactory> services = {});
    void LoadScene(std::vector<ServiceFactory> services = {});
    static void UseServers(const Words& addresses);
    // For a peer that lives in real time: plays frames in real time too.
    static bool Eventually(const std::function<bool()>& condition);

    static AppService& Hub() { return AppService::Current(); }
    static Connection& Link() { return Hub().GetConnection(); }

    // A callback that adds the word to what was heard, as the connection's and the hub's events add their names.
    std::function<void()> Note(std::string word);
    ErrorCallback NoteError();
    Words TakeHeard() { return std::exchange(_heard, {}); }
    // All that is heard up to this word.
    Words HeardUntil(const std::string& word);

private:
    Words _heard;
    Tracked _life;
};

// The test plays the server, frame by frame.
class ScriptedNetTest : public NetTest {
protected:
    static constexpr const char* kMain = "ws://127.0.0.1:1/main";
    static constexpr const char* kBackup = "ws://127.0.0.1:1/backup";

    struct Socket {
        std::string address;
        SocketCallbacks server;
        std::vector<Connection::Envelope> sent;
        bool closed = false;
    };

    ScriptedNetTest();

    // Loads the scene, opens the socket and announces all of its services.
    void Start(std::vector<ServiceFactory> services = {});
    Socket& Latest() { return sockets->back(); }
    // The names of the messages sent since the last call.
    Words TakeSent();

    // These arrive with the next step.
    void QueueFrame(int serviceId, protocol::MessageView container);
    // As a frame too long to read, of which the socket kept the head, which is all of this envelope.
    void QueueTooLarge(int serviceId, protocol::MessageView container, std::size_t bytes = 17 << 20);
    template <protocol::Message T>
    void Queue(T message) {
        QueueFrame(T::Container::kServiceId, protocol::Wrap(std::move(message)));
    }
    template <protocol::Message T>
    void Receive(T message) {
        Queue(std::move(message));
        Step();
    }
    void Break();

    std::shared_ptr<std::deque<Socket>> sockets = std::make_shared<std::deque<Socket>>();

private:
    class Client;
};

}  // namespace mg::net
