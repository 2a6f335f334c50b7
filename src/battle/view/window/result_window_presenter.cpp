#include "battle/view/window/result_window_presenter.hpp"

#include "battle/engine/core/battle_logic.hpp"
#include "battle/view/window/results/result_window_parameters.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/scene/world.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/RESULT_WINDOW_PRESENTER");

}  // namespace

ResultWindowPresenter::ResultWindowPresenter(net::AppService& appService, ui::WindowsManager& windowsManager,
                                             BattleLogic& battleLogic)
    : _windowsManager(&windowsManager), _battleLogic(battleLogic) {
    battleLogic.OnGameplayFinished.Subscribe(this, &ResultWindowPresenter::ShowResultWindow);
    battleLogic.OnBattleInvalidated.Subscribe(this, &ResultWindowPresenter::HandleAwaitedBattleResultImmediate);
    SubscribeToResults(appService);
}

void ResultWindowPresenter::SubscribeToResults(net::AppService& appService) {
    if (auto* adventure = appService.Find<modes::GameAdventureService>()) {
        adventure->ResultNotify.Subscribe(this, &ResultWindowPresenter::OnAdventureResultNotify);
        adventure->TutorialResultNotify.Subscribe(this, &ResultWindowPresenter::OnTutorialResultNotify);
    }
    // The arena, the trials and the challenge bring theirs with their modes.
    if (auto* modes = World::Current().FindLocal<IModeBattleResults>()) {
        modes->ArenaResultNotify.Subscribe(this, &ResultWindowPresenter::OnArenaResultNotify);
        modes->TrialBattleResultNotify.Subscribe(this, &ResultWindowPresenter::OnTrialBattleResultNotify);
        modes->OnBattleResultReceived.Subscribe(this, &ResultWindowPresenter::HandleChallengeBattleResultReceived);
    }
}

Completion ResultWindowPresenter::Complete() {
    return [self = Handle(this)] {
        if (self) self->NotifyCompleted();
    };
}

void ResultWindowPresenter::OnArenaResultNotify(const protocol::arena::GameArenaResultNotify& result) {
    PrepareResult([this, result] {
        OpenResultWindow(ui::WindowType::ArenaResult, ArenaResultWindowParameters{result, Complete()});
    });
}

void ResultWindowPresenter::OnAdventureResultNotify(const modes::BattleResultNotify& result, bool isBattlePassed) {
    kLog.LogInfo("OnAdventureResultNotify: isBattlePassed={} result={}", isBattlePassed, core::ProtoToString(result));
    PrepareResult([this, result, isBattlePassed] {
        OpenResultWindow(ui::WindowType::AdventureResult,
                         AdventureResultWindowParameters{result, isBattlePassed, Complete()});
    });
}

void ResultWindowPresenter::OnTutorialResultNotify(const protocol::adventure::TutorialResultNotify& result) {
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::Battle, "Battle.TutorialResult");
    PrepareResult([this, result] {
        // A lost lesson is not played on from here: the game starts again from its main scene.
        Completion onClose = Complete();
        if (!result.isWin) {
            onClose = [manager = _windowsManager] {
                if (manager) manager->Reconnect();
            };
        }
        OpenResultWindow(ui::WindowType::TutorialResult, TutorialResultWindowParameters{result, std::move(onClose)});
    });
}

void ResultWindowPresenter::OnTrialBattleResultNotify(const protocol::trial::GameTrialResultNotify& result) {
    PrepareResult([this, result] {
        // Not a text of its own: the trials say it so.
        _windowsManager->ShowToast(fmt::format("Trial {}", EnumName(result.result)));
        NotifyCompleted();
    });
}

void ResultWindowPresenter::HandleChallengeBattleResultReceived(
    const protocol::challenge::ChallengeBattleResultNotify& result) {
    ChallengeBattleResultWindowParameters parameters{.BattleResult = result, .OnClose = Complete()};
    // Copies of the lists, so that a rebuild of the deck after this leaves them be.
    if (const auto* run = ChallengeRunState()) {
        parameters.UnitsLeftInDeck = run->UserDeck().Units();
        parameters.SpellsLeftInDeck = run->UserDeck().Spells();
    }
    PrepareResult([this, parameters = std::move(parameters)] {
        OpenResultWindow(ui::WindowType::ChallengeBattleResult, parameters);
    });
}

// A result window that the game does not have yet ends the battle at once.
void ResultWindowPresenter::OpenResultWindow(ui::WindowType type, std::any parameters) {
    _windowsManager->OpenWindow(type, std::move(parameters), [self = Handle(this)](ui::Window* window) {
        if (!window && self) self->NotifyCompleted();
    });
}

void ResultWindowPresenter::ShowResultWindow() {
    if (_isDisposed) return kLog.LogInfo("Show result request ignored, reason - disposed state");
    if (GotBattleResult()) return CompleteWaiting();
    if (IsWaitingForResult()) return kLog.LogInfo("Already waiting for result, skipping show result request");
    kLog.LogInfo("Starting WaitForResult coroutine");
    _waitForBattleResultCoroutine = _windowsManager->StartRoutine(WaitForBattleResultCoroutine());
}

Routine ResultWindowPresenter::WaitForBattleResultCoroutine() {
    const double end = Clock::Current().RealTime() + WAIT_FOR_RESULT_TIMEOUT;
    while (!GotBattleResult() && Clock::Current().RealTime() < end) co_await NextFrame();
    CompleteWaiting();
}

void ResultWindowPresenter::CompleteWaiting() {
    kLog.LogInfo("Result awaiting complete, gotResult={}", GotBattleResult());
    HandleAwaitedBattleResult();
}

void ResultWindowPresenter::HandleAwaitedBattleResult() {
    if (std::exchange(_isAwaitedBattleResultHandled, true)) return;
    if (!GotBattleResult()) return NotifyCompleted();
    OnShowResultWindow.Raise();
    Completion show = _showBattleResultAction;
    show();
}

void ResultWindowPresenter::HandleAwaitedBattleResultImmediate() {
    StopWaitingForBattleResultCoroutine();
    HandleAwaitedBattleResult();
}

void ResultWindowPresenter::StopWaitingForBattleResultCoroutine() {
    if (!_waitForBattleResultCoroutine.Running()) return;
    kLog.LogInfo("Stopping waiting for battle result coroutine");
    _waitForBattleResultCoroutine.Stop();
}

void ResultWindowPresenter::NotifyCompleted() {
    if (_isDisposed) return;
    Dispose();
    OnCompleted.Raise();
}

void ResultWindowPresenter::Dispose() {
    _isDisposed = true;
    if (_waitForBattleResultCoroutine.Running()) _waitForBattleResultCoroutine.Stop();
    Expire();
}

}  // namespace mg::battle
