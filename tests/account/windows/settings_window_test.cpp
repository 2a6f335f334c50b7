/*
 * Drives the settings window and its quality and language dialogs with scripted taps, then
 * compares the widgets, the stored settings and the sounds played. The fixture enters the game and
 * waits for the lobby before a test body runs, and Open brings the window up from there. The usual
 * order is to write stored values, open the window, tap, and read the settings back. The last test
 * needs no game: it feeds click times straight to a MultiClickHandler.
 */
#include "account/windows/settings_window.hpp"
#include "account/account_test.hpp"
#include "account/windows/change_language_dialog.hpp"
#include "account/windows/change_quality_dialog.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/sound/sound_service.hpp"
#include "engine/audio/audio.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/slider.hpp"
#include "ui/kit/toggle_button.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

using app::Quality;
using app::Settings;
using ui::WindowType;

class SettingsWindowTest : public AccountTest {
protected:
    // Opening a window needs the lobby to be up, so the wait belongs here and not in the tests.
    SettingsWindowTest() {
        Enter();
        Do("await-window Lobby");
    }

    void Open(std::any parameters = {}) {
        ui::WindowsManager::Current().OpenWindow(WindowType::Settings, std::move(parameters));
        Do("await-window Settings\nwait 0.5");
    }
    // Reads whether the dialog's Accept button can be pressed. The dialog tests use it to see that
    // a choice equal to the stored value is refused.
    static bool Accepts(std::string_view dialog) {
        return The<Button>(std::string(dialog) + "/Buttons/Accept").interactable;
    }
    // Counts by clip, because taps may play other sounds that also land in played.
    int TabSounds() const { return int(std::ranges::count(played, TabSound())); }
    static AudioClip TabSound() {
        return app::AllServices::Get<app::ISoundService>().GetSound(app::SoundId::UiToggleGroupTabChanged);
    }

    std::vector<AudioClip> played;
    // Declared after played, so it is built after the vector and destroyed before it; the callback
    // writes into played through this.
    Subscription listening =
        Audio::Current().OnPlayed.Subscribe([this](AudioClip clip, float) { played.push_back(clip); });
};

TEST_F(SettingsWindowTest, OpensOnTheAskedTabAndOnlyAChangeOfTabSounds) {
    const struct {
        std::any parameters;
        std::string page;
    } cases[] = {{{}, "SettingsPage"},
                 {SettingsWindow::WindowParameters{SettingsWindow::SettingsType::Character}, "CharacterPage"},
                 {SettingsWindow::WindowParameters{SettingsWindow::SettingsType::About}, "AboutPage"}};
    for (const auto& [parameters, page] : cases) {
        // Cleared before opening, so that a tab sound made by the opening itself would be counted,
        // but none from the case before.
        played.clear();
        Open(parameters);
        EXPECT_TRUE(IsVisible("SettingsWindow/" + page)) << page;
        EXPECT_EQ(TabSounds(), 0) << page;
        // Starting on the settings page, the first tap changes nothing, the second changes the tab
        // and the third repeats it, which makes one sound. Starting on the character or the about
        // page, the first tap is a change as well, which makes two.
        Do("tap SettingsTab\ntap CharacterTab\ntap CharacterTab");
        EXPECT_EQ(TabSounds(), page == "SettingsPage" ? 1 : 2) << page;
        Do("key back\nawait-gone SettingsWindow");
    }
}

// A window that comes over the settings while they wait for the linked accounts, as a battle that comes up does, stops
// their making ready; the answer that comes later must find nothing of it.
TEST_F(SettingsWindowTest, AnAnswerAfterTheMakingReadyWasStoppedChangesNothing) {
    // The answer takes a second, and the store comes over the settings after about 0.3 of it. The
    // wait of 1.5 then lets the answer arrive while the store is on top, before the settings are
    // opened anew.
    Do("server delay PlatformAccountLinkRespose 1");
    auto& windows = ui::WindowsManager::Current();
    windows.OpenWindow(WindowType::Settings);
    Do("wait 0.3");
    windows.OpenWindow(WindowType::Store);
    Do("await-window Store\nwait 1.5\nkey back\nawait-gone StoreWindow");
    Open();
    EXPECT_TRUE(IsVisible("SettingsWindow/SettingsPage"));
}

TEST_F(SettingsWindowTest, ShowsTheStoredSwitchesWithoutWritingThemAndStoresEachChange) {
    // Both values are written before the subscription below, so the counter sees just what the
    // opening of the window writes, which must be nothing.
    Settings().MusicEnabled.SetValue(false);
    Settings().SoundLevel.SetValue(0.25f);
    int writes = 0;
    const auto counting = Settings().MusicEnabled.ValueChanged.Subscribe([&](bool) { ++writes; });
    Open();
    EXPECT_FALSE(The<ui::ToggleButton>("Music/Switch").IsActive());
    EXPECT_TRUE(The<ui::ToggleButton>("Sound/Switch").IsActive());
    EXPECT_FLOAT_EQ(The<Slider>("Sound/Volume").Value(), 0.25f);
    EXPECT_EQ(writes, 0);

    // Music was stored as off and sound was left on, so one tap on each has to turn them opposite
    // ways.
    Do("tap Music/Switch\ntap Sound/Switch");
    EXPECT_TRUE(Settings().MusicEnabled.GetValue());
    EXPECT_FALSE(Settings().SoundEnabled.GetValue());
    The<Slider>("Music/Volume").SetValue(0.5f);
    EXPECT_FLOAT_EQ(Settings().MusicLevel.GetValue(), 0.5f);
}

TEST_F(SettingsWindowTest, TheSwitchesAndVolumesAreKeptAfterARestart) {
    Open();
    Do("tap Music/Switch");
    The<Slider>("Sound/Volume").SetValue(0.3f);
    // The restart makes the second window take its state from what was stored, not from the
    // widgets or settings of the first run.
    Do("restart\nawait-window Lobby");
    Open();
    EXPECT_FALSE(The<ui::ToggleButton>("Music/Switch").IsActive());
    EXPECT_TRUE(The<ui::ToggleButton>("Sound/Switch").IsActive());
    EXPECT_FLOAT_EQ(The<Slider>("Sound/Volume").Value(), 0.3f);
}

TEST_F(SettingsWindowTest, TheQualityDialogOffersThreeQualitiesAndClosesOnAccepting) {
    Settings().VfxQuality.SetValue(Quality::Ultra);
    Open();
    Do("tap Quality/Button\nawait-window ChangeQualityDialog\nwait 0.5");
    // Ultra is not offered: the first quality is current, and differs from the stored one.
    EXPECT_EQ(The<ChangeQualityDialog>().Object().FindAllInChildren<SelectQualityItem>().size(), 3u);
    EXPECT_TRUE(The<SelectQualityItem>("ChangeQualityDialog/Qualities").IsActive());
    EXPECT_TRUE(Accepts("ChangeQualityDialog"));

    // The stored quality is changed under the open dialog. Tapping Medium now picks the stored
    // value and Accept goes dead, while High differs from it and can be accepted.
    Settings().VfxQuality.SetValue(Quality::Medium);
    Do("tap \"ChangeQualityDialog/Qualities/~Medium\"");
    EXPECT_FALSE(Accepts("ChangeQualityDialog"));
    Do("tap \"ChangeQualityDialog/Qualities/~High\"\ntap ChangeQualityDialog/Buttons/Accept\nawait-gone "
       "ChangeQualityDialog");
    EXPECT_EQ(Settings().VfxQuality.GetValue(), Quality::High);
    Do("expect Quality/Choice/Label High");
}

TEST_F(SettingsWindowTest, ANewLanguageReloadsTheGameInItAndTheStoredOneCannotBeAccepted) {
    Open();
    Do("tap Language/Button\nawait-window ChangeLanguageDialog\nwait 0.5");
    EXPECT_EQ(The<ChangeLanguageDialog>().Object().FindAllInChildren<SelectLanguageItem>().size(), 7u);
    Do("tap \"Languages/~English\"");
    EXPECT_FALSE(Accepts("ChangeLanguageDialog"));
    Do("tap \"Languages/~Deutsch\"");
    ASSERT_TRUE(Accepts("ChangeLanguageDialog"));
    // Accepting starts the game afresh, so the tap runs inside Reload. The data and the lobby have
    // to be awaited again before the window can be opened.
    Reload([&] { Do("tap ChangeLanguageDialog/Buttons/Accept"); });
    EXPECT_EQ(Settings().Locale.GetValue().Name, "de");
    AwaitData();
    Do("await-window Lobby");
    Open();
    Do("expect SettingsWindow/Ribbon/Title Einstellungen");
}

TEST(MultiClickHandler, RunsOnTheNthQuickClickOnlyAndAPauseStartsAgain) {
    MultiClickHandler handler;
    int done = 0;
    const auto counting = handler.OnDone.Subscribe([&] { ++done; });
    // Five clicks 0.2 apart raise OnDone once, and a sixth at 1.2 does not raise it again. The gap
    // of 0.5 before 1.7 ends the run, so that click counts as the first of a new one.
    for (double t : {0.2, 0.4, 0.6, 0.8, 1.0}) handler.Click(t);
    EXPECT_EQ(done, 1);
    handler.Click(1.2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(handler.CountClicks(1.7), 1);
}

}  // namespace
}  // namespace mg::account
