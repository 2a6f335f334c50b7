/*
 * Fills and drives the panel between picking a battle and fighting it. Show stores the zone and
 * the battle record, then fills the team previews, the stars, the energy cost and the express
 * block from that record. Hide only starts the closing animation and empties the zone; the
 * contents stay filled until the animation's hidden event runs Clear. The start and express
 * handlers both test the zone, so that one string tells an open panel from a closing one. The
 * express count changes only through SetCurExpressBattlesNumber, which redraws the price with it.
 */
#include "modes/adventure/window/battle_preview.hpp"

#include <algorithm>

#include "account/profile/spend.hpp"
#include "account/profile/user_profile.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "app/services/all_services.hpp"
#include "app/sound/sound_service.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "game/cards/deck.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "modes/adventure/window/adventure_window.hpp"
#include "modes/adventure/window/battle_items.hpp"
#include "modes/preview/deck_preview.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money_fwd.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

}  // namespace

MG_COMPONENT(BattlePreview, AdventureContent, _adventrueWindow, _stars, _playerDeckPreview, _opponentDeckPreview,
             _startBattleCost, _expressBattleButton, _expressBattleCost, _expressBattlesNumber, _zoneThemeSwitcher,
             OnStartBattleClicked, OnChangeExpressBattleNumberButtonClicked, OnStartExpressBattleButtonClicked,
             OnAnimationEventBattlePreviewShown, OnAnimationEventBattlePreviewHidden);

void BattlePreview::OnAwake() {
    _gameAdventureService = &net::AppService::FindCurrent()->Get<GameAdventureService>();
    _soundService = app::AllServices::Find<app::ISoundService>();
    auto& profile = account::UserProfile::Instance();
    profile.Energy.OnValueChanged.Subscribe(this, [this](int) { UpdateExpressBattleCost(); });
    profile.MaxEnergy.OnValueChanged.Subscribe(this, [this](int) { UpdateExpressBattleCost(); });
}

// battleInfo must not be null, since it is read without a check; activeDeck may be, which leaves
// the player's side empty. The record is stored early because the steps below read it through
// _info.
void BattlePreview::Show(const std::string& zoneName, BattlePtr battleInfo, const game::Deck* activeDeck) {
    AdventureContent::Show();
    _currentZone = zoneName;
    _info = std::move(battleInfo);
    if (_zoneThemeSwitcher) _zoneThemeSwitcher->ApplyTheme(zoneName);
    ChooseDeck(activeDeck);
    _opponentDeckPreview->Clear();
    _opponentDeckPreview->Init(*_info);
    _stars->InitStars(_info->stars, false);
    _stars->SetActive(_info->battleType != BattleType::COMMON);
    if (_adventrueWindow) _adventrueWindow->StartShowBattlePreviewAnimation();
    _startBattleCost->SetText(app::L10n("start_battle_energy_cost", _info->energy));
    InitExpressBattleInfo();
    FireTutorialTrigger();
}

// The record in _info is kept, so an energy change can still redraw the express price while the
// animation runs.
void BattlePreview::Hide() {
    if (_soundService) _soundService->PlaySound(app::SoundId::AdventureBattlePreviewHide);
    if (_adventrueWindow) _adventrueWindow->StartHideBattlePreviewAnimation();
    _currentZone.clear();
}

void BattlePreview::Clear() {
    _playerDeckPreview->Clear();
    _opponentDeckPreview->Clear();
    _stars->ResetPlate();
}

// A null deck empties the player's side and makes UpdateDeck ignore updates until another deck is
// chosen.
void BattlePreview::ChooseDeck(const game::Deck* deck) {
    _currentDeck = deck;
    _playerDeckPreview->Clear();
    if (deck) _playerDeckPreview->Init(*deck, true);
}

// Redraws only for a new state of the deck on show. With deck 2 chosen, an update of deck 3 is
// ignored, and so is one of deck 2 when it is not created.
void BattlePreview::UpdateDeck(const game::Deck* deck) {
    if (deck && _currentDeck && deck->Number == _currentDeck->Number && deck->IsCreated()) ChooseDeck(deck);
}

// A first win also opens the express run of the battle.
void BattlePreview::UpdateContent(const BattleResultNotify&) {
    // The notification itself is not read: the new stars and the passed flag come from the record,
    // which must have been changed before this call.
    if (!_info) return;
    _stars->UpdateStars(_info->stars);
    InitExpressBattleInfo();
}

void BattlePreview::OnAnimationEventBattlePreviewShown() {
    SetActive(true);
}

void BattlePreview::OnAnimationEventBattlePreviewHidden() {
    // Clearing waits for this event, because an earlier Clear would empty the panel while it is
    // still moving out.
    Clear();
    SetActive(false);
}

// A press while the preview hides, or while a start is under way, does nothing.
void BattlePreview::OnStartBattleClicked() {
    if (_currentZone.empty() || !_info || !_adventrueWindow) return;
    if (_adventrueWindow->IsStartingBattle()) return;
    _adventrueWindow->StartBattle(_currentZone, _info->number, _info->energy);
}

int BattlePreview::CurExpressBattleCost() const {
    return _info ? _gameAdventureService->CalcExpressBattleCost(*_info, _curExpressBattlesNumber) : 0;
}

void BattlePreview::SetCurExpressBattlesNumber(int number) {
    _curExpressBattlesNumber = number;
    UpdateExpressBattleCost();
}

void BattlePreview::InitExpressBattleInfo() {
    if (!_info) return;
    // The table has to hold at least one entry, as its front is read without a check.
    const std::vector<int> offered = _gameAdventureService->GetExpressBattlesNumberTableForBattle(*_info);
    // Keeps the choice while it is offered, and steps it down when it is not.
    int choice = offered.front();
    // Relies on ascending order, since the last entry not above the old choice wins. With 1, 3 and
    // 5 offered, an old choice of 4 becomes 3, and 5 stays 5; the initial 0 matches nothing and
    // leaves the first entry, 1.
    for (int each : offered)
        if (each <= _curExpressBattlesNumber) choice = each;
    SetCurExpressBattlesNumber(choice);
}

void BattlePreview::UpdateExpressBattleCost() {
    if (!_info) return;
    LogInfo("UpdateExpressBattleCost() info={}", core::ProtoToString(*_info));
    const int price = CurExpressBattleCost();
    // The button needs a battle that is accessible, already passed and priced above zero. When it
    // is hidden, the labels are not touched and keep their old text.
    const bool shown = _info->isAccessible && price > 0 && _info->isPassed;
    _expressBattleButton->SetActive(shown);
    if (!shown) return;
    _expressBattleCost->SetText(app::L10n("adventure_window_start_express_battle_cost", price));
    _expressBattlesNumber->SetText(fmt::format("x{}", _curExpressBattlesNumber));
}

void BattlePreview::OnChangeExpressBattleNumberButtonClicked() {
    if (!_info) return;
    const std::vector<int> offered = _gameAdventureService->GetExpressBattlesNumberTableForBattle(*_info);
    const auto current = std::ranges::find(offered, _curExpressBattlesNumber);
    // The end test has to come first, because std::next must not step past the end. With 1, 3 and
    // 5 offered, 3 moves to 5, 5 wraps to 1, and a count that is not offered also goes to 1.
    const bool wraps = current == offered.end() || std::next(current) == offered.end();
    SetCurExpressBattlesNumber(wraps ? offered.front() : *std::next(current));
}

// The express battle is paid in gold, and reported as the energy that it took. A refusal leaves the preview as it was.
void BattlePreview::OnStartExpressBattleButtonClicked() {
    if (!_info || _currentZone.empty() || _expressPending) return;
    // Taken before paying and captured by value, so that the report can subtract: 50 before and 38
    // after is logged as 12. This relies on the profile's energy being up to date when paid runs.
    const int energyBefore = account::UserProfile::Instance().Energy.Value();
    account::Pay(*this, account::Purchase<protocol::adventure::StartAutoBattleResponse>{
                            .price = {protocol::money::MoneyType::GOLD, CurExpressBattleCost()},
                            .send =
                                [this](auto reply) {
                                    // Raised when the request goes out and dropped in settled,
                                    // even without an answer, so a press in between does nothing
                                    // and the button works again afterwards.
                                    _expressPending = true;
                                    _gameAdventureService->StartAutoBattleRequest(
                                        _currentZone, _info->number, _curExpressBattlesNumber, std::move(reply));
                                },
                            .paid =
                                [energyBefore](const protocol::adventure::StartAutoBattleResponse& answer) {
                                    app::Analytics::LogEventSpendVirtualCurrency(
                                        "start_adventure_auto_battle", "energy",
                                        energyBefore - account::UserProfile::Instance().Energy.Value());
                                    ui::WindowsManager::Current().OpenWindow(
                                        ui::WindowType::Safe,
                                        game::SafeWindowParameters{
                                            .Rewards = game::RewardsCreators::CreateRewardsList(answer),
                                            .Type = game::SafeWindowParameters::RewardType::SafeAdventure});
                                },
                            .settled =
                                [this](const auto* answer) {
                                    _expressPending = false;
                                    if (answer) InitExpressBattleInfo();
                                },
                            .toastRefusal = false});
}

}  // namespace mg::modes
