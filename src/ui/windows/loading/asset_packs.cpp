/*
 * Reads the bundle settings from a data asset, keeps them with the current world and looks up
 * bundles in them by name.
 */
#include "ui/windows/loading/asset_packs.hpp"

#include <algorithm>

#include "engine/assets/data_asset.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {
namespace {

ApplicationAssetBundlesSettings LoadSettings() {
    try {
        // Copies the asset's contents, so the result doesn't depend on the loaded asset staying
        // alive.
        return *DataAsset<ApplicationAssetBundlesSettings>::Load(ApplicationAssetBundlesSettings::SettingsAssetPath);
    } catch (const AssetError&) {
        LogError(
            "Application AssetBundles settings not found! "
            "Please go to menu File > AndroidBuilder > Build Google AssetPacks.");
        return {};
    }
}

}  // namespace

MG_RECORD(AssetBundleDescriptor, name, deliveryMode, path, directDependencies, allDependencies);
MG_RECORD(ApplicationAssetBundlesSettings, assetBundles);
MG_COMPONENT(GameAssetPack, Component, _assetPackName, _isSingleAssetBundlePack);

const ApplicationAssetBundlesSettings& ApplicationAssetBundlesSettings::Instance() {
    // The wrapper's member initialiser does the loading, so creating the world's local object is
    // what reads the asset. An empty result after a failure is kept in the same way.
    struct Loaded {
        ApplicationAssetBundlesSettings settings = LoadSettings();
    };
    return World::Current().Local<Loaded>().settings;
}

const AssetBundleDescriptor* ApplicationAssetBundlesSettings::GetAssetBundleDescriptor(
    std::string_view assetBundleName) const {
    // A linear search, so the first of two equal names wins. The pointer leads into the vector and
    // holds until that changes.
    const auto found = std::ranges::find(assetBundles, assetBundleName, &AssetBundleDescriptor::name);
    return found == assetBundles.end() ? nullptr : &*found;
}

void GameAssetPack::InitializeAssetPack(std::string newAssetPackName, bool isSingleBundlePack) {
    _assetPackName = std::move(newAssetPackName);
    _isSingleAssetBundlePack = isSingleBundlePack;
}

}  // namespace mg::ui
