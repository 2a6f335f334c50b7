/*
 * Holds one copy of the player for the whole call, which handlers change in place, and compares it
 * with two snapshots: one tells whether to save, the other whether the announcers must run before
 * the next letter.
 */
#include "server/frame/call.hpp"

#include "server/frame/routes.hpp"
#include "server/player/account.hpp"

namespace mg::server {

Player& Call::Me() {
    if (!_player) {
        _player = store.FindPlayer(session.player);
        if (!_player) throw Refusal::NotLoggedIn();
        // The client counts energy up by itself, so this is no news to it.
        GrowEnergy(*_player, content, now);
        // Taken after the energy has grown, so that growth alone is neither announced nor saved.
        _asLoaded = _asAnnounced = *_player;
    }
    return *_player;
}

Player Call::Somebody(PlayerId id) {
    if (id == 0 || id == session.player) return Me();
    if (auto player = store.FindPlayer(id)) return *std::move(player);
    throw Refusal({"USER_NOT_FOUND"}, "There is no such player.");
}

std::string Call::Translate(std::string_view text) {
    return Words()(text);
}

Wording Call::Words() {
    return {content.translations, session.player ? Me().locale : ""};
}

void Call::Post(Letter letter) {
    AnnounceChanges();
    _letters.push_back(std::move(letter));
}

std::vector<Letter> Call::Finish() {
    AnnounceChanges();
    if (_player && *_player != _asLoaded) store.Save(*_player);
    return std::move(_letters);
}

void Call::AnnounceChanges() {
    if (!_player || *_player == _asAnnounced) return;
    // The snapshot moves on before the announcers run: a Post from one of them comes back here
    // and, unless it changed the player again, stops at the comparison above.
    const Player before = std::exchange(_asAnnounced, *_player);
    for (const Routes::Announcer announce : routes.announcers) announce(*this, before);
}

}  // namespace mg::server
