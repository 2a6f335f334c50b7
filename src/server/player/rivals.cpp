/*
 * Gives each rival of the content a player record and a login, all in one transaction, and passes
 * over those that the store already has, so it can run again on the same store.
 */
#include "server/player/rivals.hpp"

#include "server/catalogue/content.hpp"
#include "server/player/account.hpp"
#include "server/store/store.hpp"

namespace mg::server {

void SeedRivals(Store& store, const Content& content, Time now) {
    auto transaction = store.Begin();
    for (const Rival& rival : content.rivals) {
        // The nick alone decides. New figures in the content do not reach a rival already stored,
        // and a changed nick makes a second record.
        if (store.FindLogin(LoginKind::Rival, rival.nick)) continue;
        Player player = NewPlayer(content, now);
        player.nick = rival.nick;
        player.experience = rival.experience;
        player.avatars = {.worn = rival.avatar, .owned = {rival.avatar}};
        player.frames = {.worn = rival.frame, .owned = {rival.frame}};
        player.cardBacks = {.worn = rival.cardBack, .owned = {rival.cardBack}};
        // Losses are what is left: 50 played and 30 won make 20 lost.
        player.scores["ARENA"] = {
            .played = rival.arenaPlayed, .won = rival.arenaWon, .lost = rival.arenaPlayed - rival.arenaWon};
        // The login only marks the record as a rival's: no name and password lead to it.
        store.SaveLogin(LoginKind::Rival, rival.nick, {.player = store.Add(player)});
    }
    transaction.Commit();
}

}  // namespace mg::server
