// After a battle of a challenge run: won, drawn or lost, and which of the run's units and spells are left and which
// fell or were spent; then on to the chest.
#pragma once

#include <string>

#include "battle/view/window/results/result_window_parameters.hpp"
#include "ui/windows/window.hpp"

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::challenge {
class ChallengeCardDataList;
}

namespace mg::ui {
class TipsManager;
}

namespace mg::battle {

class ChallengeBattleResultWindow : public ui::WindowWithParams<ChallengeBattleResultWindowParameters> {
public:
    // The theme ids of the state switcher.
    enum class ThemesList { WIN, DRAW, LOOSE };

    const WindowParameters& Parameters() const { return _parameters; }
    // In deck order: what is left, then what the battle cost.
    const challenge::ChallengeCards& Units() const { return _units; }
    const challenge::ChallengeCards& Spells() const { return _spells; }

    // Ignored until the window has been open for a moment.
    void OnOkButtonClicked();
    void OnBackButtonPressed() override { OnOkButtonClicked(); }

    static std::string GetTitleForRewardsWindow(const protocol::challenge::ChallengeBattleResultNotify& battleResult);
    // A card that the player's pool lacks is shown in its first skin.
    challenge::ChallengeCardDataPtr ToChallengeCardData(const protocol::challenge::ChallengeCard& challengeCard) const;
    // A dead unit, or a spent spell.
    static bool IsChallengeCardOut(const protocol::challenge::ChallengeCard& challengeCard) {
        return challengeCard.currHealth < 1;
    }
    static void SortByDeckIndex(challenge::ChallengeCards& cards);

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void Construct();
    void UpdateVisuals();
    void OpenRewardsWindow();

    Handle<challenge::ChallengeCardDataList> _outUnitsListView;
    Handle<challenge::ChallengeCardDataList> _outSpellsListView;
    Handle<ui::TipsManager> _tipsManager;
    float _eligibleForCloseTimeout = 0.5f;  // real seconds
    Handle<app::ThemeSwitcher> _stateThemeSwitcher;

    WindowParameters _parameters;
    challenge::ChallengeCards _units;
    challenge::ChallengeCards _spells;
    bool _eligibleForClose = false;
};

}  // namespace mg::battle
