// The one event type of the whole game, for code and for templates alike.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/handle.hpp"

namespace mg::inline engine {

// The addresses of a call's arguments. Whoever makes the call and whoever takes it have agreed on their types.
using Arguments = std::span<void* const>;

// A listener that was authored in a template, and so is copied along with a cloned object.
struct Binding {
    Handle<Tracked> target;
    std::function<void(Tracked& target, Arguments)> call;
    std::string method;  // the handler or field that the template named
};

class Subscription;

class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) {}  // listeners stay with the original
    EventBase(EventBase&&) = default;
    EventBase& operator=(const EventBase&) { return *this; }
    EventBase& operator=(EventBase&&) = default;

    bool HasListeners() const;
    // Removes every listener that was subscribed with this owner.
    void Unsubscribe(const Tracked* owner);
    void Clear();

    void Bind(Binding binding);
    std::vector<Binding> Bindings() const;

    // Who still listens, for a debugging aid: the owner (none for a subscription token) and, for a binding, its method.
    struct Subscriber {
        const Tracked* owner = nullptr;
        std::string method;
    };
    std::vector<Subscriber> Subscribers() const;

protected:
    using Call = std::function<void(Arguments)>;

    Subscription Add(Call call);
    void Add(const Tracked& owner, Call call);
    void Deliver(Arguments arguments) const;

private:
    friend class Subscription;
    struct Listener;
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    std::shared_ptr<Listener> Append(Listener listener);

    std::shared_ptr<Listeners> _listeners;
};

// Keeps a listener subscribed for as long as it lives. It may outlive the event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }

    void Reset();
    explicit operator bool() const { return !_listener.expired(); }

private:
    friend class EventBase;

    std::weak_ptr<EventBase::Listeners> _listeners;
    std::weak_ptr<EventBase::Listener> _listener;
};

// Listeners run in the order of subscription. A raise reaches those present when it began, less those removed since, so
// a listener may subscribe, unsubscribe, raise again or destroy the event's owner. One that throws stops the rest.
// A listener takes either all of the event's arguments or none.
template <class... Args>
class Event : public EventBase {
public:
    template <class Callback>
    Subscription Subscribe(Callback callback) {
        return Add(Erase(std::move(callback)));
    }

    // Listens until the owner is destroyed: Subscribe(this, [this] { ... }) or Subscribe(this, &Counter::Show).
    template <std::derived_from<Tracked> Owner, class Callback>
    void Subscribe(Owner* owner, Callback callback) {
        if constexpr (std::is_member_function_pointer_v<Callback>) {
            Add(*owner, Erase(std::bind_front(callback, owner)));
        } else {
            Add(*owner, Erase(std::move(callback)));
        }
    }

    void Raise(Args... args) const {
        const std::array<void*, sizeof...(Args)> addresses{
            const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
        Deliver(addresses);
    }

private:
    template <class Callback>
    static Call Erase(Callback callback) {
        return [callback = std::move(callback)]([[maybe_unused]] Arguments arguments) mutable {
            if constexpr (std::invocable<Callback&, Args&...>) {
                [&]<std::size_t... I>(std::index_sequence<I...>) {
                    callback(*static_cast<std::remove_reference_t<Args>*>(arguments[I])...);
                }(std::index_sequence_for<Args...>{});
            } else {
                callback();
            }
        };
    }
};

}  // namespace mg::inline engine
