// The processor's share of a frame: updates, layout, and listing and batching the quads.
#include <benchmark/benchmark.h>

#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"

namespace mg {
namespace {

// Ten objects, as in a tile of a list: a nine-slice plate, a row of icons and a number with an outline.
constexpr int kObjectsInTile = 10;
constexpr const char* kTile = R"(
    <Image sprite="ui/plate" size="128 96">
      <Image name="Picture" sprite="ui/icon_gem" size="72"/>
      <HorizontalLayout name="Stars" anchor="fill-top" size="0 24">
        <Image name="Star" sprite="ui/star_on" size="24"/>
        <Image name="Star" sprite="ui/star_on" size="24"/>
        <Image name="Star" sprite="ui/star_off" size="24"/>
      </HorizontalLayout>
      <Group name="Price" anchor="fill-bottom" size="0 32" alpha="0.9">
        <Image name="Coin" sprite="ui/icon_gold" anchor="left" size="32"/>
        <Text name="Amount" text="1250" font="number" fontSize="26" outline="2" anchor="fill"/>
      </Group>
      <Image name="Badge" sprite="ui/badge" anchor="top-right" size="32"/>
    </Image>)";

class Wobble : public Component {
    void OnUpdate() override { Object().rotation = -Object().rotation; }
};

// Every tile is on the screen, and one object in each moves.
void AddTiles(int objects, bool active) {
    const Template tile("bench_tile");
    DefineAsset(tile.File(), kTile);
    SceneObject& list = SceneObject::Create("List");
    list.SetActive(active);
    for (int i = 0; i < objects / kObjectsInTile; ++i) {
        SceneObject& object = tile.Instantiate(&list);
        object.position = Vec2(i % 15 - 7, i / 15 % 11 - 5) * Vec2(128, 96);
        object.Child(0).rotation = 5;
        object.Child(0).Add<Wobble>();
    }
}

void Frame(benchmark::State& state) {
    World world;
    Display display({.size = {1920, 1080}, .headless = true});
    AddTiles(static_cast<int>(state.range(0)), true);
    AddTiles(static_cast<int>(state.range(1)), false);
    world.Step(1.0 / 60);
    display.Compose();
    for ([[maybe_unused]] auto frame : state) {
        world.Step(1.0 / 60);
        benchmark::DoNotOptimize(display.Compose());
    }
    state.counters["drawCalls"] = display.DrawCalls();
}
BENCHMARK(Frame)
    ->ArgNames({"active", "inactive"})
    ->Args({2'000, 0})
    ->Args({20'000, 0})
    ->Args({2'000, 20'000})
    ->Unit(benchmark::kMillisecond);

// The engine's gallery at rest, after its first frame: the draw calls, and what a frame that shows nothing new costs.
void Gallery(benchmark::State& state) {
    World world;
    Display display({.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}, .headless = true});
    Template("gallery/engine").Instantiate();
    for (int frame = 0; frame < 30; ++frame) world.Step(1.0 / 60);
    display.Compose();
    const int drawCalls = display.DrawCalls();
    for ([[maybe_unused]] auto frame : state) {
        world.Step(1.0 / 60);
        benchmark::DoNotOptimize(display.Compose());
    }
    state.counters["drawCalls"] = drawCalls;
}
BENCHMARK(Gallery)
    ->ArgNames({"w", "h"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({1024, 768})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg
