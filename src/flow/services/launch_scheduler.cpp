#include "flow/services/launch_scheduler.hpp"

#include <set>

#include "app/startup/scene_loading_manager.hpp"
#include "core/text/type_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/scene/world.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::flow {
namespace {

using Scheduler = PendingWindowsOnApplicationLaunchSchedulerUiMicroService;
using ui::WindowType;

// The first-run tutorials block throughout; the training one only while it shows something.
bool IsAppSurfingBlockedByTutorial() {
    using enum ui::TutorialType;
    return std::ranges::any_of(std::array{Battle, Adventure, Deck}, ui::Tutorials::IsTutorialStarted) ||
           ui::Tutorials::HasActivatedCommand();
}

// Once the sequence has begun, a window of it still never opens over a tutorial's step, nor in the middle of the
// training's steps once they have begun, since the window would cover what the step points at and its sheet would cover
// the window's own buttons, leaving the player no way on. The training waiting for its level at its first step lets the
// windows through.
bool IsTutorialUnderWay() {
    if (ui::Tutorials::HasActivatedCommand()) return true;
    const auto step = ui::Tutorials::StartedTutorialStep();
    return step && step->tutorial == ui::TutorialType::TrainCard &&
           step->command != ui::TutorialCommandType::TrainCardEnterStore;
}

// Of the whole run, since the main scene is made anew for each entry and for each change of language.
struct ShownOnLaunch {
    std::set<WindowType> types;
};

}  // namespace

Scheduler::PendingWindowsOnApplicationLaunchSchedulerUiMicroService(ui::WindowsManager& windowsManager)
    : SimpleUiMicroService(windowsManager), _pendingWindowsQueue(WindowsOrderOnApplicationLaunchComparer()) {
    if (!app::SceneLoadingManager::IsMainSceneInNewLanguage()) World::Current().Local<ShownOnLaunch>().types.clear();
}

bool Scheduler::HasShown(WindowType type) const {
    const auto* shown = World::Current().FindLocal<ShownOnLaunch>();
    return shown && shown->types.contains(type);
}

core::Comparer<Scheduler::WindowMetadata> Scheduler::WindowsOrderOnApplicationLaunchComparer() {
    using enum WindowType;
    const core::OrderedComparer<WindowType> byWindowType(
        {Safe, ArenaSeasonResult, PurchaseCongratulations, NewsWindow, DailyBonus, BeginnerSetOffer, HomeAdsWindow});
    // The queue keeps equal ranks in the order in which they were scheduled.
    return [=](const WindowMetadata& x, const WindowMetadata& y) { return byWindowType(x.type, y.type); };
}

void Scheduler::ScheduleWindowShow(WindowType type, std::any parameters) {
    _pendingWindowsQueue.Enqueue({type, std::move(parameters), Clock::Current().RealTime()});
    TryProcessNextPendingWindow();
}

void Scheduler::SubscribeToEvents() {
    _routine = _appService->StartRoutine(Run());
}

Routine Scheduler::Run() {
    co_await Until([this] { return IsLobbyShowing() && !IsAppSurfingBlockedByTutorial(); });
    _isReadyToProcessPendingWindows = true;
    for (;;) {
        co_await Until([this] { return CanProcessNextPendingWindow(); });
        TryProcessNextPendingWindow();
    }
}

bool Scheduler::IsLobbyShowing() const {
    const ui::Window* top = _windowsManager.GetTopWindow();
    return top && top->Type() == WindowType::Lobby && top->Active();
}

bool Scheduler::CanProcessNextPendingWindow() const {
    return !_pendingWindowsQueue.IsEmpty() && _isReadyToProcessPendingWindows && !_isProcessingWindowShow &&
           !_windowsManager.GetOpenedWindow(WindowType::Battle) && !_windowsManager.GetOpenedWindow(WindowType::Safe) &&
           !IsTutorialUnderWay();
}

void Scheduler::TryProcessNextPendingWindow() {
    if (!CanProcessNextPendingWindow()) return;
    _isProcessingWindowShow = true;
    WindowMetadata next = _pendingWindowsQueue.Dequeue();
    LogInfo("Starting OpenWindow: WindowMetadata[Type={}, Parameters={}, When={}]", EnumName(next.type),
            core::SimplifiedTypeName(next.parameters.type()), next.when);
    _windowsManager.OpenWindow(next.type, std::move(next.parameters), Bound(this, [this](ui::Window* window) {
                                   if (!window) return FinishWindow();
                                   World::Current().Local<ShownOnLaunch>().types.insert(window->Type());
                                   window->OnWindowDestroyed.Subscribe(this, &Scheduler::FinishWindow);
                               }));
}

void Scheduler::FinishWindow() {
    _isProcessingWindowShow = false;
    TryProcessNextPendingWindow();
}

}  // namespace mg::flow
