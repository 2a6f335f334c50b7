// The settings window: how long it takes to open over the lobby, and how long a change of language takes to bring the
// lobby back in the new language, the main scene reloaded with all its services and the login.
#include <benchmark/benchmark.h>

#include "app/localization/locale_data.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/startup/application_options.hpp"
#include "client/client.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg {
namespace {

std::unique_ptr<drive::Driver> AtTheLobby() {
    SetLogEcho(false);
    auto driver = std::make_unique<drive::Driver>(client::Options{.headless = true});
    for (const char* line : {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby"}) {
        driver->Run(line);
    }
    return driver;
}

// From the call to the first frame that shows the window, on its tab.
void OpenSettings(benchmark::State& state) {
    auto driver = AtTheLobby();
    for (auto _ : state) {
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::Settings);
        driver->Run("await SettingsWindow/SettingsPage");
        Display::Current()->Compose();
        state.PauseTiming();
        ui::WindowsManager::Current().CloseWindow(ui::WindowType::Settings);
        driver->Run("await-window Lobby");
        state.ResumeTiming();
    }
}
BENCHMARK(OpenSettings)->Unit(benchmark::kMillisecond)->Iterations(20);

// From accepting another language to the lobby shown in it. The local server answers within the same process.
void ChangeLanguage(benchmark::State& state) {
    auto driver = AtTheLobby();
    bool german = false;
    for (auto _ : state) {
        german = !german;
        const Handle hub(&net::AppService::Current());
        World::Current().Find<app::ApplicationOptions>()->ChangeLocale(
            app::LocaleData(german ? SystemLanguage::German : SystemLanguage::English));
        driver->Await([&] { return !hub && net::AppService::FindCurrent(); }, "a new main scene");
        driver->Run("await-window Lobby");
        Display::Current()->Compose();
    }
}
BENCHMARK(ChangeLanguage)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
}  // namespace mg
