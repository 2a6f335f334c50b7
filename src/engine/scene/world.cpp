/*
 * Drives a world frame by frame. Step runs posted actions, advances a pending scene load, then
 * goes through the component phases with routines resumed in between, and destroys what was doomed
 * before OnLayout. Enabled and doomed things wait in queues: StartNewlyEnabled moves the former
 * into the phase lists, and DestroyDoomed runs hooks, empties handles and hands ownership to
 * _buried. The phase lists hold raw pointers, so FreeBuried clears them of dead components before
 * it deletes anything.
 */
#include "engine/scene/world.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/template.hpp"
#include "engine/async/clock.hpp"
#include "engine/async/dispatcher.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/device/log.hpp"

namespace mg::inline engine {
namespace {

constexpr Vec2 kReferenceSize{1920, 1080};

World* current = nullptr;

}  // namespace

World& World::Current() {
    if (!current) throw std::logic_error("There is no world");
    return *current;
}

bool World::Exists() {
    return current != nullptr;
}

World::World()
    : _root(std::make_unique<SceneObject>("")),
      _scheduler(std::make_unique<Scheduler>()),
      _dispatcher(std::make_shared<Dispatcher>()) {
    // Throwing here skips the destructor, so current goes on naming the first world.
    if (current) throw std::logic_error("There is a world already");
    current = this;
    _root->size = kReferenceSize;
    _root->_activeInHierarchy = true;
    Local<Clock>();
}

World::~World() {
    DestroyTopLevel(false);
    _scheduler->StopAll();
    DestroyTopLevel(true);
    _dispatcher->Close();
    // Tests for emptiness on each pass, since a local's destructor may ask for another local and
    // so add one. The slot is nulled before the local dies at the end of the pass, so FindLocal no
    // longer returns it meanwhile.
    while (!_locals.empty()) {
        const auto local = std::move(_locals.back());
        _locals.pop_back();
        std::ranges::replace(_slots, local.get(), nullptr);
    }
    _scheduler->StopAll();
    current = nullptr;
}

void World::Step(double realSeconds, double unscaledGameSeconds) {
    Local<Clock>().Advance(realSeconds, unscaledGameSeconds);
    _frameRequested = _ambientRequested = _slowAmbientRequested = false;
    // A loop that wakes for the frame may wake a little early.
    constexpr double kEarly = 0.004;
    const double now = Local<Clock>().RealTime();
    // With an interval of 0.1 and the last ambient frame at 10.0, a frame at 10.097 counts, as
    // 0.097 is at least 0.096. With an interval of 0 the test holds in every frame.
    _ambientFrame = now - _lastAmbientFrame >= ambientInterval - kEarly;
    if (_ambientFrame) _lastAmbientFrame = now;
    _slowAmbientFrame =
        _ambientFrame && now - _lastSlowAmbientFrame >= kSlowAmbientSteps * ambientInterval - kEarly;
    if (_slowAmbientFrame) _lastSlowAmbientFrame = now;
    _dispatcher->RunPending();
    AdvanceSceneLoad();
    Guarded([&] { OnInput.Raise(); });
    RunPhase(Component::kUpdate, &Component::OnUpdate);
    _scheduler->ResumeDue();
    RunPhase(Component::kAnimate, &Component::OnAnimate);
    RunPhase(Component::kLateUpdate, &Component::OnLateUpdate);
    _scheduler->ResumeAtEndOfFrame();
    DestroyDoomed();
    Guarded([&] { OnLayout.Raise(); });
}

std::shared_ptr<SceneLoad> World::LoadScene(std::string name, bool allowActivation) {
    if (_sceneLoad) _sceneLoad->state = SceneLoad::State::Superseded;
    return _sceneLoad = std::make_shared<SceneLoad>(std::move(name), allowActivation);
}

void World::Quit(int exitCode) {
    // The first code wins: Quit(2) followed by Quit() leaves 2.
    if (!_exitCode) _exitCode = exitCode;
}

double World::RealSecondsUntilDue() const {
    const bool busy = _frameRequested || _sceneLoad || !_newlyEnabled.empty() || _dispatcher->HasPending();
    if (busy) return 0;
    const double due = _scheduler->RealSecondsUntilDue();
    if (!_ambientRequested && !_slowAmbientRequested) return due;
    // With an interval of 0.1 and both kinds last stepped at 10.0, the next ambient frame is due
    // at 10.1 and the next slow one at 10.2. At 10.03 the loop may thus sleep 0.07, or 0.17 if
    // only slow motion asked, unless a routine is due sooner.
    double next = _lastAmbientFrame + ambientInterval;
    if (!_ambientRequested) next = std::max(next, _lastSlowAmbientFrame + kSlowAmbientSteps * ambientInterval);
    return std::min(due, std::max(next - Clock::Current().RealTime(), 0.0));
}

std::size_t World::NewSlot() {
    static std::size_t count = 0;
    return count++;
}

void* World::Install(std::size_t slot, std::shared_ptr<void> local) {
    if (slot >= _slots.size()) _slots.resize(slot + 1);
    // A local that is replaced stays in _locals until the world ends, so references handed out
    // earlier remain valid.
    return _slots[slot] = _locals.emplace_back(std::move(local)).get();
}

void World::AdvanceSceneLoad() {
    const auto load = _sceneLoad;
    if (!load) return;
    const Template scene("scenes/" + load->scene);
    try {
        scene.Prototype();
    } catch (const std::exception& error) {
        LogError("Cannot load the scene {}: {}", load->scene, error.what());
        load->state = SceneLoad::State::Failed;
        load->error = error.what();
        _sceneLoad.reset();
        return;
    }
    load->state = SceneLoad::State::Ready;
    // The load stays in _sceneLoad, so each frame comes back here until the holder of the
    // SceneLoad sets allowActivation.
    if (!load->allowActivation) return;

    // Cleared before any hook of the old or new scene runs. A LoadScene call from such a hook then
    // stays queued for the next frame instead of being wiped here or marking this load as
    // superseded.
    _sceneLoad.reset();
    DestroyTopLevel(false);
    _sceneName = load->scene;
    scene.Instantiate();
    load->state = SceneLoad::State::Activated;
}

void World::StartNewlyEnabled() {
    // Goes by index because OnStart may enable further components, which can reallocate the
    // vector. They are started in this same pass.
    for (std::size_t i = 0; i < _newlyEnabled.size(); ++i) {
        Component* component = _newlyEnabled[i];
        if (!component || !component->_running) continue;
        for (std::size_t phase = 0; phase < _phases.size(); ++phase) {
            // The listed bit prevents a double entry when a component is switched off and on again
            // before RunPhase has dropped it.
            if (component->_listed[phase] || component->_declined[phase]) continue;
            component->_listed.set(phase);
            _phases[phase].push_back(component);
        }
        if (!std::exchange(component->_started, true)) component->CallHook(&Component::OnStart);
    }
    _newlyEnabled.clear();
}

void World::RunPhase(Component::Phase phase, void (Component::*hook)()) {
    StartNewlyEnabled();
    FreeBuried();
    for (Component* component : _phases[phase]) {
        // Checked at each call, since an earlier hook in this pass may have switched the component
        // off.
        if (component->_running) component->CallHook(hook);
    }
    std::erase_if(_phases[phase], [phase](Component* component) {
        component->_listed[phase] = component->_running && !component->_declined[phase];
        return !component->_listed[phase];
    });
}

void World::DestroyTopLevel(bool residentsToo) {
    // Destroy hooks may make new objects, which belong to the departing scene as well.
    do {
        DestroyDoomed();
        for (SceneObject* object : _root->Children()) {
            if (residentsToo || !object->_resident) object->Destroy();
        }
    } while (!_doomedObjects.empty());
}

void World::DestroyDoomed() {
    do {
        // All hooks run before any handle empties, so that a hook can still reach whatever goes in the same frame.
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        while (!_doomedObjects.empty() || !_doomedComponents.empty()) {
            // The queue is swapped out first, so hooks can doom more while this loop runs; the
            // enclosing while picks those up. The _dying test skips whatever was queued twice.
            for (Component* component : std::exchange(_doomedComponents, {})) {
                if (component && !component->_dying) components.emplace_back(component)->RunDestroyHook();
            }
            for (SceneObject* object : std::exchange(_doomedObjects, {})) {
                if (object && !object->_dying) objects.emplace_back(object)->RunDestroyHooks();
            }
        }
        for (Component* component : components) {
            auto& siblings = component->Object()._components;
            const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
            component->Expire();
            // Ownership moves to _buried before the emptied entry is erased, so the component
            // outlives its place in the object and is deleted only in FreeBuried.
            _buried.push_back(std::move(*place));
            siblings.erase(place);
            SceneObject::Reshaped();
        }
        for (SceneObject* object : objects) Bury(*object);
        FreeBuried();
    } while (!_doomedObjects.empty() || !_doomedComponents.empty());
}

void World::Bury(SceneObject& object) {
    object.ExpireSubtree();
    // The root has no parent and is owned by the world, so it is never detached.
    if (object._parent) _buried.push_back(object.Detach());
}

void World::FreeBuried() {
    while (!_buried.empty()) {
        for (auto& phase : _phases) std::erase_if(phase, [](Component* component) { return !component->Alive(); });
        // Destructors may bury more. Swapping the vector out keeps them from adding to the one
        // being destroyed, and the loop then sweeps the phase lists again for the newcomers.
        std::exchange(_buried, {});
    }
}

}  // namespace mg::inline engine
