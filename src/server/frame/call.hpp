// One piece of work for one client, inside one transaction: a request, an alarm or a test's arrangement.
// Nothing is saved or sent until all of it has succeeded.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/codec/container.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/results.hpp"
#include "server/frame/switches.hpp"
#include "server/store/store.hpp"

namespace mg::server {

class Routes;

// What the server knows of a client for as long as it is connected.
struct Session {
    PlayerId player = 0;  // 0 until it has logged in
    bool hearsOfMoney = false;
    bool isAtTable = false;
    Time animatingUntil;        // an estimate, from the moves that it was sent
    std::optional<Time> alarm;  // when its battle goes on without being asked
    std::map<std::string, Time> reminders;  // by the name of a Routes reminder: when to run it
    bool isEnding = false;      // its socket closes after what has been sent
    bool isResumed = false;  // it took up the login of an earlier connection: a reconnect, a change of language
    int extraAdverts = 0;    // that a test lets open by themselves beyond the login's one page
};

// A message in its container, encoded.
struct Letter {
    template <protocol::Message T>
    static Letter Of(T message) {
        DefaultToOk(message);
        return {T::Container::kServiceId, &T::kType,
                protocol::ProtoHelper::Serialize(protocol::Wrap(std::move(message)))};
    }

    int serviceId = 0;
    const protocol::MessageType* type = nullptr;
    protocol::Bytes container;
};

// What all calls share.
struct Surroundings {
    const Content& content;
    const Routes& routes;
    const Switches& switches;
    Store& store;
    rules::Dice& dice;
};

class Call : public Surroundings {
public:
    Call(const Surroundings& surroundings, const Session& before, Time time)
        : Surroundings(surroundings), session(before), now(time) {}

    Session session;
    const Time now;

    // The logged-in player. Just change it: it is saved, and the client hears of its new money, energy, experience and
    // cards before whatever is sent next.
    Player& Me();
    // Any player, to look at; 0 stands for the logged-in one. Throws a Refusal if there is none.
    Player Somebody(PlayerId id);
    // A text of the content or of the server, in the logged-in player's language; in English before the login.
    std::string Translate(std::string_view text);
    Wording Words();

    // An answer or a push. A result that is left out is OK.
    template <protocol::Message T>
    void Send(T message) {
        Post(Letter::Of(std::move(message)));
    }
    void Post(Letter letter);
    // A battle's result, sent as any push, and kept as the one that this call's battle ended with.
    template <protocol::Message T>
    void SendResult(T message) {
        _result = Letter::Of(std::move(message));
        Post(*_result);
    }
    const std::optional<Letter>& Result() const { return _result; }

    // Work in a call of its own, once this call's letters have gone out to a connected client. A server that dies
    // first never does it.
    void AfterSent(std::function<void(Call&)> work) { _afterSent.push_back(std::move(work)); }
    // An answer that goes out ahead of the pushes of what the call has changed, which follow in containers of their own.
    template <protocol::Message T>
    void Answer(T message) {
        _letters.push_back(Letter::Of(std::move(message)));
    }

    // Saves the player, and gives up the letters.
    std::vector<Letter> Finish();
    std::vector<std::function<void(Call&)>> TakeAfterSent() { return std::move(_afterSent); }

private:
    void AnnounceChanges();

    std::optional<Player> _player;
    Player _asLoaded;
    Player _asAnnounced;
    std::vector<Letter> _letters;
    std::optional<Letter> _result;
    std::vector<std::function<void(Call&)>> _afterSent;
};

}  // namespace mg::server
