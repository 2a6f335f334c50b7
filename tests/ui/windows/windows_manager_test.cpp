#include "ui/windows/windows_manager.hpp"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "app/sound/sound_service.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/audio/audio.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/texture.hpp"
#include "support/game_test.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/dialogs/simple_dialog.hpp"

namespace mg::ui {
namespace {

using enum WindowType;
using protocol::money::MoneyType;
using testing::ElementsAre;

using Script = std::function<Routine(Window&)>;

// A window whose traits come from its template, and whose init routine is its parameter.
class ProbeWindow : public WindowWithParams<Script> {
public:
    // Turned round: a template with staysVisible="true" answers false here, so the window stays
    // active under a full one, as Battle does under Arena.
    bool DisableWhenClose() const override { return !staysVisible; }
    // One trait, late, drives both answers: the window shows itself only when its init routine is
    // done, and the progress overlay stands in for it until then.
    bool ActivateWindowAfterInit() const override { return late; }
    bool ShowProgressDuringInit() const override { return late; }
    bool CreateBackgroundSnapshot() const override { return wantsSnapshot; }

    // Set from the attributes of the template. A new trait has to be named in MG_COMPONENT below
    // as well as here.
    bool staysVisible = false;
    bool late = false;
    bool wantsSnapshot = false;

private:
    // The script is taken by value, so it lives in this routine's frame: a lambda routine reads
    // its captures from the script object each time it resumes. Without a script the init ends at
    // once.
    Routine InitCoroutine(Script script) override {
        if (script) co_await script(*this);
    }
};
MG_COMPONENT(ProbeWindow, Window, staysVisible, late, wantsSnapshot);

// Keeps the last content it was asked for in one field, whether that came with the opening
// parameters or through a scroll in a store already open, so a test can read either road in the
// same way.
class ProbeStore : public WindowWithParams<StoreWindowParameters>, public IStoreWindow {
public:
    void ScrollToContentWithId(const std::string& contentId) override { content = contentId; }
    std::string content;

private:
    Routine InitCoroutine(WindowParameters parameters) override {
        content = parameters.scrollToContentWithId;
        co_return;
    }
};
MG_COMPONENT(ProbeStore, Window);

class ProbeDialog : public SimpleDialog {
public:
    using SimpleDialog::ShowInternal;
};
MG_COMPONENT(ProbeDialog, SimpleDialog);

// Holds the init routine until the test calls the signal. The lambda keeps its own copy of the
// signal, and the test fires the one it holds.
Script WaitFor(Pending<> signal) {
    return [signal](Window&) -> Routine { co_await signal.Arrival(); };
}

// A manager without a network, with its loading window open. Some types get stand-ins for their templates.
class WindowStack : public GameTest {
protected:
    // Types not defined here, such as Loading, Dialog and Help, keep their real templates.
    WindowStack() {
        Define(Lobby, "");
        Define(Arena, "");
        Define(Battle, R"(staysVisible="true" priority="1")");
        Define(Safe, R"(isPopup="true")");
        Define(Quest, R"(isPopup="true")");
        Define(Info, R"(isPopup="true" isOpaquePopup="true" playOpenSound="false")");
        Define(UserProfile, R"(late="true")");
        Define(DailyBonus, R"(isPopup="true" wantsSnapshot="true" snapshot="Background")");
        DefineAsset("windows/Store.xml", "<ProbeStore/>");
        manager = Template("WindowsManager").Instantiate().FindInChildren<WindowsManager>();
        Step();
    }

    static void Define(WindowType type, std::string_view traits) {
        DefineAsset(fmt::format("windows/{}.xml", EnumName(type)),
                    fmt::format(R"(<ProbeWindow anchor="fill" {}><RawImage name="Background"/>
                                     <Use template="kit/button" name="{}Button" order="50000"/></ProbeWindow>)",
                                traits, EnumName(type)));
    }

    // Returns whatever is on top after the call. A popup that has to queue is not on top, so tests
    // of the queue call OpenWindow themselves.
    Handle<Window> Open(WindowType type, std::any parameters = {}) {
        manager->OpenWindow(type, std::move(parameters));
        return manager->GetTopWindow();
    }

    // Hidden windows are in brackets.
    std::string Stack() const {
        // Oldest window first. Popups still in the queue do not appear.
        std::vector<std::string> names;
        for (const auto& window : manager->OpenedWindows()) {
            const std::string name(EnumName(window->Type()));
            names.push_back(window->Active() ? name : "(" + name + ")");
        }
        return fmt::format("{}", fmt::join(names, " "));
    }

    // The windows on the screen, by the manager's answer.
    std::string Shown() const {
        // The names come in the order of this list, not of the stack, and a type left out of it,
        // such as Quest, would never be reported.
        std::vector<std::string> names;
        for (const WindowType type : {Loading, Lobby, Battle, Arena, Safe, Info, UserProfile}) {
            if (manager->IsWindowShown(type)) names.emplace_back(EnumName(type));
        }
        return fmt::format("{}", fmt::join(names, " "));
    }

    Handle<WindowsManager> manager;
};

TEST_F(WindowStack, AWindowCoversTheOneBelowAndTheBackKeyUncoversIt) {
    Open(Lobby);
    // Safe is a see-through popup and leaves Lobby drawn; Info below is an opaque one and hides
    // it.
    Open(Safe);
    EXPECT_EQ(Stack(), "(Loading) Lobby Safe");
    Do("key back");
    Open(Info);
    EXPECT_EQ(Stack(), "(Loading) (Lobby) Info");
    Do("key back");
    EXPECT_EQ(Stack(), "(Loading) Lobby");
}

// A window is on the screen while it is open and only see-through popups lie over it: not once it is on its way out,
// not while it is still being made ready, and not under a full window even if it stays drawn there. Each change is told
// once it is done.
TEST_F(WindowStack, AWindowIsShownWhileOpenAndUncoveredAndEachChangeIsToldWhenDone) {
    std::vector<std::string> told;
    manager->OnShownWindowsChanged.Subscribe(manager.Get(), [&] { told.push_back(Shown()); });
    Open(Lobby);
    Open(Safe)->Close();
    Open(Info);
    Do("key back");
    // While this signal is held back, UserProfile is open but not ready: Lobby still counts as
    // shown, and no change is told. The entry "UserProfile" comes only after ready().
    const Pending<> ready;
    Open(UserProfile, WaitFor(ready));
    EXPECT_EQ(Shown(), "Lobby");
    ready();
    Do("await-window UserProfile");
    Open(Battle);
    // Battle stays drawn under Arena, yet the entry told is "Arena" alone; closing Arena brings
    // "Battle" back as the ninth and last entry.
    Open(Arena);
    manager->CloseWindow(Arena);
    EXPECT_THAT(told, ElementsAre("Lobby", "Lobby Safe", "Lobby", "Info", "Lobby", "UserProfile", "Battle", "Arena",
                                  "Battle"));
}

TEST_F(WindowStack, AWindowOfHigherPriorityThatStaysVisibleIsDrawnOverTheNewOne) {
    Open(Battle);
    Open(Arena);
    EXPECT_EQ(Stack(), "(Loading) Battle Arena");
    // Arena is the newer window and last in the stack, but Battle's priority of 1 puts Battle in
    // front, so the touches go to Battle.
    Do("expect-blocked ArenaButton\ntap BattleButton");
}

TEST_F(WindowStack, PopupsQueueBehindAPopupButADialogClearsTheQueue) {
    std::vector<bool> created;
    // Notes true for a window that was made and false for a null one, which is how a popup dropped
    // from the queue is reported.
    const auto note = [&](Window* window) { created.push_back(window != nullptr); };
    const auto safe = Open(Safe);
    manager->OpenWindow(Quest, {}, note);
    manager->OpenWindow(Safe, {}, note);
    EXPECT_EQ(Stack(), "Loading Safe");
    EXPECT_THAT(created, ElementsAre());

    safe->Close();
    EXPECT_EQ(Stack(), "Loading Quest");
    EXPECT_THAT(created, ElementsAre(true));

    // The dialog closes Quest and drops the second Safe, still queued, whose callback gets null.
    // Closing the dialog therefore brings no popup back.
    manager->OpenDialog("Title", "Text", "Ok");
    EXPECT_EQ(Stack(), "Loading Dialog");
    EXPECT_THAT(created, ElementsAre(true, false));
    Do("key back");
    EXPECT_EQ(Stack(), "Loading");
}

TEST_F(WindowStack, AFullWindowKeepsAPopupUnderItButClosesHelp) {
    Open(Safe);
    Open(Lobby);
    Open(Help, HelpParameters{"Arena", "Win battles."});
    Do("await-window Help\nexpect Title Arena\nexpect Message Win battles.");
    Open(Arena);
    // Loading has no brackets: Safe, being see-through, left it drawn, and Lobby then hid only
    // Safe. Help is gone from the stack rather than hidden in it.
    EXPECT_EQ(Stack(), "Loading (Safe) (Lobby) Arena");
}

TEST_F(WindowStack, ATypeClosesItsOldestWindowButAWindowClosesItself) {
    std::vector<Window*> closed;
    manager->OnWindowClosed.Subscribe(manager.Get(), [&](Window& window) { closed.push_back(&window); });
    Open(Arena);
    const auto second = Open(Arena);
    const auto third = Open(Arena);
    third->Close();
    // By type the oldest goes: of the first and second Arena still open, the first is closed. The
    // call for Lobby, which is not open, changes nothing.
    manager->CloseWindow(Arena);
    manager->CloseWindow(Lobby);
    EXPECT_EQ(Stack(), "(Loading) Arena");
    EXPECT_EQ(manager->GetTopWindow(), second);
    // Only the third window, closed from the top, is told; the first was closed while covered,
    // without a notice.
    EXPECT_THAT(closed, ElementsAre(third.Get()));

    Open(Safe);
    // Closing a window from under a popup uncovers the one below it, so Loading loses its brackets
    // while Safe stays on top.
    second->Close();
    EXPECT_EQ(Stack(), "Loading Safe");
}

TEST_F(WindowStack, AnInitRoutineMayCloseItsWindowAndOpenAnother) {
    Open(Arena, Script([this](Window& window) -> Routine {
             window.Close();
             manager->OpenWindow(Lobby);
             co_return;
         }));
    // Here the window is closed from the callback that reports its creation, the other early
    // moment at which the manager must bear it.
    manager->OpenWindow(Safe, {}, [](Window* window) { window->Close(); });
    Step();
    EXPECT_EQ(Stack(), "(Loading) Lobby");
}

TEST_F(WindowStack, OpeningAndClosingSoundUnlessTheTemplateSaysOtherwise) {
    std::vector<AudioClip> played;
    const auto listening = Audio::Current().OnPlayed.Subscribe([&](AudioClip clip, float) { played.push_back(clip); });
    Open(Safe)->Close();
    // Info has playOpenSound="false", so the two sounds expected are both Safe's.
    Open(Info);
    const auto& sounds = app::AllServices::Get<app::ISoundService>();
    EXPECT_TRUE(played == std::vector({sounds.GetSound(app::SoundId::WindowManagerOpenWindow),
                                       sounds.GetSound(app::SoundId::WindowManagerCloseWindow)}));
}

TEST_F(WindowStack, ALateWindowWaitsHiddenUnderTheOverlayWhichBlocksTheBackKey) {
    const Pending<> ready;
    Open(Lobby);
    Open(UserProfile, WaitFor(ready));
    Do("key back\nexpect-blocked LobbyButton");
    // Lobby stays active until the late window is ready; it is the overlay that blocks its button.
    EXPECT_EQ(Do("windows"), "Loading [hidden]\nLobby\nUserProfile [hidden]\n[progress]\n");

    ready();
    Do("await-window UserProfile");
    EXPECT_EQ(Stack(), "(Loading) (Lobby) UserProfile");
}

TEST_F(WindowStack, ALateWindowThatFailsOrIsClosedLeavesNothingBehind) {
    ExpectError("The window takes");
    ExpectError("could not be initialized");
    // The number 42 is not a Script, so the init fails; both errors must be announced beforehand.
    Open(UserProfile, 42);
    EXPECT_EQ(Do("windows"), "Loading\n");

    const Pending<> ready;
    // Closed before its signal comes. The late signal must neither bring the window back nor leave
    // the overlay up.
    Open(UserProfile, WaitFor(ready))->Close();
    ready();
    Step(2);
    EXPECT_EQ(Do("windows"), "Loading\n");
}

TEST_F(WindowStack, ASnapshotIsHalfTheSizeOfTheScreen) {
    const auto window = Open(DailyBonus);
    EXPECT_EQ(window->Object().FindInChildren<RawImage>()->texture->Size(), glm::ivec2(960, 540));
    EXPECT_EQ(Stack(), "Loading DailyBonus");
}

TEST_F(WindowStack, ATypeWithoutATemplateOnlyShowsAToast) {
    bool toldOfNone = false;
    manager->OpenWindow(WindowType{100}, {}, [&](Window* window) { toldOfNone = !window; });
    EXPECT_TRUE(toldOfNone);
    EXPECT_EQ(Stack(), "Loading");
    Do("await-text Toast/Message This part of the realm is not open yet.");
}

TEST_F(WindowStack, ANewToastReplacesTheOldOneAndStartsOver) {
    manager->ShowToast("First");
    Wait(2);
    manager->ShowToast("Second");
    // At 2 after the second toast, 4 have passed since the first: the text still stands, so the
    // time was counted anew. At 4 it is gone.
    Do("wait 2\nexpect Toast/Message Second\nwait 2\nexpect-gone Toast/Message");
}

// It stands high, unless that is over a label or a control of the window on top.
TEST_F(WindowStack, AToastStandsWhereItCoversNothingOfTheWindowOnTop) {
    DefineAsset("windows/Trial.xml", R"(<ProbeWindow anchor="fill"><RawImage name="Background"/>
        <Image name="Dim" style="dim"><Button/></Image>
        <Text name="Title" text="Season champion" anchor="top" pos="0 -200" size="600 48"/>
        <Use template="kit/button" name="Tab" anchor="top" pos="0 -60" size="300 88"/></ProbeWindow>)");
    const auto plate = [&] { return Visible("Toast/Plate").WorldBounds(); };
    Open(Trial);
    manager->ShowToast("Soon");
    Step();
    for (const char* path : {"Title", "Tab"}) EXPECT_FALSE(plate().Overlaps(Visible(path).WorldBounds())) << path;
    // World y grows upwards, so the plate's top edge lies under the title's bottom edge. The
    // button in Dim does not count as an obstacle.
    EXPECT_LT(plate().max.y, Visible("Title").WorldBounds().min.y) << "below both, across the dim behind the window";

    const Rect title = Visible("Title").WorldBounds();
    Visible("Title").SetActive(false);
    manager->ShowToast("Soon");
    Step();
    EXPECT_TRUE(plate().Overlaps(title)) << "high again, with nothing in the way";
}

TEST_F(WindowStack, TheOverlayGoesWhenTheLastRequestIsAnsweredOrDropped) {
    std::vector<int> answers;
    const auto note = [&](int answer) { answers.push_back(answer); };
    const auto gone = Open(Arena);
    std::function<void(int)> answered = WithProgress(manager.Get(), note);
    std::function<void(int)> orphaned = WithProgress(gone.Get(), note);
    std::function<void(int)> dropped = WithProgress(manager.Get(), note);
    // The owner of the second request goes away: its answer, 2, is not passed on, but its claim on
    // the overlay ends. The third request still holds the overlay until its callback is destroyed.
    gone->Close();
    Step();

    answered(1);
    orphaned(2);
    EXPECT_TRUE(manager->IsProgressShown());
    dropped = {};
    EXPECT_FALSE(manager->IsProgressShown());
    EXPECT_THAT(answers, ElementsAre(1));
}

TEST_F(WindowStack, AHoldThatWasOverruledHasNoSayInTheNextWait) {
    // Never released before the overlay is switched off by force. Neither a fresh hold that comes
    // and goes, nor its own late release, may then change what the manager shows.
    ProgressHold overruled;
    manager->SetProgressActivity(false);
    ProgressHold().Release();
    EXPECT_FALSE(manager->IsProgressShown());

    manager->SetProgressActivity(true);
    overruled.Release();
    EXPECT_TRUE(manager->IsProgressShown());
}

TEST_F(WindowStack, TheQuitDialogWorksEvenOverTheOverlayWhereOnlyItsButtonsAnswer) {
    manager->SetProgressActivity(true);
    // The first back key opens the dialog and the second leaves it open: under the overlay only
    // Cancel and Ok close it.
    Do("key back\nwait 0.3\nkey back\nwait 0.3");
    EXPECT_EQ(Stack(), "Loading Dialog");
    Do("tap Cancel");
    EXPECT_EQ(Stack(), "Loading");
    Do("key back\nwait 0.3\nexpect Ok Quit");
    Do("tap Ok\nawait-quit");
}

TEST_F(WindowStack, TheBackKeyDoesNothingDuringATutorialCommand) {
    struct BusyTutorial : QuietTutorial {
        bool HasActivatedCommand() const override { return true; }
        bool HasStartedTutorial() const override { return true; }
        bool IsTutorialStarted(TutorialType) const override { return true; }
    };
    // The controller already registered has to make room before the busy one can take its place.
    VacateTutorialController();
    app::AllServices::RegisterSingle<ITutorialController>(std::make_shared<BusyTutorial>());
    Do("key back");
    EXPECT_EQ(Stack(), "Loading");
}

TEST_F(WindowStack, ADialogShowsOnlyLabelledButtonsAndAnswersAfterItHasClosed) {
    std::vector<std::string> answers;
    const auto ask = [&](std::string ok, std::string cancel, bool closable) {
        // Each handler records the stack at the moment it is called, so "over Loading" proves that
        // the dialog had already left it. The back key and the Close button both count as cancel.
        manager->OpenDialog(
            "Title", "Text", ok, cancel, [&] { answers.push_back("ok over " + Stack()); },
            [&] { answers.push_back("cancel over " + Stack()); }, closable);
        Do("await-window Dialog");
    };
    ask("Yes", "", false);
    Do("expect-gone Cancel\nexpect-gone Close\ntap Ok");
    ask("", "No", false);
    Do("expect-gone Ok\nkey back");
    ask("", "", true);
    Do("expect-gone Buttons\ntap Close");
    EXPECT_THAT(answers, ElementsAre("ok over Loading", "cancel over Loading", "cancel over Loading"));
}

TEST_F(WindowStack, TheNotEnoughMoneyDialogLeadsToThatCurrencyInAVisibleStore) {
    int bought = 0;
    manager->ShowNotEnoughMoneyDialog(MoneyType::GEM, [&] { ++bought; });
    Do("await-window NotEnoughMoney\nexpect Gems\nexpect-gone Gold\nexpect \"~more gems\"\ntap Buy");
    EXPECT_EQ(Stack(), "Loading Store");
    EXPECT_EQ(The<ProbeStore>().content, "GEM");

    // Arena now covers the open store. Buying again must bring that store to the top and scroll it
    // to GOLD; no handler is given this time, so bought stays 1.
    Open(Arena);
    manager->ShowNotEnoughMoneyDialog(MoneyType::GOLD);
    Do("await-window NotEnoughMoney\ntap Buy");
    EXPECT_EQ(manager->GetTopWindow(), &The<ProbeStore>());
    EXPECT_TRUE(The<ProbeStore>().Active());
    EXPECT_EQ(The<ProbeStore>().content, "GOLD");
    EXPECT_EQ(bought, 1);
}

TEST_F(WindowStack, ASimpleDialogAnswersItsFirstHandlerOnce) {
    using enum SimpleDialog::CloseResult;
    auto& dialog = Spawn(R"(<ProbeDialog active="false"/>)").Get<ProbeDialog>();
    std::vector<SimpleDialog::CloseResult> results;
    dialog.ShowInternal([&](auto result) { results.push_back(result); });
    // The second handler must never run: the first keeps its place, and once Cancel has answered
    // it, Ok adds nothing.
    dialog.ShowInternal([](auto) { FAIL(); });
    dialog.CancelPressed();
    dialog.OkPressed();
    EXPECT_THAT(results, ElementsAre(CANCEL));
    EXPECT_FALSE(dialog.Object().Active());
}

}  // namespace
}  // namespace mg::ui
