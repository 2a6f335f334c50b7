// After a battle of a challenge run: won, drawn or lost, and which of the run's units and spells are left and which
// fell or were spent; then on to the chest.
#pragma once

#include <string>

#include <functional>

#include "battle/view/window/results/mode_results.hpp"
#include "challenge/net/data/challenge_card_data.hpp"
#include "protocol/modes/challenge.hpp"
#include "ui/windows/window.hpp"

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class TipsManager;
}

namespace mg::challenge {

class ChallengeCardDataList;
class IChallengeState;

struct ChallengeBattleResultWindowParameters {
    protocol::challenge::ChallengeBattleResultNotify BattleResult{};
    // Copies of the user deck's lists after the battle: the records are shared, the lists the window's own.
    ChallengeCards UnitsLeftInDeck;
    ChallengeCards SpellsLeftInDeck;
    // Runs after the safe has been opened and the window has closed.
    std::function<void()> OnClose{};
};

// The run's state, as the current hub's challenge service keeps it. Null where there is none.
IChallengeState* ChallengeRunState();

// A battle's result as the battle shows it, once the run has taken it into its state.
battle::ModeResult ChallengeResult(const protocol::challenge::ChallengeBattleResultNotify& result);

// The bonuses that the run's decks give their units in its battles.
class ChallengeBonuses final : public battle::IChallengeBonuses {
public:
    Bonus Of(bool isHumans, std::string_view unit) const override;
};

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

}  // namespace mg::challenge
