// Mirrors a value of the model, but publishes its changes only when the presentation is ready to show them.
#pragma once

#include <stdexcept>
#include <string>

#include "core/logging/log_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/scene/event.hpp"

namespace mg::core {

template <class T>
class LazyRxProperty {
public:
    explicit LazyRxProperty(const std::string& name = "")
        : _logService(name.empty() ? "LazyRxProperty" : "LazyRxProperty-" + name) {}
    LazyRxProperty(const LazyRxProperty&) = delete;

    Event<T> OnValueApplied;

    // The last applied value.
    const T& Value() const { return _value; }

    // Publishes the current value, and from now on records what the watched event reports.
    void Init(T currentValue, Event<T>& watched) {
        _logService.LogDebug("Init with value: {}", ToText(currentValue));
        if (std::exchange(_initialized, true)) throw std::logic_error("Already initialized");
        SaveNewWatchingValue(std::move(currentValue));
        _watching = watched.Subscribe([this](T newValue) { SaveNewWatchingValue(std::move(newValue)); });
        Apply();
    }

    // Tells whether it published.
    bool Apply(bool force = false) {
        if (!_initialized) throw std::logic_error("Not initialized, call Init first");
        if (!std::exchange(_isDirty, false) && !force) {
            _logService.LogDebug("Apply value skipped, no changes");
            return false;
        }
        _logService.LogDebug("Apply value (force={}) {} -> {})", ToText(force), ToText(_value),
                             ToText(_currentWatchingValue));
        _value = _currentWatchingValue;
        OnValueApplied.Raise(_value);
        return true;
    }

    void CleanUp() {
        _logService.LogDebug("CleanUp");
        _watching.Reset();
        OnValueApplied.Clear();
        _initialized = false;
    }

private:
    void SaveNewWatchingValue(T currentValue) {
        _logService.LogDebug("Save new value: {}", ToText(currentValue));
        _currentWatchingValue = std::move(currentValue);
        _isDirty = true;
    }

    LogService _logService;
    T _value{};
    T _currentWatchingValue{};
    bool _initialized = false;
    bool _isDirty = false;
    Subscription _watching;
};

}  // namespace mg::core
