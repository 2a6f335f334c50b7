// Every narrator with every text that the four scripts give it, and the nick panel, at three sizes in each language.
// MG_SHOTS=/tmp/shots keeps a picture of each.
#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/localization/locale_data.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/text/text.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_narrator.hpp"
#include "flow/tutorial/tutorial_narrator_controller.hpp"
#include "support/game_test.hpp"

namespace mg::flow {
namespace {

constexpr const char* kSizes[] = {"1024x768", "1280x720", "1920x1080"};
// A short name, and one of the most letters that the entry takes, with the names of their pictures.
constexpr std::pair<const char*, const char*> kNicks[] = {{"Brackwater", "_short"},
                                                          {"Maximilian von Grauwacke", "_long"}};

// The narrators and the four tutorials' steps in one language, as the tutorials' layer holds them, alone on the
// screen, so that only what they draw is judged. A step is shown only as far as its own bindings go: the narrator and
// its text, typed out.
class TutorialTexts : public GameTest, public testing::WithParamInterface<const char*> {
protected:
    explicit TutorialTexts(std::string scene = "") : GameTest(std::move(scene)) {}

    void SpawnLayer() {
        app::LocalizationHelper::LoadLocale(app::LocaleData::Parse(GetParam()));
        layer = &Spawn(R"(<Use template="tutorial/narrators" anchor="fill" order="8000">
                            <Use template="tutorial/battle" name="BattleTutorial"/>
                            <Use template="tutorial/adventure" name="AdventureTutorial"/>
                            <Use template="tutorial/deck" name="DeckTutorial"/>
                            <Use template="tutorial/train_card" name="TrainCardTutorial"/>
                          </Use>)");
        narrators = &layer->Get<TutorialNarratorController>();
    }

    std::vector<TutorialCommand*> Steps() const {
        std::vector<TutorialCommand*> steps;
        for (const char* name : {"BattleTutorial", "AdventureTutorial", "DeckTutorial", "TrainCardTutorial"}) {
            for (TutorialCommand* step : layer->FindChild(name)->Get<Tutorial>().Commands()) steps.push_back(step);
        }
        return steps;
    }

    // The bubble as the player reads it once the typing is done, with the ask for a tap that most steps add, or the
    // step's silence.
    void ExpectFit(const std::string& shot) {
        if (!narrators->CurrentNarrator()) return;
        narrators->SkipTypingAnimation();
        narrators->ShowTapToContinue();
        Do("wait 0.4\nexpect-fit");
        if (const char* folder = std::getenv("MG_SHOTS"))
            Do(fmt::format("shot {}/{}_{}.png", folder, GetParam(), shot));
        narrators->HideTapToContinue();
    }

    SceneObject* layer = nullptr;
    TutorialNarratorController* narrators = nullptr;
};

TEST_P(TutorialTexts, EveryNarratorsBubbleFitsItsTextAtThreeSizes) {
    SpawnLayer();
    int spoken = 0;
    for (const char* size : kSizes) {
        SCOPED_TRACE(size);
        Do(std::string("resize ") + size);
        for (TutorialCommand* step : Steps()) {
            const bool takesNick = step->Object().Find<TutorialNickMessageBuilder>();
            for (const auto& [nick, nickShot] : kNicks) {
                SCOPED_TRACE(core::ToText(step->Type()));
                account::UserProfile::Instance().Nickname.SetValue(nick);
                step->OnActivated.Raise();
                const TutorialNarrator* narrator = narrators->CurrentNarrator();
                if (narrator) {
                    ++spoken;
                    EXPECT_FALSE(narrator->Message().empty());
                    if (takesNick) EXPECT_NE(narrator->Message().find(nick), std::string::npos);
                }
                ExpectFit(fmt::format("{}_{}{}", core::ToText(step->Type()), size, takesNick ? nickShot : ""));
                step->OnDeactivated.Raise();
                if (!takesNick) break;
            }
        }
    }
    // Only the steps that wait unseen say nothing.
    EXPECT_GE(spoken, 3 * 55);
}

// The panel asks the server, so it needs the game; the lobby below it steps aside.
class TutorialNickPanel : public TutorialTexts {
protected:
    TutorialNickPanel() : TutorialTexts("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
        Visible("LobbyWindow").SetActive(false);
        SpawnLayer();
    }
};

TEST_P(TutorialNickPanel, FitsBesideItsBubbleEmptyOrFull) {
    TutorialCommand& step = *Steps()[int(TutorialCommandType::BattleEnterNickDialog)];
    SceneObject& panel = *step.Object().FindChild("EnterNick");
    for (const char* size : kSizes) {
        SCOPED_TRACE(size);
        Do(std::string("resize ") + size);
        step.Object().SetActive(true);
        step.OnActivated.Raise();
        ASSERT_TRUE(panel.ActiveInHierarchy());
        ExpectFit(fmt::format("EnterNick_{}", size));
        Do(fmt::format("fill EnterNick/Nick {}", kNicks[1].first));
        ExpectFit(fmt::format("EnterNick_{}_filled", size));
        step.OnDeactivated.Raise();
        step.Object().SetActive(false);
        Step();
    }
}

const auto kLanguages = testing::Values("English", "Russian", "German", "French", "Italian", "Portuguese", "Spanish");
const auto kLanguageName = [](const auto& info) { return std::string(info.param); };
INSTANTIATE_TEST_SUITE_P(Languages, TutorialTexts, kLanguages, kLanguageName);
INSTANTIATE_TEST_SUITE_P(Languages, TutorialNickPanel, kLanguages, kLanguageName);

}  // namespace
}  // namespace mg::flow
