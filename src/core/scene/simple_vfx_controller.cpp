/*
 * Gathers the particle systems once, on awake, and starts or stops them together with the object's
 * activity. The end callback hangs on the first system found, so without any system it does not
 * run.
 */
#include "core/scene/simple_vfx_controller.hpp"

#include "engine/animation/particle_system.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::core {

MG_COMPONENT(SimpleVFXController, Component, Stop);

void SimpleVFXController::OnAwake() {
    const auto systems = Object().FindAllInChildren<ParticleSystem>();
    _particles.assign(systems.begin(), systems.end());
    if (systems.empty()) return;
    systems.front()->OnStopped.Subscribe(this, [this] {
        // A copy, because the callback may play again with another.
        if (const auto callback = _onEndCallback) callback();
    });
}

void SimpleVFXController::Play(std::function<void()> endCallback) {
    Object().SetActive(true);
    // Stored before the systems start, so that a stop raised meanwhile finds the new callback.
    _onEndCallback = std::move(endCallback);
    for (ParticleSystem* system : _particles) {
        // A handle may have become empty since awake.
        if (system) system->Play();
    }
}

void SimpleVFXController::Stop() {
    Object().SetActive(false);
    for (ParticleSystem* system : _particles) {
        if (system) system->Stop();
    }
}

}  // namespace mg::core
