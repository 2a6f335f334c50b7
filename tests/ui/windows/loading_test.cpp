/*
 * Runs the loading scene against assets replaced by the tests, and checks its progress text and
 * how an asset bundle is looked up. Replacements are defined before the scene loads, so that it
 * meets them on its way.
 */
#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "support/game_test.hpp"
#include "ui/windows/loading/asset_packs.hpp"
#include "ui/windows/loading/loading_scene.hpp"

namespace mg::ui {
namespace {

using LoadingScene = GameTest;

TEST_F(LoadingScene, GoesOnToTheMainSceneEvenIfAnAssetIsBroken) {
    DefineAsset("templates/NewUnitsIntros.xml", "<Broken/>");
    DefineAsset("scenes/MainScene.xml", R"(<Object size="100"/>)");
    // A broken intro asset is an expected error, not a fatal one: the progress still reaches 100%
    // and the main scene starts.
    ExpectError("Can't load \"NewUnitsIntros\"");
    Do("load LoadingScene\nexpect Version Version 1.7.3 (1159)\nawait-text Percent 100.0%\nawait MainScene\nwait 0.1");
    EXPECT_FALSE(Logged("New Units Intros loading complete"));
    EXPECT_TRUE(Logged("Scene \"MainScene\" has been activated"));
}

TEST_F(LoadingScene, SaysSoIfTheMainSceneIsBroken) {
    DefineAsset("scenes/MainScene.xml", "<Broken/>");
    ExpectError("MainScene");
    Do("load LoadingScene\nwait 1\nexpect Header The game could not be loaded\nexpect Percent 0.0%");
}

TEST_F(LoadingScene, TheBarNamesTheSizeWhenItIsKnown) {
    Do("load LoadingScene");
    // The fraction is shown as a percentage with one decimal, so 0.425 reads 42.5%. The size is
    // appended once it is set, and the percentage stays.
    The<DownloadProgressBar>().SetPercentComplete(0.425f);
    Do("expect Percent 42.5%");
    The<DownloadProgressBar>().SetTotalDownloadSizeInMB(120);
    Do("expect Percent 42.5% - 120MB");
}

TEST_F(LoadingScene, AnAssetBundleIsFoundByItsExactName) {
    DefineAsset("ApplicationAssetBundlesSettings.xml", R"(<Settings><assetBundles name="Units" path="a"/></Settings>)");
    const auto& settings = ApplicationAssetBundlesSettings::Instance();
    ASSERT_TRUE(settings.GetAssetBundleDescriptor("Units"));
    EXPECT_EQ(settings.GetAssetBundleDescriptor("Units")->path, "a");
    // The lookup respects case, so "units" finds nothing though "Units" exists.
    EXPECT_FALSE(settings.GetAssetBundleDescriptor("units"));
}

}  // namespace
}  // namespace mg::ui
