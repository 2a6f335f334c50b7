/*
 * Turns the outcome of a challenge battle into the window that reports it, and leads from there to
 * the rewards. ChallengeResult packs the result with the cards left in the deck; when the window
 * opens, Construct adds the lost cards, orders both lists and hands them to the views. The OK
 * button does nothing until InitCoroutine has waited out its timeout, and then works once:
 * rewards, close, callback. ChallengeBonuses stands apart from the window and reads unit bonuses
 * from the same run state.
 */
#include "challenge/ui/result/challenge_battle_result_window.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "challenge/net/data/challenge_data_extensions.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "challenge/ui/cards/challenge_card_data_sources.hpp"
#include "challenge/ui/cards/challenge_card_lists.hpp"
#include "core/logging/log_service.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/scene/world.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "ui/kit/tips_manager.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {
namespace {

const core::LogService kLog("BATTLE/CHALLENGE_RESULT_WINDOW");

using protocol::challenge::CardType;
using protocol::challenge::ChallengeBattleResult;
using protocol::challenge::ChallengeCard;

}  // namespace

// Looked up afresh on each call, so callers test for null each time instead of keeping the
// pointer.
IChallengeState* ChallengeRunState() {
    auto* service = ChallengeService();
    return service ? service->ChallengeState() : nullptr;
}

battle::ModeResult ChallengeResult(const protocol::challenge::ChallengeBattleResultNotify& result) {
    ChallengeBattleResultWindowParameters parameters{.BattleResult = result};
    // Copies of the lists now, so that a rebuild of the deck before the window opens leaves them be.
    if (const auto* run = ChallengeRunState()) {
        parameters.UnitsLeftInDeck = run->UserDeck().Units();
        parameters.SpellsLeftInDeck = run->UserDeck().Spells();
    }
    return battle::ResultWindow(ui::WindowType::ChallengeBattleResult,
                                [parameters = std::move(parameters)](std::function<void()> onClose) {
                                    // The lambda's captured parameters are const, so OnClose goes
                                    // into a copy. Each call thus returns a full set of parameters
                                    // with its own callback.
                                    auto opened = parameters;
                                    opened.OnClose = std::move(onClose);
                                    return opened;
                                });
}

// Picks the deck by side and finds the unit in it by name. With no run, or a name the deck lacks,
// the unit gets a default Bonus.
battle::IChallengeBonuses::Bonus ChallengeBonuses::Of(bool isHumans, std::string_view unit) const {
    const auto* run = ChallengeRunState();
    if (!run) return {};
    const IChallengeDeck& deck = isHumans ? run->UserDeck() : run->EnemyDeck();
    const auto card = ChallengeDataExtensions::FindByName(deck.Units(), unit);
    return card ? Bonus{.Attack = card->AttackBuff, .MaxHealth = card->MaxHealthBuff} : Bonus{};
}

MG_COMPONENT(ChallengeBattleResultWindow, ui::Window, _outUnitsListView, _outSpellsListView, _tipsManager,
             _eligibleForCloseTimeout, _stateThemeSwitcher, OnOkButtonClicked);

// The parameters must be stored first, as both Construct and UpdateVisuals read them. The cards
// and theme are in place before the wait starts, so the delay holds back only the OK and back
// buttons.
Routine ChallengeBattleResultWindow::InitCoroutine(WindowParameters parameters) {
    _parameters = std::move(parameters);
    Construct();
    UpdateVisuals();
    co_await RealSeconds(_eligibleForCloseTimeout);
    _eligibleForClose = true;
}

void ChallengeBattleResultWindow::Construct() {
    const auto& result = _parameters.BattleResult;
    _units = _parameters.UnitsLeftInDeck;
    // The survivors already came from the deck, so only cards with health below 1 are added: a
    // unit at 0 is taken, one at 1 is skipped and so not listed twice. The spent spells below come
    // in a list of their own and need no such test.
    for (const ChallengeCard& card : result.userUnits) {
        if (IsChallengeCardOut(card)) _units.push_back(ToChallengeCardData(card));
    }
    SortByDeckIndex(_units);
    _spells = _parameters.SpellsLeftInDeck;
    for (const ChallengeCard& card : result.dropoutsSpells) _spells.push_back(ToChallengeCardData(card));
    SortByDeckIndex(_spells);
    // Each list keeps its own copy, whatever becomes of the deck after this.
    if (_outUnitsListView) {
        _outUnitsListView->Construct(std::make_shared<challenge::SimpleChallengeCardsDataSource>(_units), {}, {});
    }
    if (_outSpellsListView) {
        _outSpellsListView->Construct(std::make_shared<challenge::SimpleChallengeCardsDataSource>(_spells), {}, {});
    }
}

// The skin is not taken from the battle's card but looked up by name in the player's own pool,
// units or spells by the card's type. Without a run the skin stays 0 and no warning is logged. The
// record is a new one, so changing it leaves the deck's records alone.
challenge::ChallengeCardDataPtr ChallengeBattleResultWindow::ToChallengeCardData(
    const ChallengeCard& challengeCard) const {
    int skinNumber = 0;
    if (const auto* run = ChallengeRunState()) {
        const auto& pool = challengeCard.type == CardType::UNIT ? run->UserUnits() : run->UserSpells();
        if (const auto own = challenge::ChallengeDataExtensions::FindByName(pool, challengeCard.name)) {
            skinNumber = own->SkinNumber;
        } else {
            kLog.LogWarning("{} is not among the player's challenge cards; showing its first skin", challengeCard.name);
        }
    }
    auto card = std::make_shared<challenge::ChallengeCardData>(challengeCard.name, challengeCard.type);
    card->PlaceOrIndexInDeck = challengeCard.placeOrIndex;
    card->SkinNumber = skinNumber;
    card->Health = challengeCard.currHealth;
    card->MaxHealth = challengeCard.maxHealth;
    card->Level = challengeCard.level;
    return card;
}

// Lost cards go back between the ones that are left: indexes 0 and 2 left with 1 lost give 0, 1,
// 2. The sort is stable, so on equal indexes the card appended first, the one still left, stays in
// front.
void ChallengeBattleResultWindow::SortByDeckIndex(challenge::ChallengeCards& cards) {
    std::ranges::stable_sort(cards, {}, [](const auto& card) { return card->PlaceOrIndexInDeck; });
}

void ChallengeBattleResultWindow::UpdateVisuals() {
    // The enumerator's name is itself the theme id, so the names in ChallengeBattleResult and the
    // themes set up on the switcher have to match. Tips appear after a draw or a loss, not after a
    // win.
    const ChallengeBattleResult result = _parameters.BattleResult.result;
    if (_stateThemeSwitcher) _stateThemeSwitcher->ApplyTheme(std::string(EnumName(result)));
    // The win plate is the clip's to bring in.
    if (result == ChallengeBattleResult::WIN && _animation) _animation->Play("ShowWinResult");
    if (result != ChallengeBattleResult::WIN && _tipsManager) _tipsManager->Show();
}

std::string ChallengeBattleResultWindow::GetTitleForRewardsWindow(
    const protocol::challenge::ChallengeBattleResultNotify& battleResult) {
    // A new difficulty is tested first, so it gives the title even when the run is also marked
    // finished. With neither flag the title is empty.
    if (battleResult.isNewDifficultyReached) {
        return app::L10n("challenge_battle_result_window_challenge_new_difficulty_reached_rewards_title",
                         battleResult.difficulty);
    }
    if (battleResult.isFinished) return app::L10n("challenge_battle_result_window_challenge_finished_rewards_title");
    return "";
}

void ChallengeBattleResultWindow::OnOkButtonClicked() {
    // Reads and clears the flag in one step, so a second press, or the back button that also leads
    // here, cannot open the rewards twice.
    if (!std::exchange(_eligibleForClose, false)) return;
    OpenRewardsWindow();
    // Copied before Close, so that the call after it does not depend on the window's own members.
    std::function<void()> onClose = _parameters.OnClose;
    Close();
    if (onClose) onClose();
}

void ChallengeBattleResultWindow::OpenRewardsWindow() {
    _windowsManager->OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{.Title = GetTitleForRewardsWindow(_parameters.BattleResult),
                                    .Rewards = game::RewardsCreators::CreateRewardsList(_parameters.BattleResult),
                                    .Type = game::SafeWindowParameters::RewardType::Simple});
}

}  // namespace mg::challenge
