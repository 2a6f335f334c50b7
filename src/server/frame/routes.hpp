// Which function takes which request. A service is a file of such functions, and one more that adds them here.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "server/frame/call.hpp"

namespace mg::server {

enum class Access { LoggedIn, Anyone };

struct Route {
    Access access{};
    const protocol::MessageType* answer = nullptr;  // null if the request has none
    std::function<void(Call&, protocol::MessageView request)> handle;
    Letter (*refuse)(const Refusal&, protocol::MessageView request) = nullptr;
};

class Routes {
public:
    struct Service {
        std::string_view name;
        const protocol::MessageType* container;
    };
    // Pushes what is new about the call's player.
    using Announcer = void (*)(Call&, const Player& before);
    // A game mode's part at the end of its battles: the awards and the result notification.
    using Referee = void (*)(Call&, const Table&);
    // Hands over what an order of real money bought when that is not gold or gems, if the order is of its own
    // content, and leaves the others alone.
    using Delivery = void (*)(Call&, const Order&);
    // Hears of a login, with the time of the one before.
    using Doorman = void (*)(Call&, Time previousLogin);

    template <protocol::Message Container>
    void Serve(std::string_view name) {
        services[Container::kServiceId] = {name, &Container::kType};
    }

    // The handler returns the answer.
    template <protocol::Message Request, protocol::Message Answer>
    void Add(Answer (*handler)(Call&, const Request&), Access access = Access::LoggedIn) {
        requests[&Request::kType] = {
            access, &Answer::kType,
            [handler](Call& call, protocol::MessageView request) { call.Send(handler(call, *request.As<Request>())); },
            RefuseWith<Request, Answer>};
    }

    // The handler sends what there is to send. Name the Answer that a refusal travels in, if there is one.
    template <class Answer = void, protocol::Message Request>
    void Add(void (*handler)(Call&, const Request&), Access access = Access::LoggedIn) {
        Route& route = requests[&Request::kType];
        route.access = access;
        route.handle = [handler](Call& call, protocol::MessageView request) { handler(call, *request.As<Request>()); };
        if constexpr (!std::is_void_v<Answer>) {
            route.answer = &Answer::kType;
            route.refuse = RefuseWith<Request, Answer>;
        }
    }

    std::map<int, Service> services;
    std::map<const protocol::MessageType*, Route> requests;
    std::vector<Announcer> announcers;
    std::map<std::string, Referee> referees;  // by game type
    std::vector<Delivery> deliveries;
    std::vector<Doorman> doormen;
    void (*onAlarm)(Call&) = nullptr;
    // Run for a connected client when its session's reminder of that name is due, once.
    std::map<std::string, void (*)(Call&), std::less<>> reminders;

private:
    template <class Request, class Answer>
    static Letter RefuseWith(const Refusal& refusal, protocol::MessageView request) {
        auto answer = Refused<Answer>(refusal);
        if constexpr (requires(Request asked) { answer.tableId = asked.tableId; })
            answer.tableId = request.As<Request>()->tableId;
        return Letter::Of(std::move(answer));
    }
};

}  // namespace mg::server
