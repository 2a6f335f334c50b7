/*
 * Checks the text commands that play the game, and the automatic player built on them. The Driving
 * tests spawn small scenes from markup, or show a gallery page, and look at what a command does,
 * prints or throws. The RestlessPlayer tests begin at the boot scene, bring the game into a
 * certain state with server commands, and then let the player act by itself. Failures surface as
 * drive::Failure, whose message has to name the reason.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>

#include "drive/battle_player.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/preferences.hpp"
#include "engine/render/display.hpp"
#include "engine/sdk/sdks.hpp"
#include "support/game_test.hpp"

namespace mg {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Driving : public GameTest {};

class RestlessPlayer : public GameTest {
protected:
    RestlessPlayer() : GameTest("BootScene") {}
};

TEST_F(Driving, WhatAPlayerCouldNotDoFailsAndSaysWhy) {
    // Lid comes after Under, is larger and shares its centre, so it takes the press meant for
    // Under, yet has no Button to answer one itself. Away lies far off to the right. Faded is
    // inside the screen, but a group alpha of 0 counts as not being there.
    Spawn(R"(<Object anchor="fill">
        <Image name="Under" size="100"><Button/></Image>
        <Image name="Lid" size="200"/>
        <Image name="Locked" pos="300 0" size="100"><Button interactable="false"/></Image>
        <Image name="Away" pos="3000 0" size="100"><Button/></Image>
        <Image name="Faded" pos="500 0" size="100"><Button/><Group alpha="0"/></Image>
        <Text name="Title" text="Hello" size="300 60" pos="0 300"/>
      </Object>)");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"tap Under", "covered"},           {"tap Lid", "does not answer"},
        {"tap Locked", "disabled"},         {"tap Away", "not on the screen"},
        {"tap Faded", "not on the screen"}, {"expect Title Hell", R"(shows "Hello")"},
        {"await Nothing", "in vain"},       {"type abc", "no text field"},
        {"wait soon", "not a number"},      {"wait 1 2", "too many"},
        {"tapp Under", "unknown command"},
    };
    for (const auto& [command, why] : cases) {
        EXPECT_THAT([&] { Do(command); }, ThrowsMessage<drive::Failure>(HasSubstr(why))) << command;
    }
    // A tap given by coordinates names no object, so there is nothing to be covered or missing,
    // and even a point outside the screen goes through.
    EXPECT_NO_THROW(Do("tap -5 9000"));
}

TEST_F(Driving, APathSkipsLevelsAndPicksByNumberOrText) {
    Spawn(R"x(<Object anchor="fill">
        <Text name="Result" size="300 60" pos="0 300"/>
        <HorizontalLayout name="List">
          <Use template="gallery/button" name="Row" text="First one" onClick="Result.SetText(1)"/>
          <Use template="gallery/button" name="Row" text="Second one" onClick="Result.SetText(2)"/>
        </HorizontalLayout>
      </Object>)x");
    // Indices count from zero: Row[1] is the second row, whose click writes 2. The tilde picks by
    // the text shown, and the quotes hold a path with a space together.
    Do(R"(wait 0.1
          tap List/Row[1]
          expect Result 2
          tap "List/~First one"
          expect Result 1)");
    EXPECT_THAT(Do("tree Row[1]"), testing::StartsWith("Row 640,328 165x64 [tap]\n  Label"));
}

TEST_F(Driving, OnlyAnnouncedErrorsPassAndThoseMustCome) {
    // An announcement matches a part of the message: "disk full" is found within "The disk full of
    // cards". Until such an error is logged the announcement itself counts as a failure.
    Do("expect-error disk full");
    EXPECT_THROW(driver.Log().CheckAnnouncedCame(), drive::Failure);
    LogError("The disk full of cards");
    EXPECT_NO_THROW(driver.Log().CheckNoSurprise());
    LogError("Something else");
    EXPECT_THROW(driver.Log().CheckNoSurprise(), drive::Failure);
}

TEST_F(Driving, ARestartKeepsTheDataAndNothingElse) {
    Preferences::Current().SetInt("volume", 7);
    Spawn(R"(<Object><Image name="Leftover" size="10"/></Object>)");
    World::Current().Quit();
    // Once the world has quit, even a plain wait fails until a restart builds a new one.
    EXPECT_THROW(Do("wait 1"), drive::Failure);
    Do("restart\nexpect-gone Leftover");
    EXPECT_EQ(Preferences::Current().GetInt("volume"), 7);
}

TEST_F(Driving, TheGalleryIsDrawnInAFewCallsAndIsStillAtRest) {
    Do("show gallery/engine\nswipe List 0 37\ntap Play\nwait 3");
    Display& display = *Display::Current();
    // Takes in what the swipe and the tap have changed. The second Compose, five steps later, then
    // returns false only if nothing has moved in between.
    display.Compose();
    EXPECT_LE(display.DrawCalls(), 20);
    Step(5);
    EXPECT_FALSE(display.Compose());
    // No timer may be due soon either, or a page at rest would still wake the game.
    EXPECT_GT(World::Current().RealSecondsUntilDue(), 1);
}

// Each start of the game has a clock of its own, which must not give the player the time over again.
TEST_F(RestlessPlayer, PlaysTheGivenTimeOverAllTheStartsOfTheGame) {
    Do("server skip-intro");
    const Clock::UtcTime before = Clock::Current().UtcNow();
    const std::string said = Do("chaos 3 0.5");
    int starts = 0;
    int recovery = 0;
    // The starred fields are read but neither stored nor counted, so a full match returns 2, not
    // 4.
    ASSERT_EQ(std::sscanf(said.c_str(), "%*d actions, %*d faults, %d starts; the lobby after %d s", &starts, &recovery),
              2)
        << said;
    ASSERT_GT(starts, 0) << "the seed no longer makes the game quit";
    const double played = std::chrono::duration<double>(Clock::Current().UtcNow() - before).count();
    EXPECT_GE(played, 30);
    // The last action may be a wait of up to three seconds.
    EXPECT_LT(played, 30 + recovery + 4) << said;
}

// Led through a battle, the player moves only where a press reaches the board; the mail that the feedback makes ready
// covers it all, and is closed first, as a person would.
TEST_F(RestlessPlayer, MovesWhereLedOnlyWhereAPressReachesTheBoard) {
    Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby\n"
       "server battle seed=5 level=3 mine=Knight,Golem,Gunslinger,Bonebow,Bulwark,Cinder,Unveil "
       "theirs=Knight,Golem,Ronin,Capling\n"
       "await-window Battle");
    drive::BattlePlayer player(driver, 1);
    // The composed mail appears as SandboxShare on top of the battle and stays until its Ok is
    // tapped.
    Sdks::Current().share->ComposeMail({.to = "feedback@example.com", .subject = "Feedback"}, "Send with");
    Do("await SandboxShare");
    // Long enough for the human's turn to come whoever begins.
    for (int i = 0; i < 40; ++i) {
        // Forty tries, a quarter of a second apart, cover ten seconds of the battle.
        ASSERT_FALSE(player.MoveWhereLed()) << "a move was begun under the mail, after " << i * 0.25 << " s";
        Wait(0.25);
    }
    Do("tap SandboxShare/Ok\nawait-gone SandboxShare");
    // Tried once, straight after the mail is gone: the turn had already come, and the cover alone
    // held the move back.
    EXPECT_TRUE(player.MoveWhereLed()) << "no move was begun on the open board";
}

// The unit that a bought offer's experience goes to must be chosen, as there is no other way out of its window.
TEST_F(RestlessPlayer, FindsTheLobbyPastAWindowThatMustBeAnswered) {
    // The restart brings the offer's window up again, and buying leads to ChooseUnit, which is
    // open when find-lobby begins. The request awaited at the end shows that a unit was really
    // chosen on the way to the lobby.
    Do("server skip-intro\nserver offers on progress-offer\nawait-window AcceptAgreement\ntap Accept\n"
       "await-window AdventureProgressOffer\nserver pass 8\nrestart\nawait-window AdventureProgressOffer\n"
       "tap AdventureProgressOfferWindow/Buy\nawait SandboxStore/Buy\ntap SandboxStore/Buy\nawait-window ChooseUnit\n"
       "find-lobby\nserver await AdvProgressOfferTakeRequest");
}

}  // namespace
}  // namespace mg
