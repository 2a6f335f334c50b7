// A setting: a typed value under one key of the store, with a default and a change event.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/persistent_storage_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/scene/event.hpp"

namespace mg::app {

// Marks a setting that keeps its value when the store is cleared.
class ITransientGamePersistentProperty {};

class IInitializableAfterClear {
public:
    virtual ~IInitializableAfterClear() = default;
    // Called by ClearValue between the deletion and the event.
    virtual void InitAfterClear() = 0;
};

// What all settings have in common, whatever their type.
class IPersistentStorageProperty {
public:
    // The key is a literal.
    IPersistentStorageProperty(IPersistentStorageService& storage, std::string_view key)
        : _storage(storage), _key(key) {}
    IPersistentStorageProperty(const IPersistentStorageProperty&) = delete;
    virtual ~IPersistentStorageProperty() = default;

    std::string_view Key() const { return _key; }
    bool HasValue() const { return _storage.HasKey(_key); }
    void ClearValue();

    virtual std::any GetBoxedValue() const = 0;
    // Throws std::bad_any_cast for another type than the setting's.
    virtual void SetBoxedValue(const std::any& value) = 0;
    virtual Subscription AddValueChangedHandler(std::function<void(IPersistentStorageProperty&)> handler) = 0;

    // These two are for the log.
    std::string ToString() const;
    virtual std::string ValueText() const = 0;

protected:
    IPersistentStorageService& Storage() const { return _storage; }
    // Says once that the default stands in for what is stored, which may be a secret and is not shown.
    void WarnUndecodable() const;

private:
    virtual void RaiseValueChanged() const = 0;

    IPersistentStorageService& _storage;
    std::string_view _key;
    mutable bool _warned = false;
};

template <class T>
class PersistentStorageProperty : public IPersistentStorageProperty {
public:
    using IPersistentStorageProperty::IPersistentStorageProperty;

    // After every write and every clear, changed or not, with the value read back.
    Event<T> ValueChanged;

    virtual T GetValue() const = 0;
    virtual T DefaultValue() const = 0;
    operator T() const { return GetValue(); }

    void SetValue(const T& value) {
        ChangeValue(value);
        RaiseValueChanged();
    }

    std::any GetBoxedValue() const override { return GetValue(); }
    void SetBoxedValue(const std::any& value) override { SetValue(std::any_cast<const T&>(value)); }
    Subscription AddValueChangedHandler(std::function<void(IPersistentStorageProperty&)> handler) override {
        return ValueChanged.Subscribe([this, handler = std::move(handler)] { handler(*this); });
    }
    std::string ValueText() const override { return core::ToText(GetValue()); }

protected:
    virtual void ChangeValue(const T& value) = 0;

private:
    void RaiseValueChanged() const override { ValueChanged.Raise(GetValue()); }
};

// A setting of a type that the store can hold as it is.
template <class T, auto Get, auto Set>
class PlainStorageProperty : public PersistentStorageProperty<T> {
public:
    PlainStorageProperty(IPersistentStorageService& storage, std::string_view key, T defaultValue = {})
        : PersistentStorageProperty<T>(storage, key), _defaultValue(std::move(defaultValue)) {}

    T GetValue() const override { return (this->Storage().*Get)(this->Key(), _defaultValue); }
    T DefaultValue() const override { return _defaultValue; }

protected:
    void ChangeValue(const T& value) override { (this->Storage().*Set)(this->Key(), value); }

private:
    T _defaultValue;
};

using PersistentStoragePropertyBool =
    PlainStorageProperty<bool, &IPersistentStorageService::GetBool, &IPersistentStorageService::SetBool>;
using PersistentStoragePropertyInt =
    PlainStorageProperty<int, &IPersistentStorageService::GetInt, &IPersistentStorageService::SetInt>;
using PersistentStoragePropertyFloat =
    PlainStorageProperty<float, &IPersistentStorageService::GetFloat, &IPersistentStorageService::SetFloat>;
using PersistentStoragePropertyString =
    PlainStorageProperty<std::string, &IPersistentStorageService::GetString, &IPersistentStorageService::SetString>;

// Stored enumerations are numbered from 0 without gaps.
namespace EnumExtensions {

template <ScopedEnum E>
int ToIndex(E enumValue) {
    return static_cast<int>(enumValue);
}

template <ScopedEnum E>
std::optional<E> ToEnum(int enumIndex) {
    return EnumName(E(enumIndex)).empty() ? std::nullopt : std::optional(E(enumIndex));
}

}  // namespace EnumExtensions

template <ScopedEnum E>
class PersistentStoragePropertyEnum : public PersistentStorageProperty<E> {
public:
    using PersistentStorageProperty<E>::PersistentStorageProperty;

    E GetValue() const override {
        const E fallback = this->DefaultValue();
        const auto value =
            EnumExtensions::ToEnum<E>(this->Storage().GetInt(this->Key(), EnumExtensions::ToIndex(fallback)));
        if (!value) this->WarnUndecodable();
        return value.value_or(fallback);
    }
    E DefaultValue() const override { return E{}; }

protected:
    void ChangeValue(const E& value) override { this->Storage().SetInt(this->Key(), EnumExtensions::ToIndex(value)); }
};

}  // namespace mg::app
