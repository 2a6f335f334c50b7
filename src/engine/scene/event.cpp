/*
 * Keeps an event's listeners in a shared list and calls them in order. Removal works through the
 * removed flag and the owner's life, which Deliver checks just before each call, so even a raise
 * in progress skips a listener that has gone. Unsubscribe only sets the flag and leaves the entry
 * for Append to sweep out, while Subscription::Reset erases its own entry at once.
 */
#include "engine/scene/event.hpp"

#include <algorithm>
#include <optional>

namespace mg::inline engine {

struct EventBase::Listener {
    Call call;
    // Absent for a subscription token, which has no owner to outlive; present but reading as null
    // once the owner is gone, which silences the listener.
    std::optional<Handle<const Tracked>> owner;
    std::optional<Binding> binding;
    bool removed = false;

    bool Listening() const { return !removed && (!owner || *owner); }
};

bool EventBase::HasListeners() const {
    return _listeners && std::ranges::any_of(*_listeners, &Listener::Listening);
}

void EventBase::Unsubscribe(const Tracked* owner) {
    if (!_listeners) return;
    for (const auto& listener : *_listeners) {
        if (listener->owner && listener->owner->Get() == owner) listener->removed = true;
    }
}

void EventBase::Clear() {
    // The list is detached before the flags are set; the flags are for a Deliver that still holds
    // a copy of it.
    if (const auto listeners = std::exchange(_listeners, nullptr)) {
        for (const auto& listener : *listeners) listener->removed = true;
    }
}

void EventBase::Bind(Binding binding) {
    // Members are initialized in order, so the target is read before the binding is moved from. A
    // binding with an empty target never listens.
    Append({.owner = Handle<const Tracked>(binding.target), .binding = std::move(binding)});
}

std::vector<Binding> EventBase::Bindings() const {
    std::vector<Binding> bindings;
    if (!_listeners) return bindings;
    for (const auto& listener : *_listeners) {
        if (listener->binding && listener->Listening()) bindings.push_back(*listener->binding);
    }
    return bindings;
}

std::vector<EventBase::Subscriber> EventBase::Subscribers() const {
    std::vector<Subscriber> subscribers;
    if (!_listeners) return subscribers;
    for (const auto& listener : *_listeners) {
        if (!listener->Listening()) continue;
        subscribers.push_back({.owner = listener->owner ? listener->owner->Get() : nullptr,
                               .method = listener->binding ? listener->binding->method : std::string()});
    }
    return subscribers;
}

Subscription EventBase::Add(Call call) {
    Subscription subscription;
    // Append comes first, since it creates the list that the next line refers to.
    subscription._listener = Append({.call = std::move(call)});
    subscription._listeners = _listeners;
    return subscription;
}

void EventBase::Add(const Tracked& owner, Call call) {
    Append({.call = std::move(call), .owner = Handle(&owner)});
}

std::shared_ptr<EventBase::Listener> EventBase::Append(Listener listener) {
    if (!_listeners) _listeners = std::make_shared<Listeners>();
    // The dead are let go only once the list is whole again, since their captures may hold subscriptions to it.
    Listeners dead;
    // Sweeping only when the vector is full spares most calls the walk. With 4 entries in room for
    // 4 and one of them dead, the newcomer takes the freed place without a reallocation. The
    // stable partition keeps the order of subscription.
    if (_listeners->size() == _listeners->capacity()) {
        const auto tail = std::ranges::stable_partition(*_listeners, &Listener::Listening);
        dead.assign(tail.begin(), tail.end());
        _listeners->erase(tail.begin(), tail.end());
    }
    return _listeners->emplace_back(std::make_shared<Listener>(std::move(listener)));
}

void EventBase::Deliver(Arguments arguments) const {
    if (!_listeners) return;
    // The copy shares ownership of the listeners, and nothing after it reads a member of the
    // event, which a listener may destroy.
    for (const Listeners snapshot = *_listeners; const auto& listener : snapshot) {
        if (!listener->Listening()) continue;
        if (listener->binding) {
            listener->binding->call(*listener->binding->target, arguments);
        } else {
            listener->call(arguments);
        }
    }
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        _listeners = std::move(other._listeners);
        _listener = std::move(other._listener);
    }
    return *this;
}

void Subscription::Reset() {
    // Emptying _listener first makes a nested or second call return early. The local pointer keeps
    // the listener, and whatever it captured, alive until the erase is done.
    const auto listener = std::exchange(_listener, {}).lock();
    if (!listener) return;
    listener->removed = true;
    if (const auto listeners = _listeners.lock()) std::erase(*listeners, listener);
}

}  // namespace mg::inline engine
