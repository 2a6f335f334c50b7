// Who the player is: nick, settings, energy, level and battle record.
#include <algorithm>

#include "protocol/account/profile.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::profile;

// A whole day in minutes, 1440, either way from zero.
constexpr int kFarthestTimeZoneMinutes = 24 * 60;
constexpr std::size_t kLongestLocale = 16;
// 16 << 10 is 16384 bytes.
constexpr std::size_t kLongestCustomData = 16 << 10;
constexpr int kBestRating = 5;

// The maximum and the interval are worked out afresh from the player and the content, not stored.
// The current timeout runs to one interval after energy.since, while increaseTimeout is the full
// interval.
UserEnergy EnergyOf(const Player& player, const Call& call) {
    const EnergyTerms terms = EnergyTermsOf(player, call.content);
    return {.currEnergy = player.energy.points,
            .maxEnergy = terms.max,
            .currIncreaseTimeout = TimeUntil(player.energy.since + terms.interval, call.now).count(),
            .increaseTimeout = terms.interval.count()};
}

// At the top level both limits are the same.
UserExperience ExperienceOf(const Player& player, const AccountTerms& terms) {
    // Levels count from 1 and the list from 0, so levels[level - 1] is where this level starts and
    // levels[level] where the next one does. With three levels, level 2 gives levels[1] and
    // levels[2]; level 3 is capped at index 2 and gives levels[2] twice. The list must not be
    // empty, or size() - 1 would wrap around.
    const int level = terms.LevelAt(player.experience);
    return {.level = level,
            .currExperience = player.experience,
            .nextLevelExperience = terms.levels[std::min<std::size_t>(level, terms.levels.size() - 1)],
            .currLevelExperience = terms.levels[level - 1]};
}

ProfileResponse GetProfile(Call& call, const ProfileRequest& request) {
    const Player player = call.Somebody(request.userId);
    // Whether the profile is the caller's own decides two fields: only the own one is shown as
    // online, and only the own one carries the client's custom data. For others that text is left
    // empty.
    const bool isOwn = player.id == call.session.player;
    return {.profile = UserProfile{.id = player.id,
                                   .nick = player.nick,
                                   .lastLoginDate = UnixMillis(player.lastLoginAt),
                                   .registrationDate = UnixMillis(player.registeredAt),
                                   .timeZoneOffset = player.timeZoneMinutes,
                                   .isOnline = isOwn,
                                   .avatarId = player.avatars.worn,
                                   .cardBackId = player.cardBacks.worn,
                                   .loginDaysInRow = player.loginDaysInRow,
                                   .avatarFrameId = player.frames.worn,
                                   .clientCustomData = isOwn ? player.customData : ""}};
}

ChangeLocaleResponse ChangeLocale(Call& call, const ChangeLocaleRequest& request) {
    // The length is counted in bytes, and exactly 16 still passes.
    if (request.locale.size() > kLongestLocale) throw Refusal(ResultCode::LOCALE_CHANGE_FAILED, "That is no language.");
    call.Me().locale = request.locale;
    return {};
}

ChangeTimeZoneResponse ChangeTimeZone(Call& call, const ChangeTimeZoneRequest& request) {
    // Both ends are allowed: 1440 and -1440 pass, 1441 is refused.
    if (request.timeZoneOffset < -kFarthestTimeZoneMinutes || request.timeZoneOffset > kFarthestTimeZoneMinutes)
        throw Refusal(ResultCode::TIMEZONE_CHANGE_FAILED, "There is no such time zone.");
    call.Me().timeZoneMinutes = request.timeZoneOffset;
    return {};
}

// This server notifies no devices, so it has no reason to keep the token.
SetPushNotificationTokenResponse TakePushToken(Call&, const SetPushNotificationTokenRequest&) {
    return {};
}

ChangeClientCustomDataResponse ChangeCustomData(Call& call, const ChangeClientCustomDataRequest& request) {
    // Checked before anything is stored, so text that is too long leaves the old data in place.
    if (request.clientCustomData.size() > kLongestCustomData)
        throw Refusal(ResultCode::PROFILE_UPDATE_FAILED, "That is too long to keep.");
    call.Me().customData = request.clientCustomData;
    return {};
}

ChangeNickInfoResponse NickTerms(Call& call, const ChangeNickInfoRequest&) {
    // The cost is reported even while a change is free; the timeout tells the client which of the
    // two applies.
    return {.timeoutUntilFreeChanging = TimeUntil(call.Me().nickFreeAt, call.now).count(),
            .changingCost = call.content.account.nickGold};
}

// One text for each fault that WhyNot can pick. They are in English here, and ChangeNick
// translates the chosen one.
constexpr NameRefusals kNickRefusals{
    .tooShort = "That nick is too short.",
    .tooLong = "That nick is too long.",
    .notShown = "That nick has characters that the game cannot show.",
    .blank = "That nick shows nothing: it needs a letter, a number or a sign.",
};

// Every answer, a refusal too, names the nick that holds now.
ChangeNickResponse ChangeNick(Call& call, const ChangeNickRequest& request) {
    Player& player = call.Me();
    // Builds a refusal as an answer instead of throwing it, because a thrown one could not carry
    // the nick. The player's nick is replaced only at the very end, so every refusal names the old
    // one.
    const auto refused = [&](ResultCode code, const char* why) {
        return Refused(Refusal(code, call.Translate(why)), ChangeNickResponse{.nick = player.nick});
    };
    // What follows uses the nick that JudgeNick hands back, not the text of the request.
    const auto [nick, fault] = JudgeNick(request.nick);
    if (const char* why = WhyNot(fault, kNickRefusals)) return refused(ResultCode::INVALID_NICKNAME, why);
    // Choosing the nick one already has succeeds, costs nothing and does not use up the free
    // change.
    if (nick == player.nick) return {.nick = player.nick};

    // A free change starts a new interval. A paid one leaves nickFreeAt alone: with two days to
    // wait, paying now still leaves the free change two days away. Gold is touched only when the
    // time has not come.
    if (call.now >= player.nickFreeAt) {
        player.nickFreeAt = call.now + call.content.account.nickInterval;
    } else if (!Spend(player.purse.gold, call.content.account.nickGold)) {
        return refused(ResultCode::NOT_ENOUGH_CASH_WHILE_CHAGE_NICK, "There is not enough gold.");
    }
    player.nick = nick;
    return {.nick = player.nick};
}

UserEnergyResponse GetEnergy(Call& call, const UserEnergyRequest&) {
    return {.energy = EnergyOf(call.Me(), call)};
}

UserExperienceResponse GetExperience(Call& call, const UserExperienceRequest& request) {
    // Works for other players too, unlike GetEnergy, which knows only the caller.
    return {.exp = ExperienceOf(call.Somebody(request.userId), call.content.account)};
}

FeatureAccessLevelsResponse FeatureLevels(Call& call, const FeatureAccessLevelsRequest&) {
    FeatureAccessLevelsResponse answer;
    for (const auto& [feature, level] : call.content.account.featureLevels)
        answer.featureLevels.push_back(GameFeatureEntry{.type = feature, .level = level});
    return answer;
}

// A stored rating is the mark that a review was given. Both review requests ask here first, so the
// check and the adding cannot disagree.
void RequireNoReview(Call& call) {
    if (call.Me().rating) throw Refusal(ResultCode::APPLICATION_REVIEW_ALREADY_ADDED, "The game has been rated.");
}

CheckApplicationReviewResponse CheckReview(Call& call, const CheckApplicationReviewRequest&) {
    RequireNoReview(call);
    return {};
}

AddApplicationReviewResponse AddReview(Call& call, const AddApplicationReviewRequest& request) {
    RequireNoReview(call);
    // Clamped, not refused: 0 becomes 1 and 9 becomes 5. As the result is at least 1,
    // RequireNoReview finds it set from then on.
    call.Me().rating = std::clamp(request.rating, 1, kBestRating);
    return {};
}

UserGameStatisticResponse Statistics(Call& call, const UserGameStatisticRequest& request) {
    // A copy that can be changed, since the subscript below may add an empty arena score for a
    // player without one. That entry stays out of the stored player and adds nothing to the sums.
    Player player = call.Somebody(request.userId);
    const Score arena = player.scores["ARENA"];
    UserGameStatisticResponse answer{.arenaPlayed = arena.played, .arenaWins = arena.won, .arenaLooses = arena.lost};
    // The totals run over every game type, the arena included, so the arena's figures are part of
    // them and not to be added again.
    for (const auto& [gameType, score] : player.scores) {
        answer.totalPlayed += score.played;
        answer.totalWins += score.won;
        answer.totalLooses += score.lost;
    }
    return answer;
}

// Runs on the player as it was and as it is now. Energy is also announced when only its maximum or
// interval differs, because those are derived from the player and can move while the points stand
// still.
void Announce(Call& call, const Player& before) {
    const Player& player = call.Me();
    const AccountTerms& terms = call.content.account;
    const auto energyTerms = [&](const Player& whose) { return EnergyTermsOf(whose, call.content); };
    if (player.energy != before.energy || energyTerms(player).max != energyTerms(before).max ||
        energyTerms(player).interval != energyTerms(before).interval)
        call.Send(UserEnergyChangedNotification{.energy = EnergyOf(player, call)});
    if (player.experience != before.experience)
        call.Send(UserExperienceChangedNotification{.exp = ExperienceOf(player, terms)});
}

}  // namespace

void AddProfileService(Routes& routes) {
    routes.Serve<UserProfileMessage>("profile");
    routes.Add(GetProfile);
    routes.Add(ChangeLocale);
    routes.Add(ChangeTimeZone);
    routes.Add(TakePushToken);
    routes.Add(ChangeCustomData);
    routes.Add(NickTerms);
    routes.Add(ChangeNick);
    routes.Add(GetEnergy);
    routes.Add(GetExperience);
    routes.Add(FeatureLevels);
    routes.Add(CheckReview);
    routes.Add(AddReview);
    routes.Add(Statistics);
    // Without this the requests would still work, but changes of energy and experience would no
    // longer be pushed.
    routes.announcers.push_back(Announce);
    AddOrnamentRequests(routes);
    AddAccountLinkRequests(routes);
}

}  // namespace mg::server
