// Tells listeners about events of one exact class. A listener for a base class hears nothing of derived ones.
#pragma once

#include <concepts>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "core/text/type_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/scene/event.hpp"

namespace mg::battle {

template <class TEventType>
class EventByTypeMulticaster {
public:
    // A listener that fails is logged and does not stop the others.
    template <std::derived_from<TEventType> T>
    Subscription Subscribe(std::function<void()> eventListener) {
        return _listenersByEventType[typeid(T)].Subscribe([eventListener = std::move(eventListener)] {
            try {
                eventListener();
            } catch (...) {
                LogError("Exception during event type {} handling by listener {}", core::SimplifiedTypeName(typeid(T)),
                         core::SimplifiedTypeName(eventListener.target_type()));
                LogException();
            }
        });
    }

    void NotifyEventListeners(const TEventType& eventInstance) const {
        const auto listeners = _listenersByEventType.find(typeid(eventInstance));
        if (listeners != _listenersByEventType.end()) listeners->second.Raise();
    }

private:
    std::unordered_map<std::type_index, Event<>> _listenersByEventType;
};

}  // namespace mg::battle
