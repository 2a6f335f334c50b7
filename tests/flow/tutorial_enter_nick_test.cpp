/*
 * Drives the real nick panel against the test server and checks what reaches the profile, the
 * entry field and the tutorial. The fixture puts a recording tutorial in the controller's place
 * before it spawns the panel, so that the panel's events end up in a list. A submit goes out as a
 * request, the reply updates field and profile, and only about half a second later does the
 * tutorial hear of it. The waits in the tests are chosen to fall on either side of that delay.
 */
#include "flow/tutorial/tutorial_enter_nick_dialog.hpp"

#include "account/account_test.hpp"
#include "engine/widgets/text_field.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/kit/draw_caret_when_input_field_empty.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct HearingTutorial : ui::QuietTutorial {
    std::vector<std::string> events;
    void OnTutorialEvent(ui::TutorialType type, const std::string& name) override {
        events.push_back(core::ToText(type) + " " + name);
    }
};

// The real panel on a new account, whose step only hears what it reports.
class TutorialNickEntry : public account::AccountTest {
protected:
    TutorialNickEntry() {
        Enter();
        ui::VacateTutorialController();
        app::AllServices::RegisterSingle<ui::ITutorialController>(tutorial);
        panel = &Spawn(R"(<Use template="tutorial/enter_nick" name="EnterNick"/>)").Get<TutorialEnterNickDialog>();
        // Subscribed only after the account has entered, so the list holds just the names
        // announced from here on.
        told = Profile().Nickname.OnValueChanged.Subscribe([this](const std::string& nick) { nicks.push_back(nick); });
        Step();
    }
    TextField& Field() const { return *panel->Object().FindChild("Nick")->Find<TextField>(); }
    bool AcceptLocked() const { return panel->Object().FindChild("Accept")->Get<ui::LockItemManager>().Locked(); }

    std::shared_ptr<HearingTutorial> tutorial = std::make_shared<HearingTutorial>();
    TutorialEnterNickDialog* panel = nullptr;
    std::vector<std::string> nicks;
    // Declared after the list that its callback fills, so it is destroyed first and cannot write
    // to a dead vector.
    Subscription told;
};

TEST_F(TutorialNickEntry, AnUntouchedEntryConfirmsTheServersNameOnceAndTheStepHearsOfItHalfASecondLater) {
    const std::string given = Profile().Nickname.Value();
    EXPECT_EQ(Field().Value(), "");
    EXPECT_FALSE(AcceptLocked());
    Do("server forget");
    panel->SubmitUserNick();
    EXPECT_TRUE(ui::WindowsManager::Current().IsProgressShown());
    Do("server await ChangeNickRequest\nwait 0.1");
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_THAT(tutorial->events, IsEmpty());
    EXPECT_EQ(Field().Value(), given);
    EXPECT_TRUE(AcceptLocked());

    // Calls the handler directly, past the locked button: a second submit must add neither a
    // request nor an event.
    panel->SubmitUserNick();
    Wait(0.5);
    EXPECT_THAT(tutorial->events, ElementsAre("Battle OnNickChanged"));
    EXPECT_THAT(Heard("ChangeNickRequest"), ElementsAre("ChangeNickRequest"));
    EXPECT_EQ(Profile().Nickname.Value(), given);
}

TEST_F(TutorialNickEntry, ATypedNameIsTaken) {
    Field().SetValue("Maud of the Marsh");
    panel->SubmitUserNick();
    Wait(0.7);
    EXPECT_EQ(Profile().Nickname.Value(), "Maud of the Marsh");
    EXPECT_EQ(Field().Value(), "Maud of the Marsh");
    EXPECT_THAT(tutorial->events, ElementsAre("Battle OnNickChanged"));
}

TEST_F(TutorialNickEntry, ARefusedNameLeavesTheHeldOneAnnouncedAgainAndTheTutorialGoesOnAndIsToldWhy) {
    const std::string held = Profile().Nickname.Value();
    Field().SetValue("   ");  // sent as it is: the server refuses it
    panel->SubmitUserNick();
    // At 0.3 s the refusal has arrived but the event has not; the next wait brings the total to
    // 0.8 s.
    Wait(0.3);
    EXPECT_THAT(tutorial->events, IsEmpty());
    Do("expect Toast/Message That nick is too short.");
    Wait(0.5);
    EXPECT_THAT(tutorial->events, ElementsAre("Battle OnNickChanged"));
    EXPECT_EQ(Profile().Nickname.Value(), held);
    // Listeners hear two changes, the held name with a space added and then the name itself,
    // although the value ends where it began.
    EXPECT_THAT(nicks, ElementsAre(held + " ", held));
    EXPECT_EQ(Field().Value(), held);
}

TEST_F(TutorialNickEntry, TheEmptyFieldBlinksACaretAtTheFieldsRateUntilItIsEdited) {
    const auto& caret = *panel->Object().FindChild("Nick/View/EmptyCaret");
    const double half = 0.5 / ui::DrawCaretWhenInputFieldEmpty::CaretBlinkRate();
    std::vector<bool> seen;
    // Starts a quarter of a blink in, so that the samples fall mid-phase, at 0.5, 1.5, 2.5 and 3.5
    // half-periods, and not on the edges where the caret switches.
    Wait(half / 2);
    for (int i = 0; i < 4; ++i) {
        seen.push_back(caret.Active());
        Wait(half);
    }
    EXPECT_THAT(seen, ElementsAre(true, false, true, false));
    Field().Focus();
    Step();
    EXPECT_FALSE(caret.Active());
    Field().Unfocus();  // still empty
    Step(2);
    EXPECT_TRUE(caret.Active());
    Field().SetValue("M");
    Step();
    EXPECT_FALSE(caret.Active());
}

}  // namespace
}  // namespace mg::flow
