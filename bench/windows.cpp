#include <benchmark/benchmark.h>

#include "client/client.hpp"
#include "engine/device/log.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg {
namespace {

// From the call to the end of the frame that first lists the dialog's quads, which includes closing the last one.
void OpenDialog(benchmark::State& state) {
    SetLogEcho(false);
    const auto data = std::filesystem::temp_directory_path() / "marrowgate-bench-windows";
    {
        client::Client game({.dataDirectory = data, .headless = true, .scene = ""});
        auto& manager = *Template("WindowsManager").Instantiate().FindInChildren<ui::WindowsManager>();
        game.Step(0);
        for (auto _ : state) {
            manager.OpenDialog("Leaving so soon?", "Do you want to quit Marrowgate?", "Quit", "Stay", {}, {}, true);
            game.Step(1 / 60.);
            Display::Current()->Compose();
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(OpenDialog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg
