// A read-only record that is loaded once and shared by all who name it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset_files.hpp"
#include "engine/reflection/value_types.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

// As an attribute it names a file below the assets, without ".xml"; as an element it is the record itself.
template <class T>
class DataAsset {
public:
    DataAsset() = default;

    static DataAsset Load(std::string_view name) {
        auto& loaded = World::Current().Local<Cache>().loaded;
        const auto [entry, isNew] = loaded.try_emplace(std::string(name));
        if (!isNew && !entry->second) throw AssetError(entry->first + ".xml: refers to itself");
        try {
            if (isNew) entry->second = Read(XmlElement::Load(entry->first + ".xml"), {});
        } catch (...) {
            loaded.erase(entry);
            throw;
        }
        return entry->second;
    }

    static DataAsset Parse(std::string_view name) {
        if (!AssetExists(std::string(name) + ".xml")) ThrowExpected("the name of a data asset", name);
        return Load(name);
    }

    static DataAsset Read(const XmlElement& element, const ReadContext&) {
        auto value = std::make_shared<T>();
        element.where.Blame(element.tag, [&] { ReadValue(*value, element, {}); });
        DataAsset asset;
        asset._value = std::move(value);
        return asset;
    }

    explicit operator bool() const { return _value != nullptr; }
    const T* Get() const { return _value.get(); }
    const T& operator*() const { return *operator->(); }
    const T* operator->() const {
        if (!_value) ThrowEmptyHandle(typeid(T*));
        return _value.get();
    }
    bool operator==(const DataAsset&) const = default;

private:
    struct Cache {
        std::map<std::string, DataAsset> loaded;
    };

    std::shared_ptr<const T> _value;
};

}  // namespace mg::inline engine
