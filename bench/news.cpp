// A news page of 200 nodes: how long the news window takes to read it and build every node, laid out, in one call.
#include <benchmark/benchmark.h>

#include "client/client.hpp"
#include "core/text/string_extensions.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"
#include "modes/news/html/html_ui_nodes.hpp"
#include "modes/news/windows/news_windows.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg {
namespace {

void BuildNewsPage(benchmark::State& state) {
    SetLogEcho(false);
    drive::Driver driver(client::Options{.headless = true});
    for (const char* line :
         {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby", "wait 2"}) {
        driver.Run(line);
    }
    // Fifty each of the four kinds, as the server writes them.
    const modes::NewsWindowParameters page = modes::NewsWindow::CreateTestFakeParams();
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::NewsWindow, page);
    driver.Run("await-window NewsWindow");
    auto& builder =
        *World::Current().Find<modes::NewsWindow>()->Object().FindInChildren<modes::html::HtmlUiNodeLayoutBuilder>();
    const std::string html = core::UnEscape(page.NewsHtmlBody);
    std::size_t nodes = 0;
    for (auto _ : state) {
        builder.Build(html);
        state.PauseTiming();
        nodes = builder.Object().FindAllInChildren<modes::html::AbstractHtmlUiNode>().size();
        driver.Step(1);
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BuildNewsPage)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace mg
