/*
 * Runs the adventure map as three layers, a zone list, one zone's road and a battle preview over
 * it, and takes a battle from a click to the server's answer. Clicks come in through events
 * subscribed on waking, open the next layer, and the back button undoes them one layer at a time.
 * A start passes an energy check, then a deck check, then an animation, and only then is the
 * request sent. One flag, set once the deck check has passed and cleared when the request settles
 * or is not sent, keeps a second start out meanwhile. Results pushed by the server refresh
 * whichever layers are open.
 */
#include "modes/adventure/window/adventure_window.hpp"

#include <charconv>

#include "account/profile/spend.hpp"
#include "account/profile/user_profile.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/animator.hpp"
#include "engine/assets/template.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/choose_deck_window_parameters.hpp"
#include "game/cards/deck.hpp"
#include "game/cards/game_card_service.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "modes/adventure/window/adventure_panels.hpp"
#include "modes/adventure/window/battle_preview.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money_fwd.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/windows/dialogs/not_enough_energy_dialog.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using ui::WindowType;
using EnergyResult = ui::NotEnoughEnergyParameters::Result;

}  // namespace

MG_COMPONENT(AdventureWindow, ui::Window, _zoneContent, _battleContent, _battlePreview, _uiStateAnimator,
             OnChooseDeckBtnClicked, OnEditDeckButtonClicked, OnSwipeDeck, OnAnimationEventStartBattleAnimationFinished,
             OnAnimationEventBattlePreviewShown, OnAnimationEventBattlePreviewHidden);

// The service and the cards manager are stored first because the handlers subscribed below use
// both without a null check.
void AdventureWindow::OnAwake() {
    Window::OnAwake();
    _gameAdventureService = &_appService->Get<GameAdventureService>();
    _cardsManager = &game::CardsManager::Current();
    _gameAdventureService->ResultNotify.Subscribe(this, &AdventureWindow::HandleResultNotify);
    _cardsManager->DeckUpdated.Subscribe(this, [this](game::Deck* deck) { _battlePreview->UpdateDeck(deck); });
    // Swiping or choosing a deck elsewhere only changes the active deck in the manager; this
    // subscription is what brings the preview into line. The deck may be null, which the log line
    // allows for.
    _cardsManager->ActiveDeckChanged.Subscribe(this, [this](game::Deck* deck) {
        LogInfo("OnActiveDeckChanged: {}, choosing it", deck ? deck->Name : "none");
        _battlePreview->ChooseDeck(deck);
    });
    _zoneContent->OnZoneItemClick.Subscribe(this, &AdventureWindow::HandleZoneItemClick);
    if (_windowsManager) _windowsManager->OnShownWindowsChanged.Subscribe(this, [this] { MakeWayForALesson(); });
    // Covered by another window mid-way, a start's bounce or the preview's slide goes on once the map is back.
    if (_uiStateAnimator) _uiStateAnimator->keepStateOnDisable = true;
    _battleContent->OnBattleClick.Subscribe(this, [this](const std::string& zone, const BattleInfo& battle) {
        if (_soundService) _soundService->PlaySound(app::SoundId::AdventureCheckpointClick);
        OpenBattlePreview(zone, battle);
    });
    // The map starts on the zone list alone; InitCoroutine may then open a road or a preview on
    // top of this state.
    _zoneContent->SetActive(true);
    _battleContent->SetActive(false);
    _battlePreview->SetActive(false);
}

void AdventureWindow::OnEnable() {
    MakeWayForALesson();
}

// A deck or training tutorial that waits for its step goes on in the lobby, so the map makes way for it; so it does for
// a step that the lobby showed on the way here, which the map would otherwise cover with no way on. A step waits while
// a window lies over the map, such as a battle's result, and the map makes way once it is on top again.
void AdventureWindow::MakeWayForALesson() {
    // Without a windows manager there is no way to tell what is on top, so the map then counts as
    // the top window.
    if (_windowsManager && _windowsManager->GetTopWindow() != this) return;
    const auto step = ui::Tutorials::StartedTutorialStep();
    if (!step) return;
    if (step->tutorial != ui::TutorialType::Deck && step->tutorial != ui::TutorialType::TrainCard) return;
    if (!step->activated && !step->waiting) ui::Tutorials::TutorialCommandTriggered(step->tutorial, step->command);
    const auto after = ui::Tutorials::StartedTutorialStep();
    if (after && after->activated) Close();
}

// Shows the zone list, then goes deeper if the parameters ask for it. OpenCurrentBattle takes
// precedence, and a zone name or index given with it is ignored, even when there is no current
// battle.
Routine AdventureWindow::InitCoroutine(WindowParameters parameters) {
    // Hiding the road first makes Zone() null, so that the check after OpenZone below can tell
    // whether a road was really opened.
    _battleContent->Hide();
    _zoneContent->Show(_gameAdventureService->Zones(), _gameAdventureService->UserProgress());
    if (parameters.OpenCurrentBattle) {
        const ZonePtr zone = _gameAdventureService->CurrentZone();
        const BattlePtr battle = _gameAdventureService->CurrentBattle();
        if (zone && battle) {
            OpenZone(zone);
            // OpenZone may refuse a locked zone or one with no road, and a preview must not open
            // over the list in that case.
            if (_battleContent->Zone()) OpenBattlePreview(zone->name, *battle);
        }
    } else if (!parameters.ZoneNameOrIndex.empty()) {
        const std::string& wanted = parameters.ZoneNameOrIndex;
        // A name match wins over an index, so a zone whose name is a number can still be reached
        // by that name.
        ZonePtr zone = _gameAdventureService->FindZoneByName(wanted);
        const auto zones = _gameAdventureService->Zones();
        int index = -1;
        const auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
        // The whole text must be a number within the list, counted from zero. With five zones "2"
        // opens the third; "2a" fails because parsing stops before the end, "-1" and "5" fail the
        // range checks, and a number too big for an int comes back as an error.
        if (!zone && error == std::errc() && end == wanted.data() + wanted.size() && index >= 0 &&
            index < int(zones.size()))
            zone = zones[std::size_t(index)];
        if (zone) OpenZone(zone);
    }
    co_await NextFrame();
}

bool AdventureWindow::ZoneShown() const {
    return _battleContent && _battleContent->Active();
}

bool AdventureWindow::BattlePreviewShown() const {
    return _battlePreview && _battlePreview->Active();
}

// A click on a locked item does nothing, without even a sound. Otherwise the zone is looked up
// again by name, so the road is built from the service's record and not from the item's own; a
// name that is no longer found gives null, which OpenZone ignores.
void AdventureWindow::HandleZoneItemClick(AdventureZoneItem& item) {
    if (item.IsLocked()) return;
    if (_soundService) _soundService->PlaySound(app::SoundId::AdventureZoneClick);
    OpenZone(_gameAdventureService->FindZoneByName(item.Zone().name));
}

// Moves from the list to a zone's road. A locked zone gets a toast here, which serves the callers
// that don't check the lock themselves, such as InitCoroutine.
void AdventureWindow::OpenZone(const ZonePtr& zone) {
    if (!zone) return;
    if (zone->isLocked) {
        _windowsManager->ShowToast(app::L10n("adventure_window_zone_is_not_available", zone->title));
        return;
    }
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::Adventure, "OnZoneClicked");
    // Without a road for it the player stays on the list.
    if (!_battleContent->Show(zone)) return;
    // The list goes only after the road has shown, so a failed Show never leaves the map empty.
    _zoneContent->Hide();
}

// Opens the preview with the active deck. With no deck it asks the server once and calls itself
// again with askForDecks false, so a second miss ends in the dialog and not in an endless round of
// requests.
void AdventureWindow::OpenBattlePreview(const std::string& zoneName, const BattleInfo& battle, bool askForDecks) {
    game::Deck* deck = _cardsManager->ActiveDeck();
    if (!deck && askForDecks) {
        // On a bad line the decks may have failed to come, or the server not have made one active: before the player
        // is told that he has no squad, the server is asked again.
        _appService->Get<game::GameCardService>().UpdateCardDecks(
            ui::WithProgress(this, [this, zoneName, battle] { OpenBattlePreview(zoneName, battle, false); }),
            net::DEFAULT_TIMEOUT);
        return;
    }
    if (!deck) {
        _windowsManager->OpenDialog(
            app::L10n("adventure_window_no_decks_dialog_title"), app::L10n("adventure_window_no_decks_dialog_msg"), "",
            "", [this] { _windowsManager->OpenWindow(WindowType::CardCollection); }, {}, true);
        return;
    }
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::Adventure, "OnBattleClicked");
    // Only the battle's number is used from the argument; the record shown is the one the service
    // holds now, which matters after a wait for decks.
    _battlePreview->Show(zoneName, _gameAdventureService->FindBattle(zoneName, battle.number), deck);
}

// Steps back one layer: from preview to road, from road to list, and from the list on to the base
// window's own handling.
void AdventureWindow::OnBackButtonPressed() {
    if (_battlePreview->Active()) {
        // A second press while it slides away, or while a battle starts, waits for that.
        if (!_battlePreview->CurrentZone().empty() && !_startingBattle) _battlePreview->Hide();
    } else if (!_battleContent->Active()) {
        Window::OnBackButtonPressed();
    } else {
        _battleContent->Hide();
        // This Show without arguments only makes the list active again; its items stay as they
        // were built and are not created anew.
        _zoneContent->Show();
    }
}

// Checks energy before anything else. With a cost of 6, a player who has 6 goes straight to Start,
// while one who has 5 gets the dialog, whose result leads to a start for a video, a start for
// gold, or nothing.
void AdventureWindow::StartBattle(const std::string& zone, int battle, int energy) {
    if (account::UserProfile::Instance().Energy.Value() < energy) {
        ui::NotEnoughEnergyParameters parameters{
            .price = _gameAdventureService->EnergyRefillCost(),
            .resultAction = Bound(this,
                                  [this, zone, battle, energy](EnergyResult result) {
                                      // A battle paid for with a video costs neither energy nor
                                      // gold, hence the two zeros.
                                      if (result == EnergyResult::StartBattleForViewedRewardedVideo)
                                          Start(zone, battle, 0, 0);
                                      if (result == EnergyResult::StartBattleForGold)
                                          StartBattleForGold(zone, battle, energy);
                                  }),
            .zoneName = zone,
            .battleNumber = battle};
        // The dialog offers a video only when it is given one to follow.
        _windowsManager->OpenWindow(WindowType::NotEnoughEnergy, std::move(parameters), [](ui::Window* dialog) {
            if (SceneObject* video = dialog ? dialog->Object().FindChild("Video") : nullptr)
                Template("adventure/energy_video").Instantiate(video);
        });
        return;
    }
    Start(zone, battle, energy, 0);
}

// The price is read again at this point, not taken from the dialog. Affording it is checked before
// the animation plays, but the gold itself goes with the request in SendStartRequest. The energy
// cost is passed on too, because the refill only makes it payable.
void AdventureWindow::StartBattleForGold(const std::string& zone, int battle, int energy) {
    const int refill = _gameAdventureService->EnergyRefillCost();
    if (account::Afford(*this, {protocol::money::MoneyType::GOLD, refill})) Start(zone, battle, energy, refill);
}

void AdventureWindow::StartBattleForViewedRewardedVideo(const std::string& zone, int battle) {
    Start(zone, battle, 0, 0);
}

// Every way of starting a battle ends up here. The flag is raised only after the deck check, so a
// player sent off to complete the squad can press start again afterwards.
void AdventureWindow::Start(const std::string& zone, int battle, int energyCost, int refillCost) {
    if (_startingBattle) return;
    game::Deck* deck = _cardsManager->ActiveDeck();
    if (!deck || !deck->CanPlay()) {
        _windowsManager->OpenDialog(
            app::L10n("adventure_window_squad_not_fully_recruited_dialog_title"),
            app::L10n("adventure_window_squad_not_fully_recruited_dialog_msg"),
            app::L10n("adventure_window_squad_not_fully_recruited_dialog_btn_ok"),
            app::L10n("adventure_window_squad_not_fully_recruited_dialog_btn_cancel"),
            [this] {
                if (game::Deck* active = _cardsManager->ActiveDeck())
                    _windowsManager->OpenWindow(WindowType::DeckConstructor, active);
            },
            {}, true);
        return;
    }
    _startingBattle = true;
    // Without an animator nothing would ever finish, so the request goes at once.
    if (!_uiStateAnimator) return SendStartRequest(zone, battle, energyCost, refillCost);
    // The request is queued before the trigger is set, so it is in place when the animation's
    // finishing event arrives. It holds copies of its arguments, as the caller's strings may not
    // live that long.
    _onStartBattleAnimationFinished.push_back(
        [this, zone, battle, energyCost, refillCost] { SendStartRequest(zone, battle, energyCost, refillCost); });
    _uiStateAnimator->SetTrigger("StartBattle");
}

// The refill was paid in gold, the battle in energy or with a video. A refusal leaves the player on the preview, and
// spends nothing.
void AdventureWindow::SendStartRequest(const std::string& zone, int battle, int energyCost, int refillCost) {
    LogInfo("StartBattleRequest for zone name {} battle {}", zone, battle);
    const bool sent = account::Pay(
        *this,
        account::Purchase<protocol::adventure::StartBattleResponse>{
            .price = {protocol::money::MoneyType::GOLD, refillCost},
            .item = refillCost > 0 ? "refill_energy" : "",
            .send = [&](auto reply) { _gameAdventureService->StartBattleRequest(zone, battle, std::move(reply)); },
            .paid =
                [zone, battle, energyCost](auto&) {
                    // An energy cost of zero marks a start earned with a video, so it is logged as
                    // one ads_reward and not as zero energy.
                    if (energyCost < 1) {
                        app::Analytics::LogEventSpendVirtualCurrency("start_adventure_battle", "ads_reward", 1);
                    } else {
                        app::Analytics::LogEventSpendVirtualCurrency("start_adventure_battle", "energy", energyCost);
                    }
                    app::Analytics::LogAdventureBattleStarted(zone, battle);
                },
            .settled =
                [this](const protocol::adventure::StartBattleResponse* answer) {
                    // The flag is cleared before the answer is looked at, so a missing answer or a
                    // refusal also lets the player try again.
                    _startingBattle = false;
                    if (!answer) return LogWarning("Can't start battle");
                    const auto& result = *answer->result;
                    LogInfo("Start battle {}\n{}", core::ToText(result.resultCode), result.errorText);
                },
            .toastRefusal = false});
    // When nothing was sent no answer will come to clear the flag, and later presses would be
    // ignored.
    if (!sent) _startingBattle = false;
}

void AdventureWindow::OnChooseDeckBtnClicked() {
    _windowsManager->OpenWindow(
        WindowType::ChooseDeck,
        game::ChooseDeckWindowParameters{
            .ChooseDeckCallback =
                Bound(this, [this](bool) { _battlePreview->ChooseDeck(_cardsManager->ActiveDeck()); }),
            .CloseWhenChoosed = true});
}

void AdventureWindow::OnEditDeckButtonClicked() {
    if (game::Deck* deck = _cardsManager->ActiveDeck()) _windowsManager->OpenWindow(WindowType::DeckConstructor, deck);
}

void AdventureWindow::OnSwipeDeck(ui::SwipeController::SwipeDirection direction) {
    using enum ui::SwipeController::SwipeDirection;
    // Vertical swipes mean nothing here. A right swipe goes to the next deck and a left one to the
    // previous.
    if (direction != Left && direction != Right) return;
    const game::Deck* active = _cardsManager->ActiveDeck();
    const game::Deck* next =
        direction == Right ? _cardsManager->GetNextDeck(active) : _cardsManager->GetPrevDeck(active);
    // With no other deck to go to, the active one stays. The preview is not touched here; it
    // follows through ActiveDeckChanged.
    if (next && next != active) _cardsManager->SetActiveDeck(next->Number);
}

void AdventureWindow::StartShowBattlePreviewAnimation() {
    if (_uiStateAnimator) _uiStateAnimator->SetTrigger("ShowBattlePreview");
}

void AdventureWindow::StartHideBattlePreviewAnimation() {
    if (_uiStateAnimator) {
        _uiStateAnimator->SetTrigger("HideBattlePreview");
    } else {
        // Without an animator no event would arrive, so the end of the slide is reported at once
        // and the preview can finish hiding.
        OnAnimationEventBattlePreviewHidden();
    }
}

void AdventureWindow::OnAnimationEventStartBattleAnimationFinished() {
    // The list is emptied before its handlers run, so a repeated event sends nothing twice, and a
    // handler that queues another leaves this loop undisturbed.
    for (const auto& handler : std::exchange(_onStartBattleAnimationFinished, {})) handler();
}

void AdventureWindow::OnAnimationEventBattlePreviewShown() {
    _battlePreview->OnAnimationEventBattlePreviewShown();
}

void AdventureWindow::OnAnimationEventBattlePreviewHidden() {
    _battlePreview->OnAnimationEventBattlePreviewHidden();
}

// Refreshes the open layers, then may move the road to another zone. With road A open, a result
// for zone B whose progress is also in B switches to B, if the service knows it. A result whose
// progress is missing or names a different zone moves nothing, nor does one for the road already
// shown, or one that comes while only the list is open.
void AdventureWindow::HandleResultNotify(const BattleResultNotify& notify, bool) {
    const std::string text = core::ProtoToString(notify);
    LogInfo(">> OnAdventureResultNotify: {}", text);
    _zoneContent->UpdateContent(notify);
    const ZoneInfo* shown = _battleContent->Zone();
    // With no zone on show there are no battles to update.
    if (shown) _battleContent->UpdateContent(notify);
    // The preview of the battle just played is still open beneath the result, and its stars follow.
    if (_battlePreview->Active() && !_battlePreview->CurrentZone().empty()) _battlePreview->UpdateContent(notify);
    const std::string progressZone = notify.progress ? notify.progress->zoneName : std::string();
    if (notify.zoneName != progressZone) {
        LogInfo("OnAdventureResultNotify: skip");
    } else if (shown && shown->name != progressZone) {
        if (const ZonePtr zone = _gameAdventureService->FindZoneByName(progressZone)) {
            _battleContent->Show(zone);
        } else {
            LogInfo("OnAdventureResultNotify: skip3 the given zone (\"{}\") not found in list", progressZone);
        }
    } else {
        LogInfo("OnAdventureResultNotify: skip2 BattleContent.ZoneInfo={} BattleContent.ZoneInfo.name={}",
                shown ? "set" : "none", shown ? shown->name : "");
    }
    LogInfo("<< OnAdventureResultNotify: {}", text);
}

}  // namespace mg::modes
