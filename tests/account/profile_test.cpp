/*
 * Checks the player's profile at two depths: the first tests build the models and feed them by
 * hand, and the ProfileServices tests enter the game and let a test server answer. Scripts tell
 * that server what to set, drop, refuse or forget, while Hear puts a message into the service
 * without any request. The results are read from Profile() or from the service. Answers take time
 * to arrive, so steps, waits or awaits stand between a request and its check.
 */
#include "account/account_test.hpp"
#include "account/profile/artifacts_info.hpp"
#include "account/profile/change_nick_network_micro_service.hpp"
#include "account/profile/client_custom_data_micro_service.hpp"
#include "account/profile/money_service.hpp"
#include "account/profile/user_profile_service.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/quest.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::account {
namespace {

using testing::ElementsAre;

const profile::OperationResult kOk{.resultCode = profile::ResultCode::OK};

using ProfileModel = GameTest;

// The first level 4 is only a starting value, 4 to 4 is no rise, and 4 to 6 is a single event that
// carries the new level, even though two levels were gained.
TEST_F(ProfileModel, OnlyARiseAfterTheFirstUpdateIsALevelUp) {
    UserInfo info;
    std::vector<int> levelUps;
    const auto listener = info.OnLevelUp.Subscribe([&](int level) { levelUps.push_back(level); });
    info.Update({.level = 4, .currExperience = 200});
    EXPECT_EQ(info.LastExperience, 200);
    info.Update({.level = 4, .currExperience = 250});
    info.Update({.level = 6, .currExperience = 450});
    EXPECT_THAT(levelUps, ElementsAre(6));
    // LastExperience is what was held before the latest update: 250 once 450 has come. The first
    // update has nothing before it, so there it equals the new value, 200.
    EXPECT_EQ(info.LastExperience, 250);
    EXPECT_EQ(app::Settings().CachedUserLevel.GetValue(), 6);
}

TEST_F(ProfileModel, AFeatureOpensAtItsLevelAndAListThatRepeatsOneIsRefused) {
    using enum GameFeatureType;
    UserProfile user;
    ASSERT_TRUE(user.GameFeatures.Init({{ARENA, 3}, {TRIAL, 4}}));
    user.UserInfo.Update({.level = 3});
    EXPECT_TRUE(user.GameFeatures.IsAvailable(ARENA));
    EXPECT_FALSE(user.GameFeatures.IsAvailable(TRIAL));
    // CLAN is not in the list given to Init, and a feature without a level is open.
    EXPECT_TRUE(user.GameFeatures.IsAvailable(CLAN));

    // The error is announced before the call that logs it. The repeat is refused although its two
    // levels, 3 and 5, differ.
    ExpectError("ARENA twice");
    EXPECT_FALSE(user.GameFeatures.Init({{ARENA, 3}, {ARENA, 5}}));
}

TEST_F(ProfileModel, AnAmplificationRunsOutByTheWallClock) {
    AmplificationUserProperty amplification;
    // The duration is in milliseconds: 60'000 is one minute. After 59 seconds the amplification
    // still runs, and 1.1 seconds later, at 60.1, it is over.
    const protocol::shop::UserAmplificationInfo info{protocol::shop::AmplificationType::WEAK, 60'000};
    amplification.Update(&info);
    Clock::Current().SetUtcNow(Clock::Current().UtcNow() + std::chrono::seconds(59));
    EXPECT_TRUE(amplification.HasActive());
    Wait(1.1);
    EXPECT_FALSE(amplification.HasActive());
}

TEST_F(ProfileModel, TheArtifactListLocksWhatIsNotOwnedAndIsRebuiltByEachInit) {
    auto& list = Spawn(R"(<Use template="profile/artifacts" size="720 720"/>)").Get<ArtifactsInfo>();
    const protocol::quest::ArtifactInfo key{"marrow_key", 3, 1, 2, "Marrow Key"}, tome{"witch_tome", 0, 0, 0, "Tome"};
    list.Init({tome}, {"witch_tome"});
    // Ids are compared with their case, so WITCH_TOME does not unlock witch_tome. Were the entry
    // of the first Init kept, there would be three entries below and an unlocked tome among them.
    list.Init({key, tome}, {"marrow_key", "WITCH_TOME"});
    std::vector<bool> locked;
    for (auto* entry : list.Object().FindAllInChildren<ui::LockItemManager>()) locked.push_back(entry->Locked());
    EXPECT_THAT(locked, ElementsAre(false, true));
    // The key's 1 and 3 are what the texts show as +1 maximum energy and +3% energy recovery.
    Do("wait 0.1\nexpect-fit\nexpect \"~+1 maximum energy\"\nexpect \"~+3% energy recovery\"");
}

class ProfileServices : public AccountTest {
protected:
    static UserProfileService& Service() { return net::Service<UserProfileService>(); }
    // Hands a message straight to the service, so a test decides exactly what arrives and when.
    static void Hear(const profile::UserProfileMessage& message) { Receive<UserProfileService>(message); }
};

TEST_F(ProfileServices, MoneyLevelAndEnergyComeFromTheServerAndFollowItsPushes) {
    Enter();
    const auto shown = [] {
        return std::vector<std::int64_t>{Profile().Silver, Profile().Gold, Profile().Gem, Profile().Energy,
                                         Profile().UserInfo.Level()};
    };
    // The expected amounts are read from the server's own account, so the test does not depend on
    // what a new player is given.
    const server::Player player = OnServer();
    EXPECT_THAT(shown(),
                ElementsAre(player.purse.silver, player.purse.gold, player.purse.gems, player.energy.points, 1));
    EXPECT_FALSE(Profile().IsAppRated);

    // The five values all differ, so two of them mixed up on the way would show.
    Do("server set silver 11\nserver set gold 22\nserver set gems 33\nserver set level 2\nserver set energy 4\nwait "
       "0.1");
    EXPECT_THAT(shown(), ElementsAre(11, 22, 33, 4, 2));
    EXPECT_EQ(MoneyService::GetMoneyType("Gold"), MoneyType::GOLD);
    EXPECT_EQ(MoneyService::GetMoneyType("coins"), MoneyType::SILVER);
}

TEST_F(ProfileServices, EnergyRisesFromTheLatestValueAndStopsAtTheMaximum) {
    Service().ChangeUserEnergy({1, 10, 500, 500});
    // Seven of ten points, the next in 1000 ms and each later one after 2000 ms, so full in 1000 +
    // 2 * 2000 = 5000 ms. Points come at 1, 3 and 5 seconds; the looks at 0.9, 1.1, 2.9, 3.2, 5.2
    // and 8.2 seconds see 7, 8, 8, 9, 10 and 10. Had the timer of the first call, 500 ms,
    // survived, the first look would not see 7.
    Service().ChangeUserEnergy({7, 10, 1000, 2000});
    EXPECT_EQ(Profile().Energy.FullEnergyRecoverTimeoutInMillis(), 5000);
    std::vector<int> seen;
    for (const double seconds : {0.9, 0.2, 1.8, 0.3, 2.0, 3.0}) {
        Wait(seconds);
        seen.push_back(Profile().Energy);
    }
    EXPECT_THAT(seen, ElementsAre(7, 8, 8, 9, 10, 10));
    EXPECT_EQ(Profile().Energy.FullEnergyRecoverTimeoutInMillis(), 0);
}

TEST_F(ProfileServices, OneContainerMayBringEnergyAndExperience) {
    // Both notifications travel in one message; a service that stopped after the first would leave
    // the level behind.
    Hear({.userEnergyChangedNotification = profile::UserEnergyChangedNotification{profile::UserEnergy{9, 9, 1, 1}},
          .userExperienceChangedNotification = profile::UserExperienceChangedNotification{profile::UserExperience{5}}});
    EXPECT_EQ(Profile().Energy.Value(), 9);
    EXPECT_EQ(Profile().UserInfo.Level(), 5);
}

TEST_F(ProfileServices, AFailedReviewCheckCountsAsRatedAndARefusedCashRequestHoldsNothingUp) {
    ExpectError("TIMEOUT");
    // Both are arranged before Enter, because entering is what sends these requests. The dropped
    // one ends in the expected TIMEOUT, the refused one is answered with a refusal, and Enter has
    // to come through in spite of both.
    Do("server drop CheckApplicationReviewRequest\nserver refuse UserCashRequest");
    Enter();
    EXPECT_TRUE(Profile().IsAppRated);
    EXPECT_EQ(Profile().Gold.Value(), 0);
}

TEST_F(ProfileServices, OnlyAnAcceptedAvatarIsWornAndARefusedListIsEmpty) {
    Enter();
    Service().SetUserAvatarRequest(2);
    Step(2);
    Service().SetUserAvatarRequest(7);
    Step(2);
    // The request for avatar 7 leaves the earlier 2 in place.
    EXPECT_EQ(Profile().AvatarId.Value(), 2);

    std::vector<bool> empty;
    // Notes one entry for each call, so the test also proves that the callback is heard after a
    // refusal.
    const auto note = [&](const std::vector<profile::UserAvatarInfo>& list) { empty.push_back(list.empty()); };
    Service().UserAvatarsCollectionRequest(note);
    // The wait lets the first answer arrive before the server is told to refuse the next request
    // of the same name.
    Do("wait 0.1\nserver refuse UserAvatarsCollectionRequest");
    Service().UserAvatarsCollectionRequest(note);
    Step(2);
    EXPECT_THAT(empty, ElementsAre(false, true));
}

TEST_F(ProfileServices, ANickChangeRenewsItsTermsAndARefusalKeepsTheNick) {
    // Before entering, no terms are known, and a free change is not offered.
    EXPECT_FALSE(Service().Nick().IsChangeNickForFreeAvailable());
    Enter();
    EXPECT_TRUE(Service().Nick().IsChangeNickForFreeAvailable());
    Service().Nick().ChangeNick("Maud");
    Wait(0.1);
    EXPECT_FALSE(Service().Nick().IsChangeNickForFreeAvailable());
    EXPECT_TRUE(Service().Nick().IsChangeNickForGoldAvailable());

    bool answered = false;
    // Forgetting matters for the await below: the first change has already sent a
    // ChangeNickInfoRequest, which would satisfy it. The drop keeps the server from answering, so
    // that the refusal can be put in by hand.
    Do("server forget\nserver drop ChangeNickRequest");
    Service().Nick().ChangeNick("Other", [&](const profile::ChangeNickResponse* answer) { answered = answer; });
    Hear(protocol::Wrap(profile::ChangeNickResponse{profile::OperationResult{profile::ResultCode::INVALID_NICKNAME}}));
    // A refused change makes the service ask for the terms again, just as a successful one does.
    Do("server await ChangeNickInfoRequest");
    EXPECT_TRUE(answered);
    EXPECT_EQ(Profile().Nickname.Value(), "Maud");
}

TEST_F(ProfileServices, CustomDataIsReadFromTheOwnProfileAndAnUnreadableOneIsReplaced) {
    Enter();
    // The new account had none: the default is saved, and an empty text is no fault to warn of.
    EXPECT_EQ(OnServer().customData, R"({"IsChallengeTutorialComplete":false})");
    EXPECT_FALSE(Logged("Can't deserialize"));

    // The cases run in order on one service. The flag is the value expected afterwards, and
    // isSaved says whether the default is sent back. Garbage in another player's profile changes
    // nothing, so the true of the first case remains. An empty object is readable and gives false
    // without a save, while a wrong type or a blank text is replaced by the saved default.
    const struct {
        const char* document;
        bool isOwn, flag, isSaved;
    } cases[]{
        {R"({"IsChallengeTutorialComplete":true,"other":1})", true, true, false},
        {"garbage", false, true, false},
        {"{}", true, false, false},
        {"[true]", true, false, true},
        {R"({"IsChallengeTutorialComplete":"yes"})", true, false, true},
        {" ", true, false, true},
    };
    for (const auto& [document, isOwn, flag, isSaved] : cases) {
        SCOPED_TRACE(document);
        // Forgets the saves of earlier cases, so that the count below is 0 or 1 for this case
        // alone.
        Do("server forget");
        // The negated bool adds 1 to the id for a profile that is not the player's own, and 0
        // otherwise.
        const profile::UserProfile record{.id = Profile().UserId + !isOwn, .clientCustomData = document};
        Hear(protocol::Wrap(profile::ProfileResponse{kOk, record}));
        Step(2);
        EXPECT_EQ(Service().CustomData().ClientCustomData().IsChallengeTutorialComplete, flag);
        EXPECT_EQ(Heard("ClientCustomData").size(), std::size_t(isSaved));
    }
    EXPECT_TRUE(Logged("Can't deserialize ClientCustomData"));

    // Two changes in a row: after the restart the later one, true, must be what is read back.
    Service().CustomData().ChangeClientCustomData({false});
    Service().CustomData().ChangeClientCustomData({true});
    Do("wait 0.1\nrestart");
    AwaitData();
    EXPECT_TRUE(Service().CustomData().ClientCustomData().IsChallengeTutorialComplete);
}

}  // namespace
}  // namespace mg::account
