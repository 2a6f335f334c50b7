/*
 * Checks the three ways a trigger can send its tutorial command: on waking, on being enabled, and
 * by a direct call. A listening controller, registered before any trigger is spawned, records the
 * commands in order, so each step is judged by what it adds to the list.
 */
#include "ui/windows/tutorial_command_trigger.hpp"

#include <gmock/gmock.h>

#include "engine/scene/scene_object.hpp"
#include "support/game_test.hpp"
#include "support/listening_tutorial.hpp"

namespace mg::ui {
namespace {

using enum TutorialCommandType;

class TutorialTrigger : public GameTest {};

TEST_F(TutorialTrigger, FiresWhenItWakesWhenItIsEnabledOrWhenAskedAsItsFieldsSay) {
    const ListeningTutorial& tutorial = ListeningTutorial::Register();
    SceneObject& both = Spawn(R"(<Object><TutorialCommandTrigger tutorialType="Deck" commandToActivate="DeckPressChange"
        triggerWhenAwake="true" triggerWhenEnabled="true"/></Object>)");
    SceneObject& asked = Spawn(R"(<Object><TutorialCommandTrigger tutorialType="Adventure"
        commandToActivate="EnterAdventureZone"/></Object>)");
    // One spawn gives two entries, as the first object both wakes and becomes enabled. The second
    // object has neither flag set and stays silent.
    EXPECT_THAT(tutorial.triggered, testing::ElementsAre(DeckPressChange, DeckPressChange));

    both.SetActive(false);
    both.SetActive(true);
    asked.SetActive(false);
    asked.SetActive(true);
    // Switching off and on again adds one more entry for the first object, since waking happens
    // once. The second fires here, on request.
    asked.Get<TutorialCommandTrigger>().Triggered();
    EXPECT_THAT(tutorial.triggered,
                testing::ElementsAre(DeckPressChange, DeckPressChange, DeckPressChange, EnterAdventureZone));
}

}  // namespace
}  // namespace mg::ui
