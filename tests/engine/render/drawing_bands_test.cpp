/*
 * Checks that drawing changed rectangles in bands gives the same pixels as a whole redraw and
 * reports the areas drawn. Each round changes the scene, composes it into the shared list, asks
 * ChangedArea for the rectangles and lets DrawingBands draw them into a bitmap kept between
 * rounds. A map of pixel counters, filled by the callback, is then held against a map built from
 * the rectangles.
 */
#include <algorithm>
#include <mutex>

#include "engine/render/changed_area.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/render/drawing_bands.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/screen_fixture.hpp"
#include "engine/render/texture_cache.hpp"

namespace mg {
namespace {

class Bands : public ScreenTest {
protected:
    const DrawList& Compose() {
        list.Reset(display.Size());
        Painter(textures, list, Camera::Current().View(), Painter::Purpose::Frame)
            .Paint(DrawOrder(World::Current().Root()));
        return list;
    }

    TextureCache textures;
    DrawList list;
};

// Whether a little or all of it changed, drawn on one thread or on several, the picture is the one drawn whole, and
// the changed pixels and no others are handed on when they are drawn.
TEST_F(Bands, DrawThePictureOfAWholeRedrawAndHandOnWhatTheyDrew) {
    SceneObject& root = Make(R"(<Object anchor="fill">
        <Image name="Ground" sprite="ui/button_green" size="1500 700"/>
        <Image name="Spark" color="#5fd4e8" size="37" pos="-300 120" rotation="20"/>
        <Image name="Ring" color="#f0c35a/0.6" size="90" pos="250 -80" blend="additive"/>
        <Text name="Label" text="Knocking at the gate" size="600 80" pos="0 -300"/></Object>)");
    DrawingBands bands(3);
    ChangedArea changed;
    Bitmap kept(display.Size());
    const glm::ivec2 size = display.Size();
    // The first round changes nothing, yet draws the whole target, as ChangedArea has no earlier
    // list to compare with; then one image turns, and last everything shifts.
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [] {}, [&] { root.FindChild("Spark")->rotation += 7; }, [&] { root.position.y += 3; }}) {
        change();
        const std::vector<PixelRect> areas = changed.Since(Compose());
        // One counter for each pixel, at y * width + x: with a width of 400, x = 5 on row 2 is
        // entry 805.
        std::vector<int> handedOn(std::size_t(size.x) * size.y), wanted(handedOn.size());
        for (const PixelRect& area : areas)
            for (int y = area.y; y < area.y + area.height; ++y)
                std::fill_n(&wanted[std::size_t(y) * size.x + area.x], area.width, 1);
        std::mutex mutex;
        bands.Within(list, kBackground, kept, areas, nullptr, {}, [&](const PixelRect& drawn) {
            std::scoped_lock lock(mutex);
            for (int y = drawn.y; y < drawn.y + drawn.height; ++y)
                for (int x = drawn.x; x < drawn.x + drawn.width; ++x) ++handedOn[std::size_t(y) * size.x + x];
        });
        EXPECT_TRUE(std::ranges::equal(kept.Pixels(), Rasterize(list, kBackground).Pixels())) << areas.size();
        EXPECT_TRUE(std::ranges::equal(handedOn, wanted, [](int times, int changed) { return (times > 0) == changed; }))
            << areas.size();
    }
}

}  // namespace
}  // namespace mg
