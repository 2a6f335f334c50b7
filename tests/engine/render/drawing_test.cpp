/*
 * Draws small scenes written as markup and checks the colours at chosen points, then tests the
 * textures, caches and draw lists beneath the picture directly. A scene test makes objects, calls
 * Shoot to refresh the shared picture and reads it with At, so a change to the scene needs another
 * Shoot before At can see it. Points are in world units, with the origin at the centre and y
 * upwards. Where waiting matters, a test builds its own TextureCache and counts frames by pairing
 * Trim with a RegionOf that marks an atlas as in use.
 */
#include <functional>
#include <thread>

#include "engine/render/draw_order.hpp"
#include "engine/render/group.hpp"
#include "engine/render/image.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/screen_fixture.hpp"
#include "engine/render/texture_cache.hpp"

namespace mg {
namespace {

using Drawing = ScreenTest;

TEST_F(Drawing, LaterSiblingsCoverEarlierOnesUnlessAnOrderSaysOtherwise) {
    SceneObject& root = Make(R"(<Object>
        <Object name="Back"><Image name="Red" color="#f00" size="200"/></Object>
        <Image name="Green" color="#0f0" size="200"/>
        <Image name="Off" color="#00f" size="200" active="false"/></Object>)");
    // The comma makes the new picture come first and the pixel read second, so each expectation
    // sees the orders just set.
    const auto top = [&] { return Shoot(), At({0, 0}); };
    EXPECT_EQ(top(), kGreen);
    // Raising a parent raises what it contains: Red has no order of its own, yet covers the later
    // sibling Green.
    root.FindChild("Back")->order = 1;
    EXPECT_EQ(top(), kRed);
    // Equal orders fall back to the order of siblings, so Green, which comes after Back, is on top
    // again.
    root.FindChild("Green")->order = 1;
    EXPECT_EQ(top(), kGreen);
    // A disabled graphic uncovers what lies beneath it, just as the inactive blue image has hidden
    // nothing so far.
    root.FindChild("Green")->Get<Image>().SetEnabled(false);
    EXPECT_EQ(top(), kRed);
}

TEST_F(Drawing, OrdersInsideAScopeCountOnlyAmongThemselves) {
    SceneObject& root = Make(R"(<Object>
        <OrderScope name="Board">
          <Image name="Red" color="#f00" size="200" order="9"/>
          <Image name="Blue" color="#00f" size="200"/>
        </OrderScope>
        <Image name="Green" color="#0f0" size="200"/></Object>)");
    // Red's order of 9 lifts it above Blue inside the scope, but not above Green outside, which
    // has no order at all.
    const auto top = [&] { return Shoot(), At({0, 0}); };
    EXPECT_EQ(top(), kGreen);
    // The scope's own order moves its contents as one block. The result is Red, not Blue, because
    // the order within the block still holds.
    root.FindChild("Board")->order = 20;
    EXPECT_EQ(top(), kRed);
}

TEST_F(Drawing, ColoursBlendAsTheirGraphicsAndGroupsSay) {
    // Worked over the blue backdrop: half red gives 255 × 0.5 = 128 red and leaves 127 blue, while
    // additive red keeps all the blue. Grey turns pure green into 150, about 0.59 of 255, so the
    // channels are weighted, as a plain average would give 85. Nested groups multiply: 0.5 × 0.5 =
    // 0.25 leaves 64 red and 191 blue. A disabled group counts for nothing, even with alpha 0.
    const std::pair<std::string, Pixel> cases[] = {
        {R"(<Image color="#f00/0.5"/>)", {128, 0, 127, 255}},
        {R"(<Image color="#f00" blend="additive"/>)", {255, 0, 255, 255}},
        {R"(<Image color="#0f0" grey="true"/>)", {150, 150, 150, 255}},
        {R"(<Group tint="#ff0"/><Image/>)", {255, 255, 0, 255}},
        {R"(<Group alpha="0.5"/><Image name="Inner" color="#f00" size="99"><Group alpha="0.5"/></Image>)",
         {64, 0, 191, 255}},
        {R"(<Group alpha="0" enabled="false"/><Image/>)", kWhite},
    };
    Make(R"(<Image color="#00f" anchor="fill"/>)");
    for (const auto& [xml, wanted] : cases) {
        SceneObject& object = Make("<Object size='200'>" + xml + "</Object>");
        Shoot();
        // The first point lies on the diagonal that the quad's two triangles share.
        EXPECT_THAT(At({2, 2}), IsNear(wanted)) << xml;
        // This point lies well inside one triangle. Were the shared edge blended twice, half red
        // would come to about 191 at the first point but still 128 here.
        EXPECT_THAT(At({-20, 20}), IsNear(wanted)) << xml;
        // The object must go at once, or the next case would blend over it instead of over the
        // plain blue.
        object.DestroyNow();
    }
}

TEST_F(Drawing, ShapesCoverWhatTheyShouldAndNoMore) {
    struct Case {
        std::string xml;
        // Points in world units that must show the white shape, and points that must still show
        // the background.
        std::vector<Vec2> covered, bare;
    };
    // A size of 400 spans -200 to 200, so a quarter filled from the left ends at -100: -110 is
    // covered, -90 is bare, and a scale of -1 mirrors both. Clockwise filling starts at the top,
    // and 0.375 of a turn is 135 degrees: {190, -160} lies at about 130 and is covered, {160,
    // -190} at about 140 and is not. Counterclockwise from 0 starts at the right. Keeping its
    // aspect, the 800 by 200 disc shrinks to a radius of 100.
    const Case cases[] = {
        {R"(<Image size="400" fill="left" fillAmount="0.25"/>)", {{-110, 0}}, {{-90, 0}}},
        {R"(<Image size="400" fill="top" fillAmount="0.25"/>)", {{0, 110}}, {{0, 90}}},
        {R"(<Image size="400" fill="left" fillAmount="0.25" scale="-1 1"/>)", {{110, 0}}, {{-110, 0}}},
        {R"(<Image size="400" fill="clockwise" fillAmount="0.375"/>)",
         {{20, 190}, {190, 190}, {190, -160}},
         {{-20, 190}, {160, -190}}},
        {R"(<Image size="400" fill="counterClockwise" fillStart="0" fillAmount="0.25"/>)",
         {{190, 190}},
         {{100, -20}, {-20, 100}}},
        {R"(<Image sprite="ui/disc" size="800 200" preserveAspect="true"/>)", {{80, 0}}, {{120, 0}}},
        {R"(<Image sprite="ui/disc"/>)", {{50, 0}}, {{80, 0}}},
        {R"(<Image sprite="ui/disc" overrideSprite="ui/white" size="400"/>)", {{190, 190}}, {}},
        {R"(<Image sprite="ui/rounded" size="1000"/>)", {{490, 460}, {460, 490}}, {}},
        {R"(<Image sprite="ui/rounded" size="1000" borderScale="0"/>)", {{0, 0}}, {{490, 460}}},
        {R"(<Polyline points="-200 0, 0 0, 0 0, 0 200" width="40"/>)",
         {{-100, 10}, {12, -12}, {10, 190}},
         {{-100, 30}, {-220, 0}}},
        {R"(<Polyline points="0 0, 400 0" width="100" endWidth="0" pos="0 300" worldSpace="true"/>)",
         {{20, 35}},
         {{380, 35}, {20, 300}}},
        {R"(<Polyline points="0 0, 400 0" width="200" sprite="ui/disc" tileLength="200"/>)",
         {{100, 80}, {300, 80}},
         {{200, 80}}},
        {R"(<Mask size="400"><Mask name="Inner" size="400" pos="200 0"><Image name="Fill" size="2000"/></Mask></Mask>)",
         {{10, 190}, {190, -190}},
         {{-10, 0}, {210, 0}, {100, 210}}},
        {R"(<Mask size="400"><Mask name="Apart" size="100" pos="400 0"><Image name="Fill" size="2000"/></Mask></Mask>)",
         {},
         {{0, 0}, {300, 0}, {400, 0}}},
        {R"(<Mask size="400" rotation="45" scale="-1 1"><Image name="Fill" size="2000"/></Mask>)",
         {{260, 0}},
         {{180, 180}}},
    };
    // For the polylines, a repeated point must not break the join, and {12, -12} checks its outer
    // corner. The tapering line is still 47.5 to each side at x = 20 but 2.5 at x = 380, and its
    // world-space points ignore the object's position. With a tile length of 200, the discs centre
    // on 100 and 300 and barely touch at 200.
    for (const auto& [xml, covered, bare] : cases) {
        SceneObject& object = Make(xml);
        Shoot();
        for (const Vec2 point : covered) EXPECT_THAT(At(point), IsNear(kWhite)) << xml << point.x << ' ' << point.y;
        // Bare points are compared exactly, without the tolerance given to covered ones, so even a
        // faint trace of the shape fails.
        for (const Vec2 point : bare) EXPECT_EQ(At(point), kBackground) << xml << point.x << ' ' << point.y;

        // The masked cases are checked twice, in the pixels and through the draw state's own
        // answer, so that what is drawn and what Shows reports cannot drift apart. Nested masks
        // intersect: -200 to 200 and 0 to 400 leave 0 to 200, and masks that do not meet leave
        // nothing. The square turned by 45 degrees reaches about 283 along the x axis, so 260 is
        // inside.
        if (const SceneObject* masked = object.FindChild("Fill")) {
            const DrawOrder order(object);
            // The search result is used without a check, so an object must keep its place in the
            // order even when its masks hide it completely.
            const DrawState& state = *std::ranges::find(order, masked, &Placement::object)->state;
            for (const Vec2 point : covered) EXPECT_TRUE(state.Shows(point)) << xml;
            for (const Vec2 point : bare) EXPECT_FALSE(state.Shows(point)) << xml;
        }
        object.DestroyNow();
    }
}

TEST_F(Drawing, AFlippedSpriteIsItsMirrorImageAndAGreyOneHasNoHue) {
    auto& image = Make(R"(<Image sprite="ui/icon_gem" size="400"/>)").Get<Image>();
    Shoot();
    const Pixel left = At({-62, 42});
    // The two points have to differ in the unflipped sprite, or the comparison after the flip
    // would pass without any flip.
    ASSERT_NE(left, At({62, 42}));
    // Likewise, red and green must differ now for their equality under the grey group to prove
    // anything.
    ASSERT_NE(left.r, left.g);
    image.flipX = true;
    Shoot();
    EXPECT_THAT(At({62, 42}), IsNear(left));
    image.Object().Add<Group>().grey = true;
    Shoot();
    EXPECT_EQ(At({62, 42}).r, At({62, 42}).g);
}

TEST_F(Drawing, PicturesAreFilteredWhenEnlargedAndAveragedWhenShrunk) {
    Bitmap stripes({256, 256}, {0, 0, 0, 255});
    for (int y = 0; y < 256; ++y) {
        // One column in four is white, so a true average is 255 / 4, about 64.
        for (int x = 0; x < 256; x += 4) stripes.At(x, y) = kWhite;
    }
    auto& picture = Make(R"(<RawImage size="120"/>)").Get<RawImage>();
    picture.texture = std::make_shared<Texture>(stripes);
    Shoot();
    // Samples at many places guard against luck: a picture that skipped texels would come out
    // black at some points and too bright at others.
    for (float x = -40; x < 40; x += 4) EXPECT_THAT(At({x, 0}), IsNear(Pixel{64, 64, 64, 255}));

    // The area taken holds one white and one black column, so their even mix, 255 / 2 or about
    // 127, must show at the centre of the enlarged picture.
    picture.texture = std::make_shared<Texture>(stripes.Reduced({0, 0, 2, 2}, 1));
    picture.Object().size = Vec2(1000);
    Shoot();
    EXPECT_THAT(At({0, 0}), IsNear(Pixel{127, 127, 127, 255}));
}

TEST_F(Drawing, OnlyPixelsThatCanBeReadAgainAreLetGoOnceTheWindowHoldsThem) {
    int reads = 0;
    // The counter tells a fresh read from pixels that were kept, which the returned colours alone
    // could not show.
    const auto read = [&] {
        ++reads;
        return Bitmap({2, 2}, kRed);
    };
    // The three differ in where their pixels can come from: a reader that may be called at will, a
    // reader without that leave, and a finished bitmap with no reader.
    Texture fromFile({2, 2}, read, Texture::Remake::AtWill), madeOnce({2, 2}, read), given(Bitmap({2, 2}, kBlue));
    // Making a texture reads nothing; the size is given up front and the reader waits for the
    // first call of Pixels.
    EXPECT_EQ(reads, 0);
    for (Texture* texture : {&fromFile, &madeOnce, &given}) {
        texture->Pixels();
        texture->Uploaded();
    }
    // One read for each of the two textures with a reader. Uploading then lets go of the pixels of
    // fromFile alone.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(fromFile.Pixels().At(1, 1), kRed);
    EXPECT_EQ(madeOnce.Pixels().At(1, 1), kRed);
    EXPECT_EQ(given.Pixels().At(1, 1), kBlue);
    // The third read is fromFile fetching its pixels again; madeOnce still had its own.
    EXPECT_EQ(reads, 3);

    // Once written to, the texture holds the only copy of what it shows.
    fromFile.Write({0, 0}, Bitmap({1, 1}, kGreen));
    // Reading again now would lose the green texel, so this upload must keep the pixels and the
    // count stays at 3.
    fromFile.Uploaded();
    EXPECT_EQ(fromFile.Pixels().At(0, 0), kGreen);
    EXPECT_EQ(fromFile.Pixels().At(1, 1), kRed);
    EXPECT_EQ(reads, 3);
}

TEST_F(Drawing, PixelsThatCanBeReadAgainAreLetGoWhenAsked) {
    int reads = 0;
    const auto read = [&] {
        ++reads;
        return Bitmap({2, 2}, kRed);
    };
    // LetGo answers whether it gave up any pixels. Here page has no reader, so what is written to
    // it exists nowhere else.
    Texture fromFile({2, 2}, read, Texture::Remake::AtWill), madeOnce({2, 2}, read), page(Bitmap({2, 2}));
    EXPECT_FALSE(fromFile.LetGo()) << "nothing to let go yet";
    fromFile.Pixels();
    EXPECT_TRUE(fromFile.LetGo());
    EXPECT_EQ(fromFile.Pixels().At(1, 1), kRed);
    // One read before letting go and one after; the third, counted below, is the single read of
    // madeOnce.
    EXPECT_EQ(reads, 2);

    madeOnce.Pixels();
    page.Write({0, 0}, Bitmap({1, 1}, kGreen));
    EXPECT_FALSE(madeOnce.LetGo());
    EXPECT_FALSE(page.LetGo());
    EXPECT_EQ(madeOnce.Pixels().At(1, 1), kRed);
    EXPECT_EQ(page.Pixels().At(0, 0), kGreen);
    EXPECT_EQ(reads, 3);
}

// Only what the window keeps tells whether the pixels are needed to draw. A hold means more copies are coming.
TEST_F(Drawing, AnAtlasShownOnlySmallerLetsGoOfItsPixelsOnceNoCopyHasBeenMadeForAWhile) {
    const Sprite avatar = Sprite::Find("avatars/avatar_0");
    // Each case needs three things together before the pixels go: a window that keeps copies, no
    // hold, and a long enough wait. The first, last and 30-frame cases each lack one of them.
    struct Case {
        bool windowKeepsCopies, held;
        int frames;
        bool stillMade;
    } cases[] = {{false, false, 90, true}, {true, false, 30, true}, {true, false, 90, false}, {true, true, 90, true}};
    for (const auto& [keeps, held, frames, stillMade] : cases) {
        TextureCache cache;
        cache.WindowKeepsCopies(keeps);
        // Declared after the cache, the hold lasts through the checks below and is released before
        // the cache is destroyed.
        const auto hold = held ? cache.Hold(avatar) : nullptr;
        const TextureRegion region = cache.RegionOf(avatar);
        cache.Variant(region, 1, false);
        // Asking for the region in each frame keeps the atlas itself in use, so that its pixels
        // may go while the texture that region points to stays.
        for (int frame = 0; frame < frames; ++frame) cache.Trim(), cache.RegionOf(avatar);
        // LetGo serves as a probe: true means the pixels were still there to give up, false that
        // the cache had already done so.
        EXPECT_EQ(region.texture->LetGo(), stillMade) << keeps << held << frames;
    }
}

// A glyph page is written all the time, and a window that draws its own screenshots needs no copy of ours.
TEST_F(Drawing, WrittenPixelsAreLetGoOnlyForAWindowThatTakesLaterWritesPieceByPiece) {
    Texture page(Bitmap({4, 4}));
    page.Write({0, 0}, Bitmap({1, 1}, kRed));
    // Without the argument, the window has not promised to take later writes in pieces, so the
    // written pixels stay readable.
    EXPECT_FALSE(page.Uploaded());
    EXPECT_EQ(page.TakeWrittenRows(), std::pair(0, 1));
    EXPECT_EQ(page.Pixels().At(0, 0), kRed);

    EXPECT_TRUE(page.Uploaded(true));
    // Nothing can bring these pixels back, since the page has no reader, so asking for them is an
    // error rather than an empty picture.
    EXPECT_THROW(page.Pixels(), std::logic_error);
    // From here on the page has no full picture to write into, and writes wait as separate pieces,
    // handed over in the order they were made.
    page.Write({2, 3}, Bitmap({2, 1}, kGreen));
    page.Write({0, 1}, Bitmap({1, 2}, kBlue));
    // An empty range: the new writes must not also be reported as rows, because there are no
    // pixels left from which to copy whole rows.
    EXPECT_EQ(page.TakeWrittenRows(), std::pair(0, 0));
    const std::vector pieces = page.TakeWrittenPieces();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0].position, glm::ivec2(2, 3));
    EXPECT_EQ(pieces[0].pixels.At(1, 0), kGreen);
    EXPECT_EQ(pieces[1].position, glm::ivec2(0, 1));
    EXPECT_EQ(pieces[1].pixels.Size(), glm::ivec2(1, 2));
    // Taking the pieces empties the queue, so a write is handed over once.
    EXPECT_TRUE(page.TakeWrittenPieces().empty());
    // False this time, because the pixels already went with the first such upload.
    EXPECT_FALSE(page.Uploaded(true));

    // Pixels that were given, not written, are kept as before.
    Texture given(Bitmap({2, 2}, kBlue));
    EXPECT_FALSE(given.Uploaded(true));
    EXPECT_EQ(given.Pixels().At(1, 1), kBlue);
}

// With a window, the first picture's atlases are read while the graphics start, not one after the other.
TEST_F(Drawing, APictureAboutToBeDrawnIsReadOnAnotherThreadUntilTheWindowHoldsIt) {
    int reads = 0;
    std::thread::id reader;
    Texture picture(
        {2, 2},
        [&] {
            ++reads;
            reader = std::this_thread::get_id();
            return Bitmap({2, 2}, kRed);
        },
        Texture::Remake::AtWill);
    TextureCache cache;
    DrawList list;
    list.Reset({4, 4});
    // A new Painter is made for each call, so anything remembered between calls lives in the
    // texture or the cache.
    const auto prepare = [&] {
        Painter(cache, list, {{0, 0}, {4, 4}}, Painter::Purpose::Frame).Prepare({&picture, {0, 0, 2, 2}}, {2, 2});
    };
    prepare();
    EXPECT_EQ(reads, 0) << "read ahead without a window";

    cache.ReadAtlasesAhead(true);
    prepare();
    // Asking for the pixels comes before looking at the reader's thread, as the read ahead must
    // have finished by then. The count of 1 at the end shows that this call did not start a read
    // of its own.
    EXPECT_EQ(picture.Pixels().At(1, 1), kRed);
    EXPECT_NE(reader, std::this_thread::get_id());
    // Uploading lets these pixels go, since they can be read at will. The next prepare therefore
    // finds none in memory and must still not fetch them.
    picture.Uploaded();
    prepare();
    EXPECT_EQ(reads, 1) << "read again although the window holds it";
}

TEST_F(Drawing, OnlyAChangeThatShowsMakesANewFrame) {
    SceneObject& root =
        Make(R"(<Image size="200"><Text name="Label" text="Gate"/><Image name="Far" size="9" pos="5000 0"/></Image>)");
    EXPECT_TRUE(display.Compose());
    EXPECT_FALSE(display.Compose());
    // The image lies far outside the view, so moving it changes the scene but not the picture.
    root.FindChild("Far")->position.y += 10;
    EXPECT_FALSE(display.Compose());
    root.Get<Image>().color.a = 0.5f;
    EXPECT_TRUE(display.Compose());
    // A new size calls for one new frame even though the scene is unchanged, and the call after
    // that has nothing to do.
    display.Resize({480, 300});
    EXPECT_TRUE(display.Compose());
    EXPECT_FALSE(display.Compose());
}

// The fingerprint stands in for keeping the last frame's quads, so it must see a change of any kind.
TEST(DrawListFingerprint, ChangesWithAnythingThatChangesThePicture) {
    // The two textures have equal size and content, so the fingerprint can tell them apart only by
    // which texture is drawn.
    const auto plate = std::make_shared<Texture>(Bitmap({1, 1})), other = std::make_shared<Texture>(Bitmap({1, 1}));
    const auto quad = [](float x) {
        return Quad{{{{x, 0}, {0, 0}, kWhite},
                     {{x + 9, 0}, {1, 0}, kWhite},
                     {{x + 9, 9}, {1, 1}, kWhite},
                     {{x, 9}, {0, 1}, kWhite}}};
    };
    // Negating x changes just the sign of each number. Two quads in one batch change alike, so a
    // fingerprint in which equal changes cancel out would miss it.
    const auto mirrored = [&](float x) {
        Quad result = quad(x);
        for (Vertex& vertex : result) vertex.position.x = -vertex.position.x;
        return result;
    };
    struct Case {
        const char* change;
        glm::ivec2 size;
        std::vector<std::pair<Texture*, Quad>> quads;
    };
    const std::vector<std::pair<Texture*, Quad>> usual{{plate.get(), quad(10)}, {plate.get(), quad(30)}};
    const Case cases[] = {
        {"the other order", {100, 100}, {{plate.get(), quad(30)}, {plate.get(), quad(10)}}},
        {"another texture", {100, 100}, {{other.get(), quad(10)}, {other.get(), quad(30)}}},
        {"one quad less", {100, 100}, {{plate.get(), quad(10)}}},
        {"two in one batch, mirrored", {100, 100}, {{plate.get(), mirrored(10)}, {plate.get(), mirrored(30)}}},
        {"a larger target", {100, 101}, usual},
    };
    // A new list is built for each call, so equal fingerprints come from equal contents and not
    // from being the same list.
    const auto fingerprint = [](glm::ivec2 size, const std::vector<std::pair<Texture*, Quad>>& quads) {
        DrawList list;
        list.Reset(size);
        for (const auto& [texture, each] : quads)
            list.Add(*texture, std::span(&each, 1), each[0].position, each[2].position);
        return list.Fingerprint();
    };
    const std::uint64_t usualFingerprint = fingerprint({100, 100}, usual);
    // Without this check, a fingerprint that differed on each call would pass the cases below.
    EXPECT_EQ(fingerprint({100, 100}, usual), usualFingerprint);
    for (const Case& each : cases) EXPECT_NE(fingerprint(each.size, each.quads), usualFingerprint) << each.change;
}

TEST_F(Drawing, AnAtlasLeftUndrawnIsLetGoAndReadAgainWhenWanted) {
    TextureCache cache;
    const Sprite button = Sprite::Find("ui/button_green"), status = Sprite::Find("status/burning");
    // A weak pointer watches the texture without keeping it alive, so its expiry shows that the
    // cache dropped the atlas.
    const std::weak_ptr<Texture> first = cache.RegionOf(status).texture->weak_from_this();
    int lettingGo = 0;
    // The assignment binds tighter than the comma: Trim's answer is added up, then the button's
    // atlas is marked as used. The status atlas is never asked for in these frames.
    for (int frame = 0; frame < 30; ++frame) lettingGo += cache.Trim(), cache.RegionOf(button);
    EXPECT_FALSE(first.expired());
    EXPECT_EQ(lettingGo, 0);
    for (int frame = 0; frame < 90; ++frame) lettingGo += cache.Trim(), cache.RegionOf(button);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(lettingGo, 1) << "the frame that lets it go says so, and only that one";
    EXPECT_EQ(cache.RegionOf(status).texture->Pixels().Size(), status.GetAtlas()->size);
    EXPECT_EQ(cache.RegionOf(button).texture->Size(), button.GetAtlas()->size);
}

TEST_F(Drawing, AHeldAtlasStaysUndrawnUntilItsLastHoldGoes) {
    TextureCache cache;
    const Sprite button = Sprite::Find("ui/button_green"), status = Sprite::Find("status/burning");
    // Two holds by different sprites; the checks below show that they count for the same atlas.
    std::shared_ptr<const void> hold = cache.Hold(status), again = cache.Hold(Sprite::Find("status/shield"));
    const std::weak_ptr<Texture> held = cache.RegionOf(status).texture->weak_from_this();
    EXPECT_EQ(held.lock()->Pixels().Size(), status.GetAtlas()->size);  // read on another thread meanwhile
    for (int frame = 0; frame < 90; ++frame) cache.Trim(), cache.RegionOf(button);
    // One hold is gone but the other remains, so another 90 frames, enough to drop an unheld
    // atlas, must change nothing.
    hold.reset();
    for (int frame = 0; frame < 90; ++frame) cache.Trim(), cache.RegionOf(button);
    EXPECT_FALSE(held.expired());
    again.reset();
    for (int frame = 0; frame < 90; ++frame) cache.Trim(), cache.RegionOf(button);
    EXPECT_TRUE(held.expired());
    // A sprite that names no picture has no atlas to hold and gives no hold.
    EXPECT_EQ(cache.Hold(Sprite()), nullptr);
}

// The first glyph page is smaller, so that a screen with a few labels does not hold a whole square page twice over.
TEST_F(Drawing, MadePicturesTakePagesThatGrowAsNeeded) {
    TextureCache cache;
    // Distinct keys make distinct pictures; the region says which page a picture landed on and
    // where.
    const auto pageOf = [&](int key, glm::ivec2 size) {
        return cache.Add({.source = 1, .part = static_cast<std::uint64_t>(key)}, Bitmap(size, kRed)).region;
    };
    const TextureRegion small = pageOf(1, {20, 30});
    // 2048 stands for the height of a full page, which the first one must stay below.
    EXPECT_LT(small.texture->Size().y, 2048);
    // Too tall for what is left of the first page.
    const TextureRegion tall = pageOf(2, {20, 1000});
    EXPECT_NE(tall.texture, small.texture);
    // The room from the picture's top to the foot of its page must hold all 1000 rows.
    EXPECT_GE(tall.texture->Size().y - tall.rect.y, 1000);
    // The last texel of a 20 by 1000 picture is at 19, 999, so this shows that it was copied
    // whole.
    EXPECT_EQ(tall.texture->Pixels().At(tall.rect.x + 19, tall.rect.y + 999), kRed);
    // Adding a page must leave regions handed out earlier valid, with their pixels in place.
    EXPECT_EQ(small.texture->Pixels().At(small.rect.x, small.rect.y), kRed);
}

// What a screen that has gone made would otherwise stay on the pages until they piled up.
TEST_F(Drawing, ThePagesStartAfreshWhenAScreenHasGoneOnlyIfTheyHaveGrown) {
    const Sprite button = Sprite::Find("ui/button_green"), status = Sprite::Find("status/burning");
    for (const bool grown : {false, true}) {
        TextureCache cache;
        // The lease expires when the pages are started afresh, which tells a holder that its
        // regions no longer count.
        const auto lease = cache.Lease();
        const TextureCache::Key small{.source = 1, .part = 1}, tall{.source = 1, .part = 2};
        cache.Add(small, Bitmap({20, 30}, kRed));
        // As in the test above, a picture 1000 rows tall does not fit beside the small one and
        // forces a second page.
        if (grown) cache.Add(tall, Bitmap({20, 1000}, kRed));
        // Asked for once and never again, this atlas is dropped during the frames below, which is
        // how the cache sees that a screen has gone.
        cache.RegionOf(status);
        for (int frame = 0; frame < 90; ++frame) cache.Trim(), cache.RegionOf(button);
        EXPECT_EQ(lease.expired(), grown);
        EXPECT_EQ(cache.Find(small) == nullptr, grown);
        // Made again, a picture is the same.
        const TextureRegion again = grown ? cache.Add(small, Bitmap({20, 30}, kRed)).region : cache.Find(small)->region;
        EXPECT_EQ(again.texture->Pixels().At(again.rect.x + 19, again.rect.y + 29), kRed);
        // A lease taken after the fresh start belongs to the new pages and is valid again.
        EXPECT_FALSE(cache.Lease().expired());
    }
}

// The labels still shown are made again on the fresh pages, and come out as they were.
TEST_F(Drawing, WhatIsStillShownLooksTheSameOnceThePagesStartAfresh) {
    Make(R"(<Image size="600 200" pos="0 300"><Text name="Label" text="Gate of marrow" outline="3"/></Image>)");
    // Shown small, two backdrops fill more than the first page with their smaller copies.
    SceneObject& gone = Make(R"(<Image sprite="backdrops/lobby" size="2800 1575"/>)");
    SceneObject& alsoGone = Make(R"(<Image sprite="backdrops/trial" size="1600 900"/>)");
    Shoot();
    gone.Destroy();
    alsoGone.Destroy();
    // Destroy takes effect with the step, so the next picture no longer has the backdrops.
    Step();
    Shoot();
    // A copy is needed because the next Shoot overwrites the shared picture.
    const Bitmap before = shot;
    for (int frame = 0; frame < 90; ++frame) display.Compose();
    Shoot();
    EXPECT_TRUE(std::ranges::equal(shot.Pixels(), before.Pixels()));
    // Two blank pictures would also be equal, so this makes sure that something is drawn where the
    // label's image sits.
    EXPECT_NE(At({0, 300}), kBackground);
}

TEST_F(Drawing, ButtonsAndLabelsShareDrawCallsUntilOneCoversAnother) {
    display.Resize({1280, 720});
    const auto button = [&](Vec2 at) {
        Make(R"(<Image sprite="ui/button_green" size="240 104"><Text name="Label" text="Play" outline="3"/></Image>)")
            .position = at;
    };
    // A grid of five by five. The steps of 260 and 120 exceed the button's 240 by 104, so no
    // button touches another and their drawing order may be rearranged.
    for (int i = 0; i < 25; ++i) button(Vec2(i % 5 - 2, i / 5 - 2) * Vec2(260, 120));
    display.Compose();
    // All the button images go in one call and all the labels in a second, although the scene
    // alternates between them.
    EXPECT_EQ(display.DrawCalls(), 2);

    // This plate covers the middle button and its label. It cannot join the images' batch, which
    // is drawn before the labels, so it needs a third call.
    Make(R"(<Image sprite="ui/white" color="#f00" size="200 80"/>)");
    Shoot();
    EXPECT_EQ(display.DrawCalls(), 3);
    for (float x = -40; x < 40; x += 4) EXPECT_EQ(At({x, 0}), kRed);
}

TEST_F(Drawing, ASnapshotKeepsItsSubtreeAsItWas) {
    SceneObject& subject = Make(
        R"(<Object size="400" pos="3000 0"><Image name="Top" color="#f00" anchor="fill-top" size="0 200"/></Object>)");
    // At the same place but outside the subject, this image would cover it on the screen and must
    // not appear in the snapshot.
    Make(R"(<Image color="#0f0" size="400" pos="3000 0"/>)");
    const auto snapshot = RenderToTexture(subject, {8, 8});
    subject.DestroyNow();
    Step();
    // The red image fills the upper half, rows 0 to 3 of 8, and row 4 is fully clear. Both are
    // read after the subject has gone, so the snapshot must own its pixels.
    EXPECT_EQ(snapshot->Pixels().At(4, 3), kRed);
    EXPECT_EQ(snapshot->Pixels().At(4, 4), Pixel{});
}

// A kept order takes the last walk's objects again while no tree has changed shape, so it must see every change.
TEST_F(Drawing, AKeptDrawOrderSeesEveryChangeOfShape) {
    SceneObject& root = Make(R"(<Object name="Root">
        <Image name="A" color="#f00"><Image name="A1" color="#0f0"/></Image>
        <Group name="B"><Image name="B1" color="#00f"/></Group>
        <Image name="C" color="#fff" active="false"/></Object>)");
    const auto find = [&](std::string_view path) { return root.FindChild(path); };
    // Reduces an order to names and graphic counts in drawing order, so a change of place, of
    // presence or of graphics shows up in the comparison.
    const auto seen = [](const DrawOrder& order) {
        std::vector<std::pair<std::string, std::size_t>> placed;
        for (const Placement& placement : order) {
            placed.emplace_back(placement.object->name, order.GraphicsOf(placement).size());
        }
        return placed;
    };
    // The changes build on one another and are not undone: B1 moves under C, for instance, and
    // later goes with it. The two that destroy something call Step so that it has happened before
    // the order is collected.
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"switched on", [&] { find("C")->SetActive(true); }},
        {"switched off", [&] { find("A")->SetActive(false); }},
        {"moved", [&] { find("B1")->SetParent(find("C")); }},
        {"put first", [&] { find("C")->SetAsFirstSibling(); }},
        {"given a graphic", [&] { find("B")->Add<Image>(); }},
        {"made", [&] { SceneObject::Create("D", find("B")); }},
        {"destroyed", [&] { find("C")->Destroy(), Step(); }},
        {"its graphic destroyed", [&] { find("B")->Get<Image>().DestroyComponent(), Step(); }},
    };
    // Made once before any change and then collected again after each, so it has an older walk to
    // reuse wrongly; the order it is compared with starts from nothing.
    DrawOrder kept(root);
    for (const auto& [change, make] : changes) {
        make();
        kept.Collect(root);
        EXPECT_EQ(seen(kept), seen(DrawOrder(root))) << change;
    }
}

TEST_F(Drawing, TheReferenceSpaceFitsAnyScreen) {
    const Camera& camera = Camera::Current();
    display.Resize({1024, 768});
    // At least 1920 by 1080 must fit, and the other side grows. Here the width decides: 1920 /
    // 1024 = 1.875, and 768 × 1.875 = 1440. On the wide screen below the height decides: 1080 /
    // 540 = 2, giving 2520.
    EXPECT_EQ(world.Root().Size(), Vec2(1920, 1440));
    EXPECT_EQ(camera.WindowToWorld({0, 0}), Vec2(-960, 720));
    // Window points count y downwards from the top, but screen points count it upwards from the
    // bottom: (360 + 720) / 1.875 = 576.
    EXPECT_EQ(camera.WorldToScreen({480, 360}), Vec2(768, 576));
    display.Resize({1260, 540});
    EXPECT_EQ(world.Root().Size(), Vec2(2520, 1080));
}

}  // namespace
}  // namespace mg
