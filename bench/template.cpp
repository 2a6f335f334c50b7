// Making a window's worth of objects from a loaded template.
#include "engine/assets/template.hpp"

#include <benchmark/benchmark.h>

#include "engine/assets/asset_files.hpp"
#include "engine/scene/world.hpp"

namespace mg {
namespace {

void Instantiate300Objects(benchmark::State& state) {
    World world;
    // Each row has three named elements, Row, Icon and Label, so 100 rows make the 300 objects,
    // besides the root.
    std::string xml = "<Object>";
    for (int row = 0; row < 100; ++row) {
        xml += R"xml(<Image name="Row" sprite="ui/plate" size="400 96">
                       <Button onClick="Icon.SetActive(false)"/>
                       <Image name="Icon" sprite="ui/icon_gem" anchor="left"/>
                       <Text name="Label" text="A row of the list" anchor="fill"/>
                     </Image>)xml";
    }
    const Template list("bench_list");
    DefineAsset(list.File(), xml + "</Object>");
    // Asked for once before the loop, so that the first timed pass does not also pay for preparing
    // the template.
    list.Prototype();

    for ([[maybe_unused]] auto round : state) {
        SceneObject& made = list.Instantiate();
        state.PauseTiming();
        // Destroying the objects and stepping the world happen with the clock stopped, so only
        // Instantiate is timed and the passes do not pile up.
        made.Destroy();
        world.Step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(Instantiate300Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg
