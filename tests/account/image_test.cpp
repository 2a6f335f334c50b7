/*
 * Checks how pictures from the server are loaded, queued and cached. The first fixture runs the
 * whole game against the local server, and counts the image requests the server hears to tell a
 * cached picture from a fetched one. The second works on the cache alone in a temporary folder,
 * and checks which pictures it refuses and which it lets go when memory runs short.
 */
#include <filesystem>

#include "account/account_test.hpp"
#include "account/image/image_service.hpp"
#include "app/services/feature_hooks.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/texture.hpp"
#include "engine/temporary_folder.hpp"
#include "engine/world_fixture.hpp"
#include "ui/kit/server_image.hpp"

namespace mg::account {
namespace {

using testing::ElementsAre;

class Images : public AccountTest {
protected:
    // One 6 by 4 picture is served under four ids. 12 and 123 begin with the digits of 1, so a
    // cache that matched file names by a prefix of the id would be caught. The login's own
    // requests are forgotten, so that the counts start at zero.
    Images() {
        Enter();
        Bitmap({6, 4}, {255, 0, 0, 255}).SavePng(Files().Path() / "picture.png");
        for (const int id : {1, 2, 12, 123}) Serve(id, Files().Read("picture.png").value());
        Do("server forget");
    }

    static DataDirectory& Files() { return DataDirectory::Current(); }
    static bool IsKept(int id, int size = 10) {
        return Files().Exists(fmt::format("image-cache-{0}-{1}x{1}", id, size));
    }
    void Serve(int id, std::string bytes) {
        driver.Game().Server().ChangeSwitches([&](auto& switches) { switches.pictures[id] = bytes; });
    }
    // The id is noted when the callback comes, whatever it is given, so the list shows which loads
    // were answered and in what order.
    void Load(int id, int size = 10, bool force = false) {
        net::Service<ImageService>().LoadImage(
            id, size, size, nullptr, [=, this](auto) { shown.push_back(id); }, force);
    }
    // Waits a moment first, so that loads just started have reached the server. The count runs on
    // from the last "server forget".
    std::size_t Requests() {
        Wait(0.3);
        return Heard("ImageRequest").size();
    }

    std::vector<int> shown;
};

TEST_F(Images, AWidgetShowsAServerPictureAndAfterARestartNeedsNoRequest) {
    const auto show = [&] {
        SceneObject& banner = Spawn(R"(<Object size="10"><RawImage/><ServerImage/></Object>)");
        banner.Get<ui::ServerImage>().Init(1);
        Step(2);
        return banner.Get<RawImage>().texture;
    };
    // The first widget fetches the picture and the second finds it cached, hence one request for
    // two widgets.
    ASSERT_TRUE(show());
    EXPECT_EQ(show()->Size(), glm::ivec2(6, 4));
    EXPECT_EQ(Requests(), 1u);

    Do("restart");
    AwaitData();
    Do("server forget");
    EXPECT_TRUE(show());
    EXPECT_EQ(Requests(), 0u);
}

// Of the eight loads, 123 is dropped, 404 is not served and 5 does not decode; one of the two
// loads of 2 is cancelled. That leaves 1, 2, 1, 12. The server hears six requests, for 123, 404,
// 5, 1, 2 and 12, because the second 1 comes from the cache. The damaged file makes 2 be fetched
// again and is replaced, while the folder in the way of 12 must not stop it from being shown.
TEST_F(Images, TheQueueKeepsItsOrderAndGoesOnPastEveryFailure) {
    Serve(5, "not a picture");
    Files().Write("image-cache-2-10x10", "damaged");
    std::filesystem::create_directories(Files().Path() / "image-cache-12-10x10" / "in the way");
    ExpectError("TIMEOUT");
    Do("server drop ImageRequest");
    for (const int id : {123, 404, 5, 1, 2, 2, 1, 12}) Load(id);
    net::Service<ImageService>().CancelRequest(2);
    Wait(net::DEFAULT_TIMEOUT);

    EXPECT_EQ(Requests(), 6u);
    EXPECT_THAT(shown, ElementsAre(1, 2, 1, 12));
    EXPECT_FALSE(IsKept(5));
    EXPECT_EQ(Files().Read("image-cache-2-10x10"), Files().Read("picture.png"));
}

TEST_F(Images, AForcedRequestForgetsThatImageInEverySizeAndNoOther) {
    Load(12, 20);
    Load(123);
    EXPECT_EQ(Requests(), 2u);
    // Forcing 12 at size 10 drops its copy at size 20 at once and makes the third request. After
    // that 123 is still cached, and 12 at size 20 needs the fourth.
    Load(12, 10, true);
    EXPECT_FALSE(IsKept(12, 20));
    Load(123);
    Load(12, 20);
    EXPECT_EQ(Requests(), 4u);
    EXPECT_TRUE(IsKept(123));

    app::FeatureHooks::Current().clearImageCache();
    EXPECT_FALSE(IsKept(123));
    // The picture lies in the same folder as the cache files, so clearing must go by name and not
    // empty the folder.
    EXPECT_TRUE(Files().Exists("picture.png"));
}

// What the cache holds in memory has a bound, whatever a page asks for or a server sends.
class PictureMemory : public WorldTest {
protected:
    PictureMemory() { DataDirectory::Current().Open(folder.Path()); }

    // Each call overwrites the same file, so the bytes are read back before the next one.
    std::string Png(glm::ivec2 size) {
        Bitmap(size, {40, 30, 60, 255}).SavePng(folder / "picture.png");
        return DataDirectory::Current().Read("picture.png").value();
    }
    static CacheKey Banner(std::int64_t id) { return {id, 1216, 424}; }

    test::TemporaryFolder folder;
};

TEST_F(PictureMemory, APictureThatClaimsToBeHugeIsRefusedBeforeItIsDecoded) {
    std::string claims = Png({8, 8});
    // A PNG's header gives its width and height; a small file can claim 4096 by 4096.
    for (const int at : {16, 20}) claims.replace(at, 4, std::string("\0\0\x10\0", 4));
    ImageCache cache;
    for (int id = 1; id <= 40; ++id) EXPECT_FALSE(cache.SaveImage(Banner(id), claims));
    EXPECT_EQ(cache.MemoryBytes(), 0u);
    EXPECT_FALSE(DataDirectory::Current().Exists(FileImageCache::GetCacheImageFileName(Banner(1))));
    EXPECT_EQ(TakeWarnings().size(), 40u);
}

TEST_F(PictureMemory, ItHoldsPicturesUpToItsBudgetAndLetsTheLeastRecentlyShownGoFirst) {
    const std::string banner = Png({1216, 424});
    constexpr std::size_t kBannerBytes = 1216 * 424 * 4;
    ImageCache cache;
    const std::shared_ptr<Texture> onScreen = cache.SaveImage(Banner(1), banner);
    ASSERT_TRUE(onScreen);
    ASSERT_TRUE(cache.SaveImage(Banner(2), banner));
    // Banner 3 is read after each save and so stays recently used, while banner 2 is never touched
    // again and becomes the oldest that nothing else holds.
    for (int id = 3; id <= 40; ++id) {
        ASSERT_TRUE(cache.SaveImage(Banner(id), banner));
        ASSERT_TRUE(cache.GetImage(Banner(3)));
        EXPECT_LE(cache.MemoryBytes(), ImageCache::kMemoryBudget);
    }
    // Less than one banner of the budget is unused, so the cache lets go of no more than it must.
    EXPECT_GT(cache.MemoryBytes(), ImageCache::kMemoryBudget - kBannerBytes);

    // Without their files these three cannot be loaded from disk again, so what GetImage returns
    // now can only come from memory.
    for (const int id : {1, 2, 3}) DataDirectory::Current().Remove(FileImageCache::GetCacheImageFileName(Banner(id)));
    EXPECT_EQ(cache.GetImage(Banner(1)), onScreen) << "still shown, it is taken up again rather than decoded twice";
    EXPECT_TRUE(cache.GetImage(Banner(3))) << "shown again and again, it was never let go";
    EXPECT_FALSE(cache.GetImage(Banner(2))) << "shown nowhere, it was let go first";
    EXPECT_LE(cache.MemoryBytes(), ImageCache::kMemoryBudget);
}

// 2048 by 1024 at four bytes a pixel is 8,388,608 bytes, about four banners, and is still taken.
// One more row is refused with a warning and adds nothing to the memory count.
TEST_F(PictureMemory, NoPictureMayTakeMoreThanAFewBanners) {
    ImageCache cache;
    EXPECT_TRUE(cache.SaveImage(Banner(1), Png({2048, 1024})));
    EXPECT_FALSE(cache.SaveImage(Banner(2), Png({2048, 1025})));
    EXPECT_EQ(cache.MemoryBytes(), std::size_t{2048 * 1024 * 4});
    EXPECT_EQ(TakeWarnings().size(), 1u);
}

}  // namespace
}  // namespace mg::account
