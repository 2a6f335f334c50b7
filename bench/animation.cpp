// A busy battle's animation: updating the figures and particles, and listing and batching their quads.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/animation/particle_system.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"

namespace mg {
namespace {

// Builds a headless scene of animated figures and particle emitters, then times one world step
// plus one composed frame per iteration. The XML below is registered as assets through Spawn, so
// no layout files are needed for it.
constexpr int kParticlesInEmitter = 200;

// Always running or striking, and cross-fading between the two.
constexpr const char* kUnit = R"(
    <Skeleton figure="{}">
      <Animator><graph>
        <State name="Busy" animation="ability" next="Hurt"/>
        <State name="Hurt" animation="damaged" next="Busy"/>
      </graph></Animator>
    </Skeleton>)";

constexpr const char* kEmitter = R"(
    <ParticleSystem sprites="particles/spark, particles/star" blend="additive" playOnEnable="true" loop="true" rate="200"
                    prewarm="true" worldSpace="true" startSpeed="100 400" gravity="0 -300" drag="1" spin="-90 90"
                    sizeOverLife="0: 0.5; 0.2 out: 1; 1: 0.2" colorOverLife="0: white; 0.4: gold; 1: red"/>)";

// The text is registered under the template's own file before it is instantiated, since
// instantiation reads it. Spawning a key again defines the same asset again.
SceneObject& Spawn(const std::string& key, std::string xml) {
    const Template made(key);
    DefineAsset(made.File(), std::move(xml));
    return made.Instantiate();
}

void Animation(benchmark::State& state) {
    World world;
    Display display({.size = {1920, 1080}, .headless = true});
    constexpr std::array kFigures{"Knight", "Golem",      "HedgeWitch", "Bonebow",
                                  "Ronin",  "Gunslinger", "Gravehound", "Tinker"};
    for (int i = 0; i < state.range(0); ++i) {
        const std::string figure = kFigures[std::size_t(i) % kFigures.size()];
        // Eight to a row, centred on x: i = 0 stands at (-770, -300) and i = 15 at (770, 0). The
        // integer division i / 8 picks the row.
        Spawn(figure, fmt::format(kUnit, figure)).position = Vec2(i % 8 - 3.5f, i / 8 - 1) * Vec2(220, 300);
    }
    // 2000 particles make ten emitters, from x = -720 to 720; a remainder below 200 is dropped.
    for (int i = 0; i < state.range(1) / kParticlesInEmitter; ++i)
        Spawn("emitter", kEmitter).position.x = i * 160 - 720;
    // One untimed frame keeps first-use work out of the measurement.
    world.Step(1.0 / 60);
    display.Compose();

    for ([[maybe_unused]] auto frame : state) {
        world.Step(1.0 / 60);
        benchmark::DoNotOptimize(display.Compose());
    }
    // Sums over the emitters after the last frame; with none, the counter is never created.
    for (const auto* system : world.FindAll<ParticleSystem>())
        state.counters["alive"].value += double(system->Particles().size());
    state.counters["drawCalls"] = display.DrawCalls();
}
BENCHMARK(Animation)
    ->ArgNames({"skeletons", "particles"})
    ->Args({16, 2'000})
    ->Args({16, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg
