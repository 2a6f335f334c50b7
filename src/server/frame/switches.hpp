// How tests make the server misbehave. None of it can be reached over the wire.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/net/update_fwd.hpp"
#include "server/store/time.hpp"

namespace mg::server {

// Strikes once, at the next message that it names.
struct Fault {
    enum class Kind {
        Drop,
        Delay,
        Duplicate,
        Corrupt,   // the container inside the envelope cannot be decoded
        Oversize,  // the envelope is longer than any client reads
        Refuse,    // the request is not carried out
        Crash,     // the server dies as soon as the call that sends it is stored: nothing of that call goes out
    };

    Kind kind{};
    std::string message;  // a type's name: that of a push, or of a request to mean its answer
    Duration delay{};
    std::string code;  // of a refusal; if empty, the service's code for a failure of its own
};

// What the payment service tells the client, and what it adds to an order.
struct PaymentSwitches {
    std::string system = "googleplay";  // the payment system that the client is to use
    std::string bypassUrl;              // a web shop for when the store fails; none if empty
    std::string payUrl;                 // a page on which a new order is to be paid; none if empty
};

// The bonuses and offers that can be withheld, whatever a player's state.
enum class Offer { DailyBonus, EverydayBonus, ReturningBonus, ReturningBeginner, BeginnerSet, ProgressOffer, Adverts };

struct ActionSwitches {
    std::set<Offer> off;
    std::optional<bool> freeBeginnerSet;  // in place of what the content says
};

// Which news pages the server lists besides those that it always does, and whether any may open by itself.
struct NewsSwitches {
    bool popups = true;
    std::set<int> published;  // of the pages held back for later
    std::set<int> hidden;
};

struct Switches {
    std::vector<Fault> faults;
    std::set<int> silentServices;  // still listed, and their requests still heard, but never carried out
    protocol::update::ApplicationUpdateStatus update{};
    bool announceNewAccounts = true;  // without this, the client skips its trailer and its tutorial
    bool paceBattles = true;          // without this, the computer does not wait for the client's animations
    Duration clockAhead{};
    std::optional<Duration> arenaSearch;  // how long the arena takes to find an opponent, in place of the content's
    Duration trialsAhead{};  // moves the trials' cycle alone
    std::map<std::int64_t, std::string> pictures;  // image files by id, served before the authored ones
    PaymentSwitches payments;
    ActionSwitches actions;
    NewsSwitches news;
    // A nick: a platform account that no account holds yet is first given to a new account of that nick, so that
    // linking it needs the player's confirmation.
    std::string platformAccountHolder;
};

}  // namespace mg::server
