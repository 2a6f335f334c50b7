// A small tutorial chain for the tests: a stand-in for the steps' handlers, a listener that writes down what it hears,
// and the scene that holds them.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::flow {

// Completes its step as a handler does when its area is tapped.
class StepDone : public Component, public ui::ITutorialCommandHandler {
public:
    void Execute() override;

    ui::TutorialType _tutorialType = ui::TutorialType::Battle;
    ui::TutorialCommandType _commandToExecute = ui::TutorialCommandType::None;
};

struct HeardSteps : ui::ITutorialLifecycleListener {
    virtual ~HeardSteps() = default;
    std::vector<std::string> heard;

    void OnCommandStarted(ui::TutorialCommandType command) override { Write("started", command); }
    void OnCommandActivated(ui::TutorialCommandType command) override { Write("shown", command); }
    void OnCommandDeactivated(ui::TutorialCommandType command) override { Write("hidden", command); }
    void OnCommandFinished(ui::TutorialCommandType command) override { Write("finished", command); }
    void Write(std::string_view what, ui::TutorialCommandType command);
};

// Battle: Welcome (taps), Nick (no history, 2 s delay that locks clicks, ends on an event), Greet (auto-skip after 3
// s). Adventure: Enter (shown on an event), Zone (ends the tutorial when resumed at).
inline constexpr const char* kTutorialChain = R"(
<Object anchor="fill" order="8000">
  <TutorialController pointerClicksLocker="Locker" endMoveAssist="Assist" tutorials="First, Second"/>
  <Group/>
  <Object name="First" anchor="fill">
    <Tutorial type="Battle"/>
    <Object name="Welcome">
      <TutorialCommand type="BattleWelcomeCommander"/>
      <Object name="Tap"><StepDone tutorialType="Battle" commandToExecute="BattleWelcomeCommander"/></Object>
    </Object>
    <Object name="Nick">
      <TutorialCommand type="BattleEnterNickDialog" noHistory="true" delay="2" lockPointerClicks="true"
                       executeOnEvent="OnNickChanged"/>
      <Object name="Tap"><StepDone tutorialType="Battle" commandToExecute="BattleEnterNickDialog"/></Object>
    </Object>
    <Object name="Greet">
      <TutorialCommand type="BattleWelcomeWithNick" autoSkipTimeout="3"/>
      <Object name="Tap"><StepDone tutorialType="Battle" commandToExecute="BattleWelcomeWithNick"/></Object>
    </Object>
  </Object>
  <Object name="Second" anchor="fill">
    <Tutorial type="Adventure"/>
    <Object name="Enter">
      <TutorialCommand type="EnterAdventure" activateOnEvent="Lobby.OnAdventureButtonClicked"/>
      <Object name="Tap"><StepDone tutorialType="Adventure" commandToExecute="EnterAdventure"/></Object>
    </Object>
    <Object name="Zone">
      <TutorialCommand type="EnterAdventureZone" finishTutorialOnReconnect="true"/>
      <Object name="Tap"><StepDone tutorialType="Adventure" commandToExecute="EnterAdventureZone"/></Object>
    </Object>
  </Object>
  <Object name="Assist" active="false"/>
  <Use template="tutorial/clicks_locker" name="Locker" active="false"/>
</Object>)";

}  // namespace mg::flow
