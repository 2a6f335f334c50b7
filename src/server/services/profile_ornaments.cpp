// The profile service's avatars, frames and card backs.
#include <algorithm>

#include "protocol/account/profile.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::profile;

// Fills in the player and the content's account terms for the longer Owns, so that the requests
// below need only a wardrobe and an ornament.
bool Owns(Call& call, const Wardrobe& wardrobe, const Ornament& ornament) {
    return Owns(call.Me(), call.content.account, wardrobe, ornament);
}

// In the language that the player last chose.
std::string HowToEarn(Call& call, const Ornament& ornament) {
    // Ornaments of level 1 or below have nothing to earn, so their text is empty.
    return ornament.level > 1 ? call.content.account.HowToEarn(call.Me().locale, ornament.level) : "";
}

// Buys it first, if it is for sale and not owned.
int Wear(Call& call, Wardrobe& wardrobe, const std::vector<Ornament>& all, int id, ResultCode notOwned) {
    // Shared by avatars, frames and card backs. The wardrobe and the list must be of the same
    // kind, since only the id ties them together. The caller's code is used both for an unknown id
    // and for an ornament that is neither owned nor for sale.
    const auto ornament = std::ranges::find(all, id, &Ornament::id);
    if (ornament == all.end()) throw Refusal(notOwned, "There is no such thing.");
    if (!Owns(call, wardrobe, *ornament)) {
        // No price in either currency means that it is not for sale and can only be earned.
        if (!ornament->gold && !ornament->silver) throw Refusal(notOwned, "That has not been earned yet.");
        Purse& purse = call.Me().purse;
        if (!Spend(purse.gold, ornament->gold) || !Spend(purse.silver, ornament->silver))
            throw Refusal(ResultCode::SELECT_AVATAR_FAILED, "There is not enough money.");
        // Recorded only after the price is paid. Wearing it again later finds it owned and skips
        // the purchase.
        wardrobe.owned.insert(id);
    }
    // Assigns and returns the id at once, so the answer names what is now worn.
    return wardrobe.worn = id;
}

UserAvatarsCollectionResponse Avatars(Call& call, const UserAvatarsCollectionRequest&) {
    UserAvatarsCollectionResponse answer;
    for (const Ornament& avatar : call.content.account.avatars) {
        // Prices are listed for avatars only; the records of frames and card backs below have no
        // place for them.
        answer.avatars.push_back(UserAvatarInfo{avatar.id, avatar.gold, avatar.silver,
                                                Owns(call, call.Me().avatars, avatar), HowToEarn(call, avatar)});
    }
    return answer;
}

UserAvatarFramesCollectionResponse Frames(Call& call, const UserAvatarFramesCollectionRequest&) {
    UserAvatarFramesCollectionResponse answer;
    for (const Ornament& frame : call.content.account.frames)
        answer.avatarFrames.push_back(
            UserAvatarFrameInfo{frame.id, Owns(call, call.Me().frames, frame), HowToEarn(call, frame)});
    // The answer keeps the catalogue's order and includes ornaments that are not owned, each
    // marked as such.
    return answer;
}

UserCardsBackCollectionResponse CardBacks(Call& call, const UserCardsBackCollectionRequest&) {
    UserCardsBackCollectionResponse answer;
    for (const Ornament& back : call.content.account.cardBacks)
        answer.cardBacks.push_back(
            UserCardsBackInfo{back.id, Owns(call, call.Me().cardBacks, back), HowToEarn(call, back)});
    return answer;
}

SetUserAvatarResponse SetAvatar(Call& call, const SetUserAvatarRequest& request) {
    return {.avatarId = Wear(call, call.Me().avatars, call.content.account.avatars, request.avatarId,
                             ResultCode::AVATAR_NOT_IN_COLLECTION)};
}

SetUserAvatarFrameResponse SetFrame(Call& call, const SetUserAvatarFrameRequest& request) {
    return {.avatarFrameId = Wear(call, call.Me().frames, call.content.account.frames, request.avatarFrameId,
                                  ResultCode::AVATAR_NOT_IN_COLLECTION)};
}

// Goes the same way as the other two, but refuses with the card backs' own code.
SetUserCardsBackResponse SetCardBack(Call& call, const SetUserCardsBackRequest& request) {
    return {.cardBackId = Wear(call, call.Me().cardBacks, call.content.account.cardBacks, request.cardBackId,
                               ResultCode::CARD_BACK_NOT_IN_COLLECTION)};
}

}  // namespace

// Adds to the profile service: AddProfileService calls this after its Serve, and no service is
// named here.
void AddOrnamentRequests(Routes& routes) {
    routes.Add(Avatars);
    routes.Add(Frames);
    routes.Add(CardBacks);
    routes.Add(SetAvatar);
    routes.Add(SetFrame);
    routes.Add(SetCardBack);
}

}  // namespace mg::server
