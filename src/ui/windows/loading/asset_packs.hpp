// Describes assets that a platform's store would deliver in packs. This client ships all of its assets, so every pack
// counts as downloaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"

namespace mg::ui {

struct AssetBundle;

enum class AssetBundleDeliveryMode { DoNotPackage, InstallTime, FastFollow, OnDemand };

struct AssetBundleDescriptor {
    std::string name;
    AssetBundleDeliveryMode deliveryMode{};
    std::string path;
    std::vector<std::string> directDependencies;
    std::vector<std::string> allDependencies;
};

struct ApplicationAssetBundlesSettings {
    static constexpr std::string_view SettingsAssetPath = "ApplicationAssetBundlesSettings";
    static constexpr auto DEFAULT_DELIVERY_MODE = AssetBundleDeliveryMode::InstallTime;

    // Empty, with one error in the log, if the asset cannot be read.
    static const ApplicationAssetBundlesSettings& Instance();

    // Null unless one has exactly this name.
    const AssetBundleDescriptor* GetAssetBundleDescriptor(std::string_view assetBundleName) const;

    std::vector<AssetBundleDescriptor> assetBundles;
};

struct GameAssetReference {
    std::string assetName;
    std::string assetLocation;
    std::shared_ptr<AssetBundle> assetBundle;
    std::int64_t assetSize = 0;
    std::int64_t assetOffset = 0;
};

class GameAssetPack : public Component {
public:
    void InitializeAssetPack(std::string newAssetPackName, bool isSingleBundlePack);

    const std::string& AssetPackName() const { return _assetPackName; }
    bool IsSingleAssetBundlePack() const { return _isSingleAssetBundlePack; }
    std::int64_t AssetPackSize() const { return 0; }
    bool IsAssetPackSizeValid() const { return false; }
    void StartAssetPackSizeQuery() {}

    bool IsDownloaded() const { return true; }
    bool IsDownloadActive() const { return false; }
    float GetDownloadProgress() const { return 0; }
    void StartDownload() {}
    std::shared_ptr<AssetBundle> FinishBundleDownload() { return nullptr; }

    // Nobody is asked, so the confirmation stays open and is never approved.
    void RequestCellularDataDownload() { _isCellularConfirmationActive = true; }
    bool IsCellularConfirmationActive() const { return _isCellularConfirmationActive; }
    bool DidApproveCellularData() const { return false; }

private:
    std::string _assetPackName;
    bool _isSingleAssetBundlePack = false;
    bool _isCellularConfirmationActive = false;
};

}  // namespace mg::ui
