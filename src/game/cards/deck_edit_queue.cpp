/*
 * Keeps the player's deck edits in a queue whose front is the one at the server; its answer or
 * failure takes it off and lets the next one go. Until then an edit can be replayed onto a deck,
 * the one already sent included.
 */
#include "game/cards/deck_edit_queue.hpp"

#include <algorithm>

#include "engine/device/log.hpp"

namespace mg::game {
namespace {

bool AddsHero(const DeckEdit& edit) {
    const auto* add = std::get_if<protocol::cards::AddCardDeckRequest>(&edit);
    return add && add->cardType == CardType::HERO;
}

}  // namespace

bool DeckEditQueue::IsDoubleTap(const DeckEdit& edit) const {
    if (AddsHero(edit)) return std::ranges::any_of(_waiting, AddsHero, &Waiting::edit);
    return !_waiting.empty() && _waiting.back().edit == edit;
}

void DeckEditQueue::Send(DeckEdit edit, OnSaved onSaved) {
    _waiting.push_back({std::move(edit), std::move(onSaved)});
    SendOldest();
}

void DeckEditQueue::Replay(Deck& deck) const {
    for (const Waiting& waiting : _waiting) deck.Apply(waiting.edit);
}

void DeckEditQueue::SendOldest() {
    if (_waiting.empty() || std::exchange(_isOldestSent, true)) return;
    const auto send = [this]<class Request>(const Request& request) {
        _sender.Request(
            request,
            [this](const Request::Response& response) { Finish(protocol::IsOk(response), response.deck.get()); },
            [this] { Finish(false, nullptr); });
    };
    std::visit(send, _waiting.front().edit);
}

void DeckEditQueue::Finish(bool isSaved, const UserCardsDeck* deck) {
    // Moved out before the pop destroys its entry. The flag is cleared before the callback runs,
    // so a Send made inside it starts the next request, and the SendOldest below then does
    // nothing.
    const OnSaved onSaved = std::move(_waiting.front().onSaved);
    _waiting.pop_front();
    _isOldestSent = false;
    Guarded([&] { isSaved ? onSaved(deck) : _onLost(); });
    SendOldest();
}

}  // namespace mg::game
