// Clips, animator graphs and timelines as fields: written inline or named from assets/animation/, and in both cases
// checked against the object that will play them when its template is loaded.
#pragma once

#include <initializer_list>

#include "engine/assets/data_asset.hpp"

namespace mg::inline engine {

template <class T>
concept AnimationData = requires(const T& data, const ReadContext& context) {
    T::kFolder;
    data.Check(context);
};

template <AnimationData T>
DataAsset<T> LoadAnimationAsset(std::string_view name) {
    return DataAsset<T>::Parse(std::string(T::kFolder) + std::string(name));
}

template <AnimationData T>
struct ValueCodec<DataAsset<T>> {
    using Item = T;

    static void Parse(DataAsset<T>& asset, std::string_view name, const ReadContext& context) {
        asset = name.empty() ? DataAsset<T>() : LoadAnimationAsset<T>(name);
        if (asset && context.object) asset->Check(context);
    }
    static void Read(DataAsset<T>& asset, const XmlElement& element, const ReadContext& context) {
        asset = DataAsset<T>::Read(element, {});
        if (context.object) asset->Check(context);
    }
    static void Copy(const DataAsset<T>& from, DataAsset<T>& to, const Twins&) { to = from; }
};

// The name of the file below the folder that the element was read from; empty if it was written elsewhere.
std::string NameInFolder(const XmlElement& element, std::string_view folder);

// The element and those that it `extends`, each a file in the folder, the most basic first.
std::vector<XmlElement> Lineage(XmlElement element, std::string_view folder);

// Throws AssetError for any other attribute.
void AllowAttributes(const XmlElement& element, std::initializer_list<std::string_view> names);

template <class T>
T AttributeOr(const XmlElement& element, std::string_view name, T value) {
    if (const XmlAttribute* given = element.Find(name)) {
        given->where.Blame(name, [&] { ValueCodec<T>::Parse(value, given->value, {}); });
    }
    return value;
}

}  // namespace mg::inline engine
