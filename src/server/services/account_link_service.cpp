// The profile service's links to sign-in platforms. A linked platform account logs in to the account that holds it;
// moving one from another account is confirmed with a token, and then this device's guest login moves with it.
#include <fmt/format.h>

#include <algorithm>

#include "protocol/account/profile.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/services.hpp"
#include "server/store/secrets.hpp"

namespace mg::server {
namespace {

using namespace protocol::profile;
using namespace std::chrono_literals;

constexpr int kLongestAccountId = 128;
constexpr int kLongestNickname = 64;

// The names that the client's platform sign-in logs in with.
std::string PlatformLogin(AccountLinkPlatform platform, std::string_view accountId) {
    // An id that CleanName turns down is refused here, before any login is looked up or saved. The
    // prefix keeps platforms apart: the id 123 becomes gp:123 on one and fb:123 on another, which
    // are two different logins.
    const auto id = CleanName(accountId, 1, kLongestAccountId);
    if (!id) throw Refusal(ResultCode::CHECK_ACCOUNT_TOKEN_FAILED, "The platform named no account.");
    switch (platform) {
    case AccountLinkPlatform::FACEBOOK: return "fb:" + *id;
    case AccountLinkPlatform::GOOGLE_PLAY: return "gp:" + *id;
    case AccountLinkPlatform::APPLE: return "agc:" + *id;
    }
    // Reached when the request carries a number that is none of the named platforms.
    throw Refusal(ResultCode::CHECK_ACCOUNT_TOKEN_FAILED, "There is no such platform.");
}

// The sign-in is a sandbox with nobody to ask about its tokens, so any token will do.
void RequireProof(std::string_view token) {
    if (token.empty()) throw Refusal(ResultCode::CHECK_ACCOUNT_TOKEN_FAILED, "The platform's sign-in gave no proof.");
}

// Ties the token to one platform and one account id. ConfirmLink has to rebuild the same name from
// its request, so a token sent with another account id finds no offer.
std::string OfferName(AccountLinkPlatform platform, std::string_view accountId, std::string_view token) {
    return secrets::Fingerprint(fmt::format("{}|{}|{}", int(platform), accountId, token));
}

// Gives links.end() if the platform isn't linked. The iterator points into the player's own list,
// so it must be used before that list changes.
auto FindLink(Player& player, AccountLinkPlatform platform) {
    return std::ranges::find(player.links, int(platform), &PlatformLink::platform);
}

// For a test that needs the platform account to belong to somebody else already.
PlayerId GiveToNewAccount(Call& call, AccountLinkPlatform platform, const std::string& accountId,
                          const std::string& login, const std::string& nickname) {
    // The steps depend on each other: the link goes into the player before Add stores it, and the
    // login can be saved once Add has given the id.
    Player holder = NewPlayer(call.content, call.now);
    holder.nick = call.switches.platformAccountHolder;
    holder.registeredAt = call.now - std::chrono::days(40);
    holder.lastLoginAt = call.now - std::chrono::days(3);
    const std::vector<int>& levels = call.content.account.levels;
    // Takes the fifth entry of the level table, or the last if the table is shorter: with three
    // entries it is the one at index 2. The table must have at least one entry.
    holder.experience = levels[std::min<std::size_t>(4, levels.size() - 1)];
    holder.links.push_back({int(platform), accountId, nickname, holder.registeredAt});
    const PlayerId id = call.store.Add(holder);
    call.store.SaveLogin(LoginKind::Platform, login, {id});
    return id;
}

PlatformAccountLinkRespose Links(Call& call, const PlatformAccountLinkRequest&) {
    PlatformAccountLinkRespose answer;
    for (const PlatformLink& link : call.Me().links) {
        answer.accountLinks.push_back(PlatformAccountLinkInfo{.platform = AccountLinkPlatform(link.platform),
                                                              .accountNickname = link.nickname,
                                                              .linkDate = UnixMillis(link.linkedAt)});
    }
    return answer;
}

// Ends in one of three ways: a refusal, an offer to be confirmed if somebody else holds the
// platform account, or the link itself. Linking the same platform account again is allowed and
// renews the nickname.
CreatePlatformAccountLinkResponse CreateLink(Call& call, const CreatePlatformAccountLinkRequest& request) {
    const std::string login = PlatformLogin(request.platform, request.platformAccountId);
    RequireProof(request.platformToken);
    const std::string nickname =
        CleanName(request.platformAccountNickname, 0, kLongestNickname).value_or(request.platformAccountId);
    Player& me = call.Me();
    const auto held = FindLink(me, request.platform);
    // An account holds at most one link per platform, so a different platform account is refused
    // until ResetLink has removed the first.
    if (held != me.links.end() && held->accountId != request.platformAccountId)
        throw Refusal(ResultCode::ACCOUNT_ALREADY_LINKED, "This account is linked to another one of that platform.");

    std::optional<PlayerId> holder;
    if (const auto known = call.store.FindLogin(LoginKind::Platform, login)) holder = known->player;
    // The switch matters only while nobody holds the platform account; a real holder is kept.
    if (!holder && !call.switches.platformAccountHolder.empty())
        holder = GiveToNewAccount(call, request.platform, request.platformAccountId, login, nickname);

    if (holder && *holder != me.id) {
        const std::string token = secrets::NewToken();
        // Older offers go first, so a player has one open offer and asking again makes the earlier
        // token useless. After the save this would remove the new offer as well.
        call.store.RemoveLogins(LoginKind::LinkOffer, me.id);
        call.store.SaveLogin(LoginKind::LinkOffer, OfferName(request.platform, request.platformAccountId, token),
                             {me.id});
        CreatePlatformAccountLinkResponse answer{.linkedUserId = *holder, .linkToken = token};
        // Returned and not thrown, because the client needs the holder's id and the token along
        // with this code.
        answer.result = OperationResult{.resultCode = ResultCode::NEED_CONFIRM_ACCOUNT_LINK,
                                        .resultMsg = call.Translate("Another account holds that platform account.")};
        return answer;
    }
    // Reached if nobody holds the platform account or this player already does.
    call.store.SaveLogin(LoginKind::Platform, login, {me.id});
    if (held == me.links.end()) {
        me.links.push_back({int(request.platform), request.platformAccountId, nickname, call.now});
    } else {
        held->nickname = nickname;
    }
    return {};
}

// The player leaves this account for the one that holds the platform account, so the next login must find that one.
ConfirmPlatformAccountLinkResponse ConfirmLink(Call& call, const ConfirmPlatformAccountLinkRequest& request) {
    const std::string login = PlatformLogin(request.platform, request.platformAccountId);
    const PlayerId me = call.Me().id;
    const auto offer =
        call.store.FindLogin(LoginKind::LinkOffer, OfferName(request.platform, request.platformAccountId,
                                                             request.linkToken));
    // The offer must have been made to this very player; somebody else's token is treated like an
    // unknown one.
    if (!offer || offer->player != me)
        throw Refusal(ResultCode::CHECK_ACCOUNT_TOKEN_FAILED, "That link has run out. Please link again.");
    // The holder is looked up afresh, since the link may have been reset after the offer was made.
    const auto holder = call.store.FindLogin(LoginKind::Platform, login);
    if (!holder) throw Refusal(ResultCode::LINKING_ACCOUNT_NOT_FOUND, "That account is no longer linked anywhere.");

    // The offer is used up here, after the checks, so a refusal above leaves it standing.
    call.store.RemoveLogins(LoginKind::LinkOffer, me);
    // The platform account already leads to this player, so nothing moves and no new login is
    // asked for.
    if (holder->player == me) return {};
    call.store.MoveLogins(LoginKind::Guest, me, holder->player);
    // Ending the sessions forces a new login, and by then the guest login already leads to the
    // holder.
    call.store.RemoveLogins(LoginKind::Session, me);
    ConfirmPlatformAccountLinkResponse answer;
    answer.result = OperationResult{.resultCode = ResultCode::NEED_RELOGIN_AFTER_CHANGE_ACCOUNT_LINK};
    return answer;
}

ResetPlatformAccountLinkResponse ResetLink(Call& call, const ResetPlatformAccountLinkRequest& request) {
    Player& me = call.Me();
    const auto link = FindLink(me, request.platform);
    if (link == me.links.end()) throw Refusal(ResultCode::LINKING_ACCOUNT_NOT_FOUND, "That platform is not linked.");
    // The login is removed before the link is erased, because its name is built from the link's
    // account id.
    call.store.RemoveLogin(LoginKind::Platform, PlatformLogin(request.platform, link->accountId));
    me.links.erase(link);
    return {};
}

}  // namespace

void AddAccountLinkRequests(Routes& routes) {
    routes.Add(Links);
    routes.Add(CreateLink);
    routes.Add(ConfirmLink);
    routes.Add(ResetLink);
}

}  // namespace mg::server
