/*
 * Checks that repainting parts of a frame leaves the same pixels as repainting it whole. In most
 * of the tests the scene is composed into one draw list, ChangedArea compares that list with the
 * one it saw last and returns rectangles, and these are rasterized into a bitmap kept between
 * frames, which is then compared with a fresh full Rasterize(). Later tests add the Underlay,
 * which plans a kept picture to start from, and DrawingBands, which draws the rectangles and
 * reports them. Since() has to see the composed frames in order, as each answer depends on the
 * frame before.
 */
#include <algorithm>
#include <functional>
#include <mutex>

#include "engine/render/changed_area.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/render/drawing_bands.hpp"
#include "engine/render/image.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/render/screen_fixture.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/underlay.hpp"
#include "engine/text/text.hpp"

namespace mg {
namespace {

class ChangedAreas : public ScreenTest {
protected:
    // Refills the one list and returns a reference to it, so a result holds until the next call;
    // callers go on using list after passing Compose() on.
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
    // The changes add up: each starts from the scene the one before left behind. The shares are
    // upper bounds, and a share of 0 demands that nothing at all is redrawn.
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
        // Called once a frame, since it also remembers this list as the one to compare the next
        // with.
        const std::vector<PixelRect> areas = changed.Since(Compose());
        EXPECT_LE(areas.size(), ChangedArea::kMostRects) << change.what;
        EXPECT_LE(AreaOf(areas) / screen, change.share) << change.what;
        if (change.share > 0) EXPECT_GT(AreaOf(areas), 0) << change.what;
        // Redraws into the picture carried over from the earlier changes, so an area missed in one
        // round shows up as stale pixels in the comparison below.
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
        // x runs from -900 to 855 in steps of 45, with even dots at y = -400 and odd ones at 400:
        // two rows of 20, with dots 90 apart within a row.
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
    // A dot 8 wide that moves by 2 can lie across a tile border, so two tiles each way are
    // allowed.
    EXPECT_LE(one[0].width, 2 * DrawList::kTileSide);
    EXPECT_LE(one[0].height, 2 * DrawList::kTileSide);

    // Forty dots in two rows apart become the two rows, not forty rectangles nor the whole screen.
    for (SceneObject* dot : dots) dot->position.x += 1;
    const std::vector<PixelRect> rows = changed.Since(Compose());
    EXPECT_LE(rows.size(), ChangedArea::kMostRects);
    // Merging both rows into one rectangle would take in the empty band of nearly 800 between
    // them, which this bound is there to rule out.
    EXPECT_LT(AreaOf(rows), long(size.x) * size.y / 2);

    changed.Forget();
    EXPECT_TRUE(same(changed.Since(Compose()), whole)) << "after being forgotten";
    display.Resize({400, 300});
    EXPECT_TRUE(same(changed.Since(Compose()), {{0, 0, 400, 300}})) << "at another size";
}

// Turns a position into a count from the start of the list: the quads of the batches before it,
// plus its offset within its own batch. With batches of 3 and 5 quads, batch 1 and quad 2 give 3 +
// 2 = 5. The start of the list gives 0.
std::size_t QuadsBefore(const DrawList& list, DrawPosition position) {
    std::size_t quads = position.quad;
    for (const Batch& batch : list.Batches().first(position.batch)) quads += batch.quads.size();
    return quads;
}

// Changed areas that start from the kept picture of the still scenery, and draw only what lies above it, must still
// give the picture of a whole redraw; the picture is kept once the scenery has stayed still, and dropped when it moves.
TEST_F(ChangedAreas, StartFromAKeptPictureOfTheStillSceneryBeneathWhatMoves) {
    SceneObject& root = Make(R"(<Object anchor="fill">
        <Image name="Ground" sprite="ui/button_green" size="1500 700"/>
        <Image name="Haze" color="#5fd4e8/0.3" size="1900 1000"/>
        <Image name="Breath" color="#f0c35a/0.8" size="200" pos="-300 0"/>
        <Image name="Ring" color="#e5533d/0.5" size="120" pos="200 0" blend="additive"/>
        <Text name="Label" text="Knocking at the gate" size="600 80" pos="0 -300"/></Object>)");
    const auto object = [&](const char* name) { return root.FindChild(name); };
    ChangedArea changed;
    Underlay underlay;
    Bitmap kept(display.Size()), beneath;
    int redraws = 0;
    // Draws the next frame as the window does, and gives where its quads start over the kept picture.
    const auto frame = [&](const char* what) {
        const std::vector<PixelRect> areas = changed.Since(Compose());
        // Decides how much of the same composed list may come from the kept picture: what precedes
        // plan.from is in it, and the rest is drawn anew.
        const Underlay::Plan plan = underlay.Next(list);
        if (plan.redraw) beneath = Rasterize(list, kBackground, plan.from), ++redraws;
        // At the start of the list there is nothing beneath, so null is passed instead of a
        // picture.
        RasterizeWithin(list, kBackground, kept, areas, plan.from.AtStart() ? nullptr : &beneath, plan.from);
        EXPECT_TRUE(std::ranges::equal(kept.Pixels(), Rasterize(list, kBackground).Pixels())) << what;
        return QuadsBefore(list, plan.from);
    };

    const auto breathe = [&](int frames, const char* what) {
        std::size_t last = 0;
        for (int i = 0; i < frames; ++i) {
            // Scale repeats every 5 frames and alpha every 4, so both differ from one frame to the
            // next and neither object can settle.
            object("Breath")->scale = Vec2(1.f + 0.01f * float(i % 5));
            object("Ring")->Get<Image>().color.a = 0.3f + 0.05f * float(i % 4);
            last = frame(what);
        }
        return last;
    };
    EXPECT_EQ(breathe(Underlay::kSettleFrames - 1, "settling"), 0u) << "kept before the scenery has settled";
    // The ground and the haze, and nothing that is drawn after what breathes.
    const std::size_t still = breathe(Underlay::kSettleFrames, "breathing");
    EXPECT_GE(still, 2u);
    EXPECT_EQ(redraws, 1);

    object("Haze")->Get<Image>().color.a = 0.5f;
    // The start falls back to just before the haze: above 0 because the ground is still kept,
    // below the earlier count because the haze no longer is.
    const std::size_t ground = frame("the haze thickens");
    EXPECT_GT(ground, 0u) << "the ground stayed still all along";
    EXPECT_LT(ground, still);
    EXPECT_EQ(breathe(Underlay::kSettleFrames - 1, "breathing in the thicker haze"), ground);
    EXPECT_EQ(breathe(1, "the thicker haze has settled"), still);
    // One picture from the first settling, one without the haze when it changed, and one with it
    // once it had settled again.
    EXPECT_EQ(redraws, 3);

    // Something still that lies above what moves is drawn over it every time, and is not kept.
    object("Label")->Get<Text>().SetText("The gate opens");
    EXPECT_EQ(breathe(Underlay::kSettleFrames, "a new label"), still);
    EXPECT_EQ(redraws, 3);

    display.Resize({400, 300});
    // The kept bitmap has to match the new size; the picture beneath is of the old size, so
    // nothing may start from it.
    kept = Bitmap(display.Size());
    EXPECT_EQ(frame("at another size"), 0u);
}

// Whether a little or all of it changed, drawn on one thread or on several, the picture is the one drawn whole, and
// the changed pixels and no others are handed on when they are drawn.
TEST_F(ChangedAreas, DrawnInBandsGiveThePictureOfAWholeRedrawAndHandOnWhatTheyDrew) {
    SceneObject& root = Make(R"(<Object anchor="fill">
        <Image name="Ground" sprite="ui/button_green" size="1500 700"/>
        <Image name="Spark" color="#5fd4e8" size="37" pos="-300 120" rotation="20"/>
        <Image name="Ring" color="#f0c35a/0.6" size="90" pos="250 -80" blend="additive"/>
        <Text name="Label" text="Knocking at the gate" size="600 80" pos="0 -300"/></Object>)");
    DrawingBands bands(3);
    ChangedArea changed;
    Bitmap kept(display.Size());
    const glm::ivec2 size = display.Size();
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [] {}, [&] { root.FindChild("Spark")->rotation += 7; }, [&] { root.position.y += 3; }}) {
        change();
        const std::vector<PixelRect> areas = changed.Since(Compose());
        std::vector<int> handedOn(std::size_t(size.x) * size.y), wanted(handedOn.size());
        for (const PixelRect& area : areas)
            for (int y = area.y; y < area.y + area.height; ++y)
                std::fill_n(&wanted[std::size_t(y) * size.x + area.x], area.width, 1);
        std::mutex mutex;
        bands.Within(list, kBackground, kept, areas, nullptr, {}, [&](const PixelRect& drawn) {
            // Bands may report from several threads at once, and the counters are shared.
            std::scoped_lock lock(mutex);
            for (int y = drawn.y; y < drawn.y + drawn.height; ++y)
                for (int x = drawn.x; x < drawn.x + drawn.width; ++x) ++handedOn[std::size_t(y) * size.x + x];
        });
        EXPECT_TRUE(std::ranges::equal(kept.Pixels(), Rasterize(list, kBackground).Pixels())) << areas.size();
        // A pixel may be handed on more than once, but one inside the areas must not be missed and
        // one outside must not appear.
        EXPECT_TRUE(std::ranges::equal(handedOn, wanted, [](int times, int changed) { return (times > 0) == changed; }))
            << areas.size();
    }
}

}  // namespace
}  // namespace mg
