/*
 * Shows a challenge run as a map of checkpoints with its difficulty and a countdown, all drawn
 * from the shared challenge state. The map presenter creates the checkpoint objects when they are
 * not yet built and afterwards just refreshes their flags from the current checkpoint number. A
 * state change reaches the presenter and the window through separate subscriptions. Checkpoint
 * clicks go the other way, from the checkpoint through the presenter to the window, which opens
 * the challenge. The presenter needs Construct before UpdateMap and SubscribeToEvents, since both
 * read the state.
 */
#include "challenge/ui/lobby/challenge_lobby_window.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/scene/rect_transform_ext.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/layout.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {
namespace {

const core::LogService kLog("CHALLENGE");

}  // namespace

MG_COMPONENT(ChallengeCheckpoint, Component, _type, _showAwardsInfoButton, _awardDescriptionHintCenter,
             _stateThemeSwitcher, Click);
MG_COMPONENT(CheckpointAwardsHint, ui::Hint, _message, _pivotOffset);
MG_COMPONENT(ChallengeNewDifficultyDialog, ui::SimpleDialog, _difficultyLabel);
MG_COMPONENT(ChallengeMapPresenter, Component, _checkpointAwardsHint, _roadSkeletonGraphic, _checkpointsRoots,
             _checkpointPrefabs);
MG_COMPONENT(ChallengeLobbyWindow, ui::Window, _stateThemeSwitcher, _challengeMapPresenter, _difficultyLabel,
             _endsInTimer, _startsInTimer, _newDifficultyDialogPrefab, OnHelpButtonClicked, OnTop100ButtonClicked);

// The network service's state comes first; the one registered in the world is used when there is
// no service. The result may be null, so callers test it.
IChallengeState* FindChallengeState() {
    if (auto* service = ChallengeService()) return service->ChallengeState();
    return World::Current().FindLocal<IChallengeState>();
}

// --- a checkpoint

SceneObject* ChallengeCheckpoint::AwardDescriptionHintCenter() const {
    // Without a centre of its own the hint is placed over the checkpoint itself.
    return _awardDescriptionHintCenter ? _awardDescriptionHintCenter.Get() : &Object();
}

void ChallengeCheckpoint::OnStart() {
    if (_showAwardsInfoButton)
        _showAwardsInfoButton->OnClick.Subscribe(this, [this] { OnAwardsInfoClick.Raise(*this); });
}

void ChallengeCheckpoint::UpdateVisuals() {
    // The checkpoint's type is joined by one of the three states, because UpdateCheckpoints sets
    // the flags from a single comparison of numbers.
    _themes.AddTheme(_type)
        .AddThemeWhen(IsLocked, ThemesList::Locked)
        .AddThemeWhen(IsCurrent, ThemesList::Current)
        .AddThemeWhen(IsPassed, ThemesList::Passed);
    if (_stateThemeSwitcher) _stateThemeSwitcher->ApplyTheme(_themes.Build());
}

// --- the award hint

std::string CheckpointAwardsHint::BuildDescription(const ChallengeCheckpointInfo& info) {
    LogInfo("BuildDescription for: {}", core::ProtoToString(info));
    // The words complete the localization keys, and their order here is the order of the lines in
    // the hint.
    const std::pair<const char*, int> awards[] = {{"gold", info.goldAward},
                                                  {"silver", info.silverAward},
                                                  {"challenge_coins", info.coinsAward},
                                                  {"gem", info.gemAward},
                                                  {"unit_xp", info.unitExpAward}};
    std::string lines;
    for (const auto& [word, value] : awards) {
        if (value < 1) continue;
        const std::string line =
            app::L10nWithPrefix(word, "challenge_lobby_window_checkpoint_award_description_", value);
        // An award whose text comes out empty is skipped, so it leaves no blank line.
        if (line.empty()) continue;
        // The break goes between lines and not after the last. Gold 100, silver 0 and gems 5 give
        // two lines with one break between them.
        if (!lines.empty()) lines += '\n';
        // The tag keeps the text from wrapping inside one award.
        lines += fmt::format("<nobr>{}</nobr>", line);
    }
    return app::L10n("challenge_lobby_window_checkpoint_award_description", lines);
}

void CheckpointAwardsHint::Init(const ChallengeCheckpointInfo& info) {
    if (_message) _message->SetText(BuildDescription(info));
}

void CheckpointAwardsHint::Show(Vec2 screenPos, SceneObject* newViewport) {
    Hint::Show(screenPos + _pivotOffset, newViewport);
    // An unflipped hint already stands where it should; the rest corrects the offset for a hint
    // that was turned to the other side.
    if (!FlippedX() && !FlippedY()) return;
    const Camera& camera = Camera::Current();
    // The offset is in screen units but the position below is in world units. Taking the
    // difference of two converted points leaves the offset's world size without the camera's
    // position.
    const Vec2 offset = camera.ScreenToWorld(screenPos + _pivotOffset) - camera.ScreenToWorld(screenPos);
    Vec2 point = Object().WorldPosition();
    // Taking the offset off twice mirrors the hint across its anchor. With the anchor at 100 and
    // an offset of 40, a hint at 140 moves to 60.
    if (FlippedY()) point.y -= 2 * offset.y;
    if (FlippedX()) point.x -= 2 * offset.x;
    Object().SetWorldPosition(point);
}

// --- the difficulty dialog

void ChallengeNewDifficultyDialog::Show(int difficultyLevel, CloseHandler closeHandler) {
    if (_difficultyLabel) _difficultyLabel->SetText(app::L10n("challenge_new_difficulty_label", difficultyLevel));
    ShowInternal(std::move(closeHandler));
}

// --- the map

void ChallengeMapPresenter::Construct(IChallengeState* challengeState, app::ISoundService* soundService) {
    _challengeState = challengeState;
    _soundService = soundService;
}

void ChallengeMapPresenter::SubscribeToEvents() {
    // Without a state the test stops before the exchange, so the flag stays false and a later call
    // can still subscribe. Once subscribed, further calls do nothing.
    if (!_challengeState || std::exchange(_subscribed, true)) return;
    _challengeState->OnStateChanged.Subscribe(this, &ChallengeMapPresenter::HandleStateChanged);
    // A new checkpoint list just empties the map. The next state change during a run builds it
    // again, because CleanUp clears _built.
    _challengeState->OnCheckpointsListChanged.Subscribe(this, &ChallengeMapPresenter::CleanUp);
}

// Reached through SubscribeToEvents, which requires a state, so the pointer is not tested here.
void ChallengeMapPresenter::HandleStateChanged() {
    // A finished run leaves an empty map until the next one is described.
    if (_challengeState->IsRunning()) {
        UpdateMap();
    } else {
        CleanUp();
    }
}

void ChallengeMapPresenter::UpdateMap() {
    EnsureCheckpointsCreated();
    UpdateCheckpoints();
    UpdateRoadAnimation();
}

void ChallengeMapPresenter::EnsureCheckpointsCreated() {
    if (!_built) CreateCheckpoints();
}

void ChallengeMapPresenter::CleanUp() {
    for (const auto& root : _checkpointsRoots) {
        if (root) core::Clear(*root);
    }
    _checkpoints.clear();
    _built = false;
}

const Template* ChallengeMapPresenter::GetPrefabForCheckpoint(const ChallengeCheckpointInfo& info) const {
    const auto found = _checkpointPrefabs.find(info.type);
    // A type without an entry and an entry with an empty template are treated alike. The pointer
    // leads into _checkpointPrefabs and holds as long as that entry does.
    return found == _checkpointPrefabs.end() || !found->second ? nullptr : &found->second;
}

void ChallengeMapPresenter::CreateCheckpoints() {
    CleanUp();
    // Must follow CleanUp, which resets the flag. It is set even if there turn out to be no
    // checkpoints, so an empty map is not rebuilt on each update until CleanUp runs again.
    _built = true;
    if (!_challengeState || !_challengeState->HasCheckpoints()) return;
    const auto& infos = _challengeState->Checkpoints();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const ChallengeCheckpointInfo& info = infos[i];
        // The server's ladder may outgrow the map: what has no slot or no look is left off, and the rest shown.
        const Template* prefab = GetPrefabForCheckpoint(info);
        if (i >= _checkpointsRoots.size() || !_checkpointsRoots[i] || !prefab) {
            kLog.LogWarning("Checkpoint {} of {} (number {}, {}) has {}; it is left off the map", i + 1, infos.size(),
                            info.number, core::ToText(info.type), prefab ? "no slot" : "no template");
            // The blank entry keeps later checkpoints at their own index. If the third of five has
            // no template, index 2 stays blank and the fourth still lands at index 3.
            _checkpoints.emplace_back();
            continue;
        }
        auto& checkpoint = prefab->Instantiate<ChallengeCheckpoint>(_checkpointsRoots[i].Get());
        checkpoint.SetCheckpointInfo(info);
        checkpoint.OnClick.Subscribe(this, &ChallengeMapPresenter::HandleCheckpointClick);
        checkpoint.OnAwardsInfoClick.Subscribe(this, &ChallengeMapPresenter::HandleCheckpointAwardInfoClick);
        _checkpoints.emplace_back(&checkpoint);
    }
}

void ChallengeMapPresenter::UpdateCheckpoints() {
    if (!_challengeState || !_challengeState->HasCheckpoints()) return;
    const int current = _challengeState->CurrentCheckpoint();
    for (const ChallengeCheckpointInfo& info : _challengeState->Checkpoints()) {
        // Numbers start at 1 and indexes at 0. Creation went by position in the list, so this
        // relies on checkpoint number n standing at place n - 1.
        const int index = info.number - 1;
        ChallengeCheckpoint* item = index >= 0 && index < int(_checkpoints.size()) ? _checkpoints[index].Get() : nullptr;
        if (!item) {
            // A blank entry within the range was already logged when the map was built, so just a
            // number outside the range is reported here.
            if (index < 0 || index >= int(_checkpoints.size()))
                kLog.LogWarning("Checkpoint number {} is outside 1 to {}; it is not shown", info.number,
                                _checkpoints.size());
            continue;
        }
        // Exactly one flag ends up true. With checkpoint 3 current, 1 and 2 are passed, 3 is
        // current and 4 onwards are locked.
        item->IsPassed = info.number < current;
        item->IsLocked = current < info.number;
        item->IsCurrent = info.number == current;
        item->UpdateVisuals();
    }
}

void ChallengeMapPresenter::UpdateRoadAnimation() {
    if (!_roadSkeletonGraphic || !_challengeState) return;
    // Keeps the animation name within the map's slots: with 10 slots, checkpoint 12 plays Slot10
    // and checkpoint 0 plays Slot1. The inner max keeps the upper bound at 1 or more, since
    // std::clamp requires the bounds to be in order.
    const int slot = std::clamp(_challengeState->CurrentCheckpoint(), 1, std::max(1, SlotCount()));
    _roadSkeletonGraphic->Play(fmt::format("Slot{}", slot));
}

void ChallengeMapPresenter::HandleCheckpointClick(ChallengeCheckpoint& checkpoint) {
    OnCheckpointClick.Raise(checkpoint);
}

void ChallengeMapPresenter::HandleCheckpointAwardInfoClick(ChallengeCheckpoint& checkpoint) {
    ShowCheckpointAwardsHint(checkpoint);
}

void ChallengeMapPresenter::ShowCheckpointAwardsHint(ChallengeCheckpoint& checkpoint) {
    if (!_checkpointAwardsHint) return;
    const Vec2 center = core::GetScreenRect(*checkpoint.AwardDescriptionHintCenter()).Center();
    _checkpointAwardsHint->Init(checkpoint.CheckpointInfo());
    _checkpointAwardsHint->Show(center);
    // Init has just changed the text, so the layout is rebuilt at once to fit it.
    RebuildLayout(_checkpointAwardsHint->Object());
    if (_soundService) _soundService->PlaySound(app::SoundId::ChallengeLobbyShowCheckpointAwardsInfo);
}

// --- the window

bool ChallengeLobbyWindow::IsChallengeAvailable() const {
    // A stopped run still counts as available while the time of its next change is known; a
    // negative timeout means it is not.
    return _challengeState && (_challengeState->IsRunning() || _challengeState->StateChangeTimeout() >= 0);
}

Routine ChallengeLobbyWindow::InitCoroutine(std::any parameters) {
    _challengeState = FindChallengeState();
    if (_challengeState && _challengeMapPresenter) {
        _challengeMapPresenter->Construct(_challengeState, app::AllServices::Find<app::ISoundService>());
        // Called directly, without the IsRunning test of HandleStateChanged, so opening the window
        // after a run has finished still draws that run's checkpoints.
        _challengeMapPresenter->UpdateMap();
        _challengeMapPresenter->SubscribeToEvents();
        _challengeMapPresenter->OnCheckpointClick.Subscribe(this, &ChallengeLobbyWindow::HandleCheckpointClick);
    }
    if (_challengeState) {
        // Remembered before subscribing, so the first change is compared with what the window
        // shows and not with the fields' starting values.
        _difficultyShown = _challengeState->Difficulty();
        _initializedShown = _challengeState->IsInitialized();
    }
    UpdateVisuals();
    if (_challengeState)
        _challengeState->OnStateChanged.Subscribe(this, &ChallengeLobbyWindow::HandleChallengeStateChanged);
    co_await Window::InitCoroutine(std::move(parameters));
}

void ChallengeLobbyWindow::UpdateVisuals() {
    if (_difficultyLabel)
        _difficultyLabel->SetText(app::L10n("challenge_lobby_window_complexity_label", _difficultyShown));
    const bool running = _challengeState && _challengeState->IsRunning();
    const bool described = _challengeState && _challengeState->IsInitialized();
    // The countdown goes on from where it stood when the state heard of it, however long ago that was; it is shown
    // only while it counts towards something known.
    const std::int64_t left = _challengeState ? _challengeState->StateChangeTimeoutLeft() : -1;
    const bool counting = described && IsChallengeAvailable();
    // At most one timer is visible. A described run that is stopped, with 60 left until its
    // change, shows the starting timer and hides the ending one.
    if (_endsInTimer) _endsInTimer->SetActive(counting && running);
    if (_startsInTimer) _startsInTimer->SetActive(counting && !running);
    if (ui::TextTimer* timer = running ? _endsInTimer.Get() : _startsInTimer.Get()) timer->StartTimer(left);
    // Waiting means there is a state that has not been described yet. Unavailable covers both no
    // state at all and a stopped run with no known next change.
    if (_challengeState && !described) {
        _themes.AddTheme(ThemesList::Waiting);
    } else if (IsChallengeAvailable()) {
        _themes.AddTheme(running, ThemesList::Running, ThemesList::NotRunning);
    } else {
        _themes.AddTheme(ThemesList::Unavailable);
    }
    if (_stateThemeSwitcher) _stateThemeSwitcher->ApplyTheme(_themes.Build());
}

void ChallengeLobbyWindow::HandleChallengeStateChanged() {
    const int difficulty = _challengeState->Difficulty();
    if (difficulty != _difficultyShown) {
        // Only a climb within a run that was already described is news; a first description or a new run is not.
        const bool rose = _initializedShown && difficulty > _difficultyShown;
        _difficultyShown = difficulty;
        if (rose) OnDifficultyChanged(difficulty);
    }
    // Updated after the comparison, which needs to know whether the state had been described
    // before this change.
    _initializedShown = _challengeState->IsInitialized();
    UpdateVisuals();
}

void ChallengeLobbyWindow::OnDifficultyChanged(int newDifficulty) {
    if (!_newDifficultyDialogPrefab) return;
    auto& dialog = _newDifficultyDialogPrefab.Instantiate<ChallengeNewDifficultyDialog>(&Object());
    // The handler holds a handle and tests it, because the dialog is created under the window and
    // may be gone by the time the handler runs.
    dialog.Show(newDifficulty, [dialog = Handle<ChallengeNewDifficultyDialog>(&dialog)](ui::SimpleDialog::CloseResult) {
        if (dialog) dialog->Object().Destroy();
    });
}

// A finished run's road stays on the map, lit up to where it stopped, but has no deck left to build or fight with.
void ChallengeLobbyWindow::HandleCheckpointClick(ChallengeCheckpoint& checkpoint) {
    if (!checkpoint.IsCurrent || !_challengeState || !_challengeState->IsRunning() || !_windowsManager) return;
    _windowsManager->OpenWindow(ui::WindowType::Challenge);
}

void ChallengeLobbyWindow::OnHelpButtonClicked() {
    if (!_windowsManager) return;
    _windowsManager->OpenWindow(ui::WindowType::Help,
                                ui::HelpParameters{app::L10n("challenge_lobby_window_help_window_title"),
                                                   app::L10n("challenge_lobby_window_help_window_message")});
}

void ChallengeLobbyWindow::OnTop100ButtonClicked() {
    if (_windowsManager) _windowsManager->OpenWindow(ui::WindowType::ChallengeTop);
}

}  // namespace mg::challenge
