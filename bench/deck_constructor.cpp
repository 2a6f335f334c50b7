// A frame of the deck constructor while a card is dragged out of its list over the unit places: the slot under the
// finger lights up and its card glides aside, every frame.
#include <benchmark/benchmark.h>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "game/card_views/collection_item.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg {
namespace {

void DragCardOverSlots(benchmark::State& state) {
    SetLogEcho(false);
    drive::Driver driver({.headless = true});
    for (const char* line : {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby"}) {
        driver.Run(line);
    }
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::DeckConstructor,
                                             game::CardsManager::Current().ActiveDeck());
    for (const char* line : {"await-window DeckConstructor", "tap Slot1", "await Panels/UnitInfo/Body/Actions/Replace",
                             "tap Panels/UnitInfo/Body/Actions/Replace", "await Panels/Units/List", "wait 0.5"}) {
        driver.Run(line);
    }
    // The list's first card, held until it lifts out.
    SceneObject& list = *World::Current().Root().FindChild("Panels/Units/Body/List");
    driver.Press(list.FindInChildren<game::CollectionItem>()->Object().WorldPosition());
    driver.Wait(0.5);
    const Vec2 from = driver.Aim("Slot3");
    const Vec2 to = driver.Aim("Slot2");
    Input& input = Input::Current();
    int frame = 0;
    for (auto _ : state) {
        // Across the four places and back in two seconds.
        const float t = float(frame++ % 120) / 60.f;
        input.Push(Input::Move{glm::mix(from, to, t < 1 ? t : 2 - t)});
        driver.Game().Step(1 / 60.);
        Display::Current()->Compose();
    }
    // 1 if the card was lifted out of the list, as a player's would be.
    state.counters["dragged"] = World::Current().Root().FindChild("DraggedUnit")->ActiveInHierarchy();
    driver.Release();
}
BENCHMARK(DragCardOverSlots)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mg
