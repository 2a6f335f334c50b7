// The server without sockets, on a fresh data directory and a clock that the test moves.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "server/frame/server.hpp"

namespace mg::server {

using namespace std::chrono_literals;
using Names = std::vector<std::string_view>;

class ServerTest : public testing::Test, private Transport {
protected:
    struct Client {
        std::deque<protocol::AnyMessage> inbox;
        int undecodable = 0;
        bool closed = false;
    };

    ServerTest();
    // On content of the test's own, which must outlive it.
    explicit ServerTest(const Content& content);
    ~ServerTest() override;

    // Each makes a new connection the current one.
    void Connect();
    PlayerId LogIn(const std::string& device = "device");
    // Also stops the server first.
    void Restart();

    void Pass(Duration time);
    void Arrange(const std::function<void(Player&)>& change);
    Player Saved();

    Client& Current() { return clients[link]; }
    // The types of the messages that have not been taken yet.
    Names Waiting();

    template <protocol::Message T>
    void Send(T message) {
        SendContainer(T::Container::kServiceId, protocol::ProtoHelper::Serialize(protocol::Wrap(std::move(message))));
    }
    // The first of this type, and all before it. Throws if there is none.
    template <protocol::Message T>
    T Take() {
        return *TakeAny(T::kType).template As<T>();
    }
    template <protocol::Message Request>
    typename Request::Response Ask(Request request) {
        Send(std::move(request));
        return Take<typename Request::Response>();
    }
    // The name of the answer's result code.
    template <protocol::Message Request>
    std::string Try(Request request) {
        auto answer = Ask(std::move(request));
        return protocol::NameOf(ResultOf(answer).resultCode);
    }
    void SendContainer(int serviceId, protocol::Bytes container);

    const Content& content;
    mg::server::Setup setup;
    Time now{std::chrono::days(20'000)};
    Switches switches;
    std::vector<std::string> warnings;
    std::map<LinkId, Client> clients;
    LinkId link = 0;
    std::unique_ptr<Server> server;

private:
    void Send(LinkId to, std::string frame) override;
    void Close(LinkId which) override { clients[which].closed = true; }
    protocol::AnyMessage TakeAny(const protocol::MessageType& type);
};

}  // namespace mg::server
