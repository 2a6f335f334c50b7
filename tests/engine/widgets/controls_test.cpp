/*
 * Drives buttons, back keys, a slider and a text field with made-up pointer and key input, then
 * checks the events they raise and the state they show. The tests collect events in a list or a
 * counter, so that a missing, doubled or misplaced one fails. Subscriptions are kept in locals
 * because dropping one ends it. The Typing tests all work on one field made from a template, which
 * has to be clicked before it takes any keys.
 */
#include "engine/input/clipboard.hpp"
#include "engine/input/input_fixture.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/render/group.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/back_key.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/slider.hpp"
#include "engine/widgets/text_field.hpp"

namespace mg {
namespace {

using testing::ElementsAre;

class Controls : public InputTest {};

TEST_F(Controls, AButtonThatCannotBeUsedIsSilentAndStillShieldsWhatIsBehindIt) {
    SceneObject& back =
        Make(R"(<Image size="400"><Button/><Group/><Image name="Front" size="100"><Button/></Image></Image>)");
    // The Button and the Group are components of back itself, so its first child is Front.
    Button& front = back.Child(0).Get<Button>();
    std::vector<std::string> heard;
    const auto sound = Control::OnAnyClick().Subscribe([&] { heard.emplace_back("sound"); });
    const auto inFront = front.OnClick.Subscribe([&] { heard.emplace_back("front"); });
    const auto behind = back.Get<Button>().OnClick.Subscribe([&] { heard.emplace_back("back"); });

    Click({0, 0});
    front.interactable = false;
    // Adds nothing to the list: no sound, no front and, above all, no back, since the disabled
    // button still takes the click.
    Click({0, 0});
    front.interactable = true;
    // A group switches off the button inside it, although the button's own flag is on again.
    back.Get<Group>().interactable = false;
    Click({0, 0});
    EXPECT_THAT(heard, ElementsAre("sound", "front"));
}

// A panel over the whole game answers Escape as a dialog does, and what lies below never sees that press.
TEST_F(Controls, TheLatestBackKeyTakesEscapeFromTheOneBelowAndFromEveryPoll) {
    SceneObject& below = Make(R"(<Object><BackKey/></Object>)");
    SceneObject& above = Make(R"(<Object><BackKey/></Object>)");
    std::vector<std::string> heard;
    const auto belowHears = below.Get<BackKey>().OnBack.Subscribe([&] { heard.emplace_back("below"); });
    const auto aboveHears = above.Get<BackKey>().OnBack.Subscribe([&] { heard.emplace_back("above"); });

    Strike(KeyCode::Escape);
    // The back key used this press up, so code that polls the keyboard doesn't see it.
    EXPECT_FALSE(input.KeyPressed(KeyCode::Escape));
    // A key-down with its second field set, as for a held key, must not count as another press.
    Send(Input::KeyDown{KeyCode::Escape, true});
    above.SetActive(false);
    Strike(KeyCode::Escape);
    // With no back key left, Escape reaches the poll again.
    below.DestroyNow();
    Strike(KeyCode::Escape);
    EXPECT_TRUE(input.KeyPressed(KeyCode::Escape));
    EXPECT_THAT(heard, ElementsAre("above", "below"));
}

TEST_F(Controls, AButtonSwellsSinksAndGreysInTheDrawingOnly) {
    SceneObject& object = Make(R"(<Image size="200 100"><Button/></Image>)");
    int clicks = 0;
    const auto counting = object.Get<Button>().OnClick.Subscribe([&] { ++clicks; });
    const auto drawnScale = [&] {
        // Gives the change of size time to finish before the scale is read from the draw order.
        Pass(0.2);
        return DrawOrder(object).begin()->toWorld.Scale().x;
    };

    // One unit inside the right edge at 100. When the button sinks, its drawing may draw back from
    // under this point, but the click must still count, as hits go by the unchanged object.
    MoveTo({99, 0});
    EXPECT_GT(drawnScale(), 1);
    PressAt({99, 0});
    EXPECT_LT(drawnScale(), 1);
    EXPECT_EQ(object.scale, Vec2(1));
    Release();
    EXPECT_EQ(clicks, 1) << "it shrank from under the pointer";
    MoveTo({300, 0});
    EXPECT_EQ(drawnScale(), 1);

    object.Get<Button>().interactable = false;
    EXPECT_TRUE(DrawOrder(object).begin()->state->grey);
}

TEST_F(Controls, ASliderFollowsThePointerWithinItsRangeAndReportsOnlyChanges) {
    SceneObject& object = Make(R"(<Image size="400 40">
        <Slider minValue="1" maxValue="5" wholeNumbers="true" knob="Knob"/><Object name="Knob"/>
      </Image>)");
    std::vector<float> values;
    const auto listening = object.Get<Slider>().OnValueChanged.Subscribe([&](float value) { values.push_back(value); });
    // The slider runs from -200 to 200 for 1 to 5, so x = 10 gives 1 + 4 * 210 / 400 = 3.1,
    // rounded to 3.
    PressAt({10, 0});
    // 30 gives 3.3, still 3 and not reported; 90 gives 3.9, so 4; 900 is held at 5. The pointer is
    // far above the slider by now, but the drag goes on.
    for (const float x : {30.f, 90.f, 900.f}) MoveTo({x, 300});
    EXPECT_THAT(values, ElementsAre(3, 4, 5));
    EXPECT_FLOAT_EQ(object.Child(0).WorldPosition().x, 200);
}

class Typing : public InputTest {
protected:
    void Type(std::string text) { Send(Input::Typed{std::move(text)}); }
    void Chord(KeyModifiers modifiers, KeyCode key) {
        input.Push(Input::KeyDown{key, false, modifiers});
        Send(Input::KeyUp{key});
    }
    void Ctrl(KeyCode key) { Chord({.control = true}, key); }

    // Must be declared before label, which is looked up inside it when the members are
    // initialised.
    TextField& field = Template("gallery/field").Instantiate<TextField>();
    Text& label = field.Object().FindChild("Value")->Get<Text>();
};

TEST_F(Typing, EditsGoByCharactersAndAPasteIsCleanedAndCutToTheLimit) {
    field.characterLimit = 6;
    Click({0, 0});
    Type("Вой");
    // Puts the caret before the last letter, so Backspace takes the middle one and "Вй" remains.
    Strike(KeyCode::Left);
    Strike(KeyCode::Backspace);
    // Line break and tab are dropped, which leaves "<b>long". Two of six characters are taken, so
    // "<b>l" still fits, at the caret and not at the end.
    Type("<b\n>\tlong");
    EXPECT_EQ(field.Value(), "В<b>lй");
    // The label shows the typed "<b>" as letters and not as a tag.
    EXPECT_EQ(label.PlainText(), field.Value());

    Strike(KeyCode::Home);
    // At the very start there is nothing to erase; the Delete after it takes the first letter.
    Strike(KeyCode::Backspace);
    Strike(KeyCode::Delete);
    EXPECT_EQ(field.Value(), "<b>lй");
}

TEST_F(Typing, AllIsSelectedToBeTypedOverOrErasedAndKeysOnTheCaretLetTheSelectionGo) {
    const SceneObject& highlight = *field.Object().FindChild("Selection");
    // Each edit begins with all of "Деки" selected. Left and End drop the selection and put the
    // caret at its side, so the typing or erasing after them touches one place and not the whole
    // text.
    const std::vector<std::pair<std::function<void()>, std::string>> edits{
        {[&] { Strike(KeyCode::Backspace); }, ""},
        {[&] { Strike(KeyCode::Delete); }, ""},
        {[&] { Type("Ж"); }, "Ж"},
        {[&] { Strike(KeyCode::Left), Type("<"); }, "<Деки"},
        {[&] { Strike(KeyCode::End), Strike(KeyCode::Backspace); }, "Дек"},
    };
    for (const auto& [edit, value] : edits) {
        field.SetValue("Деки");
        Click({0, 0});
        Ctrl(KeyCode::A);
        EXPECT_EQ(field.SelectedText(), "Деки");
        EXPECT_TRUE(highlight.ActiveInHierarchy());
        edit();
        EXPECT_EQ(field.Value(), value);
        EXPECT_EQ(field.Selection().first, field.Selection().second);
        EXPECT_FALSE(highlight.ActiveInHierarchy());
        // Ends the editing, so the next round starts from an unfocused field.
        Strike(KeyCode::Escape);
    }
}

TEST_F(Typing, CutCopyAndPasteGoThroughTheClipboardAndAPasswordNeverLeavesTheField) {
    Clipboard& clipboard = Clipboard::Current();
    Click({0, 0});
    Type("bone gate");
    Ctrl(KeyCode::A);
    Ctrl(KeyCode::X);
    EXPECT_EQ(clipboard.Text(), "bone gate");
    EXPECT_EQ(field.Value(), "");

    clipboard.SetText("old\tkey\n");
    Ctrl(KeyCode::V);
    // Shift+Insert pastes as Ctrl+V does, so the cleaned "oldkey" stands there twice.
    Chord({.shift = true}, KeyCode::Insert);
    EXPECT_EQ(field.Value(), "oldkeyoldkey");
    Ctrl(KeyCode::A);
    Chord({.control = true}, KeyCode::Insert);
    EXPECT_EQ(clipboard.Text(), "oldkeyoldkey");
    Ctrl(KeyCode::Z);
    EXPECT_EQ(field.Value(), "oldkeyoldkey") << "a chord of Ctrl types nothing";

    clipboard.SetText("kept");
    // Copy and cut now leave the clipboard alone, and the refused cut doesn't erase the text
    // either. Pasting still works and replaces the selection.
    field.password = true;
    Ctrl(KeyCode::A);
    Ctrl(KeyCode::C);
    Chord({.shift = true}, KeyCode::Delete);
    EXPECT_EQ(clipboard.Text(), "kept");
    EXPECT_EQ(field.Value(), "oldkeyoldkey");
    Ctrl(KeyCode::V);
    EXPECT_EQ(field.Value(), "kept");
}

TEST_F(Typing, TheFocusedFieldKeepsTheKeysToItself) {
    Click({0, 0});
    for (const KeyCode key : {KeyCode::A, KeyCode::Escape}) {
        // Escape is kept from the poll as well, although it ends the editing; the next one gets
        // through.
        Strike(key);
        EXPECT_FALSE(input.KeyPressed(key) || input.KeyReleased(key));
    }
    Strike(KeyCode::Escape);
    EXPECT_TRUE(input.KeyPressed(KeyCode::Escape));
}

TEST_F(Typing, AnEditEndsOnceHoweverItEnds) {
    // Switching the object off comes last, because nothing in the loop switches it on again.
    const std::vector<std::function<void()>> endings{[&] { Strike(KeyCode::Enter); }, [&] { Click({0, 400}); },
                                                     [&] { field.interactable = false; },
                                                     [&] { field.Object().SetActive(false); }};
    for (const auto& end : endings) {
        int ended = 0;
        const auto counting = field.OnEndEdit.Subscribe([&] { ++ended; });
        // Undoes the ending that made the field unusable, for the round after it.
        field.interactable = true;
        Click({0, 0});
        // A second click inside the field moves the caret and must not end the edit.
        Click({10, 0});
        end();
        Step();
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(field.Focused());
    }
}

TEST_F(Typing, TheCaretStaysInTheBoxWhenTheTextIsLongerThanIt) {
    const SceneObject& caret = *field.Object().FindChild("Caret");
    Click({0, 0});
    Type(std::string(80, 'W'));
    // The text is far wider than the box, so it has to scroll for the caret to stay at the right
    // edge, and back again on Home.
    EXPECT_NEAR(caret.WorldPosition().x, 236, 2);
    Strike(KeyCode::Home);
    EXPECT_NEAR(caret.WorldPosition().x, -236, 2);
}

}  // namespace
}  // namespace mg
