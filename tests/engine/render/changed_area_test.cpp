#include <algorithm>
#include <functional>

#include "engine/render/changed_area.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/render/image.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/render/screen_fixture.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/text/text.hpp"

namespace mg {
namespace {

class ChangedAreas : public ScreenTest {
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

long AreaOf(const std::vector<PixelRect>& rects) {
    long area = 0;
    for (const PixelRect& rect : rects) area += long(rect.width) * rect.height;
    return area;
}

// The picture kept from frame to frame, drawn again only where tiles changed, must be the picture drawn whole.
TEST_F(ChangedAreas, RedrawingOnlyWhatChangedGivesThePictureOfAWholeRedraw) {
    SceneObject& root = Make(R"(<Object anchor="fill">
        <Image name="Ground" sprite="ui/button_green" size="1500 700"/>
        <Image name="Spark" color="#5fd4e8" size="37" pos="-300 120" rotation="20"/>
        <Image name="Ring" color="#f0c35a/0.6" size="90" pos="250 -80" blend="additive"/>
        <Mask name="Window" size="300 200" pos="500 200"><Image name="Inside" color="#e5533d" size="250" pos="90 0"/></Mask>
        <Text name="Label" text="Knocking at the gate" size="600 80" pos="0 -300"/>
        <Image name="Cover" color="#14101f/0.5" size="200 1080" pos="-800 0" active="false"/></Object>)");
    const auto object = [&](const char* name) { return root.FindChild(name); };
    struct Change {
        const char* what;
        std::function<void()> make;
        // At most this share of the screen is drawn again.
        double share;
    };
    const Change changes[] = {
        {"nothing", [] {}, 0},
        {"a small image moves by less than a pixel", [&] { object("Spark")->position.x += 0.3f; }, 0.02},
        {"it turns", [&] { object("Spark")->rotation += 7; }, 0.02},
        {"a light fades", [&] { object("Ring")->Get<Image>().color.a = 0.3f; }, 0.03},
        {"what a mask shows slides", [&] { object("Window")->FindChild("Inside")->position.x -= 40; }, 0.08},
        {"a label's text changes", [&] { object("Label")->Get<Text>().SetText("The gate opens"); }, 0.08},
        {"a cover comes", [&] { object("Cover")->SetActive(true); }, 0.2},
        {"the cover goes behind the ground", [&] { object("Cover")->order = -1; }, 0.2},
        {"all moves", [&] { root.position.y += 3; }, 1},
    };

    ChangedArea changed;
    Bitmap kept(display.Size());
    RasterizeWithin(Compose(), kBackground, kept, changed.Since(list));
    const double screen = double(display.Size().x) * display.Size().y;
    for (const Change& change : changes) {
        change.make();
        const std::vector<PixelRect> areas = changed.Since(Compose());
        EXPECT_LE(areas.size(), ChangedArea::kMostRects) << change.what;
        EXPECT_LE(AreaOf(areas) / screen, change.share) << change.what;
        if (change.share > 0) EXPECT_GT(AreaOf(areas), 0) << change.what;
        RasterizeWithin(list, kBackground, kept, areas);
        const Bitmap whole = Rasterize(list, kBackground);
        EXPECT_TRUE(std::ranges::equal(kept.Pixels(), whole.Pixels())) << change.what;
    }
}

TEST_F(ChangedAreas, AreTheWholeTargetWhenNothingCanBeComparedAndFewRectanglesOtherwise) {
    SceneObject& root = Make(R"(<Object anchor="fill"/>)");
    std::vector<SceneObject*> dots;
    for (int i = 0; i < 40; ++i) {
        SceneObject& dot = Make(R"(<Image size="8"/>)", &root);
        dot.position = {-900.f + 45.f * float(i), i % 2 ? 400.f : -400.f};
        dots.push_back(&dot);
    }
    const glm::ivec2 size = display.Size();
    const std::vector<PixelRect> whole{{0, 0, size.x, size.y}};
    const auto same = [](const std::vector<PixelRect>& a, const std::vector<PixelRect>& b) {
        return std::ranges::equal(a, b, [](const PixelRect& x, const PixelRect& y) {
            return x.x == y.x && x.y == y.y && x.width == y.width && x.height == y.height;
        });
    };
    ChangedArea changed;
    EXPECT_TRUE(same(changed.Since(Compose()), whole)) << "the first frame";
    EXPECT_TRUE(changed.Since(Compose()).empty()) << "the same again";

    dots[0]->position.x += 2;
    const std::vector<PixelRect> one = changed.Since(Compose());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_LE(one[0].width, 2 * DrawList::kTileSide);
    EXPECT_LE(one[0].height, 2 * DrawList::kTileSide);

    // Forty dots in two rows apart become the two rows, not forty rectangles nor the whole screen.
    for (SceneObject* dot : dots) dot->position.x += 1;
    const std::vector<PixelRect> rows = changed.Since(Compose());
    EXPECT_LE(rows.size(), ChangedArea::kMostRects);
    EXPECT_LT(AreaOf(rows), long(size.x) * size.y / 2);

    changed.Forget();
    EXPECT_TRUE(same(changed.Since(Compose()), whole)) << "after being forgotten";
    display.Resize({400, 300});
    EXPECT_TRUE(same(changed.Since(Compose()), {{0, 0, 400, 300}})) << "at another size";
}

}  // namespace
}  // namespace mg
