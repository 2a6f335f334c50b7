/*
 * Uses the login registered under a rival's nick when there is one, and otherwise works out name
 * and looks from the number alone, so equal arguments give an equal face while the content stays
 * the same.
 */
#include "server/services/made_up_players.hpp"

#include "server/frame/call.hpp"

namespace mg::server {

MadeUpFace MadeUpPlayer(Call& call, PlayerId firstId, int person, int shift) {
    if (person < int(call.content.rivals.size())) {
        const Rival& rival = call.content.rivals[person];
        if (const auto login = call.store.FindLogin(LoginKind::Rival, rival.nick))
            return {.id = login->player, .nick = rival.nick, .avatar = rival.avatar, .frame = rival.frame};
    }
    const int face = person + shift;
    const auto& fronts = call.content.arena.nickFronts;
    const auto& backs = call.content.arena.nickBacks;
    // Distinct for as many players as there are pairs of names.
    const int front = face % int(fronts.size());
    // This equals face plus the finished rounds of fronts: with 4 fronts and 4 backs, face 5 gets
    // front 1 and back 6 % 4 = 2, not face 1's pair again.
    const int back = (face / int(fronts.size()) * (int(fronts.size()) + 1) + front) % int(backs.size());
    const auto& avatars = call.content.account.avatars;
    const auto& frames = call.content.account.frames;
    return {.id = firstId + person,
            .nick = fronts[front] + " " + backs[back],
            .avatar = avatars[face % avatars.size()].id,
            .frame = frames[face / 7 % frames.size()].id};
}

}  // namespace mg::server
