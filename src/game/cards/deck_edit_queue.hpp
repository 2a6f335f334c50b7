// Sends the adds and swaps one at a time, in the order in which the player made them.
#pragma once

#include <deque>

#include "game/cards/deck.hpp"
#include "net/service/send_request_provider.hpp"

namespace mg::game {

class DeckEditQueue {
public:
    using Sender = net::ISendRequestProvider<protocol::cards::GameCardsServiceMessage>;
    // Gets the deck as the server now has it, or null if the answer carries none.
    using OnSaved = net::Callback<const UserCardsDeck*>;

    // onLost follows each edit that is refused or fails.
    DeckEditQueue(const Sender& sender, Action onLost) : _sender(sender), _onLost(std::move(onLost)) {}

    // The very edit that was made last and still waits, or a hero while another hero waits.
    bool IsDoubleTap(const DeckEdit& edit) const;
    void Send(DeckEdit edit, OnSaved onSaved);
    // Makes the waiting edits of this deck again.
    void Replay(Deck& deck) const;

private:
    struct Waiting {
        DeckEdit edit;
        OnSaved onSaved;
    };

    void SendOldest();
    void Finish(bool isSaved, const UserCardsDeck* deck);

    Sender _sender;
    Action _onLost;
    std::deque<Waiting> _waiting;
    bool _isOldestSent = false;
};

}  // namespace mg::game
