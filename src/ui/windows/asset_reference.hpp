// A template that is known to make a T, for whatever is instantiated by kind: windows, units, locations.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/template.hpp"

namespace mg::ui {

// The key is the template's file name, so a table of references is built without loading any of them.
template <class T>
class AssetReferenceGeneric {
public:
    AssetReferenceGeneric() = default;
    explicit AssetReferenceGeneric(Template asset) : _asset(std::move(asset)), _key(CreateKey(_asset)) {}
    static AssetReferenceGeneric Parse(std::string_view name) { return AssetReferenceGeneric(Template::Parse(name)); }

    // Every template directly in a folder such as "windows", by key.
    static std::map<std::string, AssetReferenceGeneric> InFolder(const std::filesystem::path& folder) {
        std::map<std::string, AssetReferenceGeneric> references;
        for (const Template& asset : Template::All()) {
            if (std::filesystem::path(asset.Key()).parent_path() == folder) references.emplace(CreateKey(asset), asset);
        }
        return references;
    }

    static bool ValidateAsset(const SceneObject& object) { return object.Find<T>() != nullptr; }

    const std::string& Key() const { return _key; }
    // The copy that never wakes. Both of these throw if the template is broken or makes no T.
    const T& Asset() const { return _asset.Prototype().template Get<T>(); }
    T& Instantiate(SceneObject* parent, const Preparation& prepare = {}) const {
        return _asset.Instantiate<T>(parent, prepare);
    }

private:
    static std::string CreateKey(const Template& asset) { return std::filesystem::path(asset.Key()).filename(); }

    Template _asset;
    std::string _key;
};

}  // namespace mg::ui
