// One run of the game: the object tree, the frame's phases, scenes, and whatever else there is one of.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace mg::inline engine {

class Dispatcher;
class Scheduler;

// A scene on its way in. Loading begins with the next frame.
struct SceneLoad {
    enum class State { Requested, Ready, Activated, Failed, Superseded };

    std::string scene;
    bool allowActivation = true;  // while false, the load stays Ready and the old scene goes on
    State state = State::Requested;
    std::string error;

    float Progress() const { return state == State::Requested ? 0 : 1; }
};

class World {
public:
    // Only one world exists at a time.
    static World& Current();
    static bool Exists();

    World();
    World(const World&) = delete;
    // Runs the destroy hooks, then lets the locals go, the newest first.
    ~World();

    // One frame: posted actions, a pending scene, OnInput, starts, updates, routines, animation, late updates, routines
    // that wait for the end of the frame, destruction, OnLayout.
    void Step(double seconds) { Step(seconds, seconds); }
    void Step(double realSeconds, double unscaledGameSeconds);
    Event<> OnInput;
    Event<> OnLayout;

    // The parent of all top-level objects. Its size is the screen's, in reference pixels.
    SceneObject& Root() const { return *_root; }
    template <class T>
    T* Find(Inactive inactive = Inactive::Skip) const {
        return _root->FindInChildren<T>(inactive);
    }
    template <class T>
    std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) const {
        return _root->FindAllInChildren<T>(inactive);
    }

    // Replaces all but the resident objects with the template "scenes/NAME". A later request supersedes this one.
    std::shared_ptr<SceneLoad> LoadScene(std::string name, bool allowActivation = true);
    const std::string& SceneName() const { return _sceneName; }

    // The run's one T, made at first use. This is where state goes that would otherwise be static.
    template <class T>
    T& Local() {
        if (T* local = FindLocal<T>()) return *local;
        return Provide<T>(std::make_shared<T>());
    }
    template <class T>
    T* FindLocal() const {
        return SlotOf<T>() < _slots.size() ? static_cast<T*>(_slots[SlotOf<T>()]) : nullptr;
    }
    // Installs the run's T, such as one that needs arguments or implements the interface T.
    template <class T>
    T& Provide(std::shared_ptr<T> local) {
        return *static_cast<T*>(Install(SlotOf<T>(), std::move(local)));
    }

    Scheduler& Routines() const { return *_scheduler; }

    // What the game and the loop around it tell each other.
    Event<bool> OnPause;  // true when the window is minimised, false when it is back
    int targetFrameRate = 60;
    bool keepScreenAwake = false;
    void Quit(int exitCode = 0);
    std::optional<int> ExitCode() const { return _exitCode; }
    // How long the loop may sleep if nothing moves on the screen.
    double RealSecondsUntilDue() const;
    // Keeps the loop from sleeping after this frame, for work that shows nothing yet.
    void RequestFrame() { _frameRequested = true; }

    // Motion at rest, which loops and which nobody follows with the eye (breathing, a turning wheel), is stepped at most
    // this often, so that a screen at rest costs little to draw. At 0, as on a stepped clock, it steps every frame.
    double ambientInterval = 0;
    // Whether this frame steps motion at rest.
    bool AmbientFrame() const { return _ambientFrame; }
    // Wakes the loop for the next frame that steps motion at rest, and not sooner.
    void RequestAmbientFrame() { _ambientRequested = true; }
    // Figures at rest, breathing or standing ready, move slowly and change much of the screen at each step, so they
    // step on every second of those frames.
    static constexpr int kSlowAmbientSteps = 2;
    bool SlowAmbientFrame() const { return _slowAmbientFrame; }
    void RequestSlowAmbientFrame() { _slowAmbientRequested = true; }

private:
    friend class Component;
    friend class Dispatcher;
    friend class SceneObject;

    static std::size_t NewSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void* Install(std::size_t slot, std::shared_ptr<void> local);

    void AdvanceSceneLoad();
    void StartNewlyEnabled();
    void RunPhase(Component::Phase phase, void (Component::*hook)());
    void DestroyTopLevel(bool residentsToo);
    void DestroyDoomed();
    void Bury(SceneObject& object);
    void FreeBuried();

    std::unique_ptr<SceneObject> _root;
    std::unique_ptr<Scheduler> _scheduler;
    std::shared_ptr<Dispatcher> _dispatcher;
    std::vector<void*> _slots;
    std::vector<std::shared_ptr<void>> _locals;

    std::vector<Handle<Component>> _newlyEnabled;
    std::array<std::vector<Component*>, Component::kPhaseCount> _phases;
    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    std::vector<std::shared_ptr<Tracked>> _buried;

    std::shared_ptr<SceneLoad> _sceneLoad;
    std::string _sceneName;
    std::optional<int> _exitCode;
    bool _frameRequested = false;
    bool _ambientRequested = false;
    bool _ambientFrame = true;
    double _lastAmbientFrame = -1e9;
    bool _slowAmbientRequested = false;
    bool _slowAmbientFrame = true;
    double _lastSlowAmbientFrame = -1e9;
};

}  // namespace mg::inline engine
