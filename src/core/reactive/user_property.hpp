// Named values that announce their changes.
#pragma once

#include <string>
#include <type_traits>

#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/scene/event.hpp"

namespace mg::core {

// Raises its event at every write, also of the same value.
template <class T>
class UserProperty {
public:
    explicit UserProperty(std::string name) : _name(std::move(name)) {}
    virtual ~UserProperty() = default;

    Event<T> OnValueChanged;

    const std::string& Name() const { return _name; }
    const T& Value() const { return _value; }
    operator const T&() const { return _value; }
    std::string ToString() const { return ToText(_value); }

    virtual void SetValue(T newValue) {
        LogInfo("UserProperty[{}] change: {} -> {}", _name, ToText(_value), ToText(newValue));
        _value = std::move(newValue);
        NotifyValueChanged();
    }
    void NotifyValueChanged() const { OnValueChanged.Raise(_value); }

private:
    std::string _name;
    T _value{};
};

// Ignores a write of the value that it has.
template <class T>
class StrictOnChangeUserProperty : public UserProperty<T> {
public:
    using UserProperty<T>::UserProperty;

    void SetValue(T newValue) override {
        if (newValue != this->Value()) return UserProperty<T>::SetValue(std::move(newValue));
        LogInfo("UserProperty[{}] not changed, ignoring change: {} == {}", this->Name(), this->ToString(),
                ToText(newValue));
    }
};

// For a model's plain fields: stores a differing value and raises the event with it.
template <class T>
void SetValueAndNotifyChanged(T& field, std::type_identity_t<T> value, const Event<T>& changed) {
    if (field == value) return;
    field = value;
    changed.Raise(value);
}

}  // namespace mg::core
