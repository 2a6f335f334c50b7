// References that know when their target is gone.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace mg::inline engine {

// The base of whatever a Handle can point to, or a callback or subscription can be tied to.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}  // a copy has a life of its own
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    bool Alive() const { return _life != nullptr; }
    std::weak_ptr<const void> Life() const { return _life; }

protected:
    // Ends the life ahead of the destructor.
    void Expire() { _life.reset(); }

private:
    std::shared_ptr<const void> _life = std::make_shared<char>();
};

[[noreturn]] void ThrowEmptyHandle(const std::type_info& pointerType);

// Reads as null once its target is destroyed, and throws if it is dereferenced then. T may be an interface, as long as
// the object behind it is Tracked.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* target) : _target(target) {
        if (target) _life = dynamic_cast<const Tracked&>(*target).Life();
    }

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (_life.expired()) ThrowEmptyHandle(typeid(T*));
        return _target;
    }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

template <class T>
Handle(T*) -> Handle<T>;

// A callback that does nothing once its owner is gone: Bound(this, [this] { ... }) or Bound(this, &Shop::OnAnswer).
template <std::derived_from<Tracked> Owner, class Callback>
auto Bound(Owner* owner, Callback callback) {
    if constexpr (std::is_member_function_pointer_v<Callback>) {
        return Bound(owner, std::bind_front(callback, owner));
    } else {
        return [life = owner->Life(), callback = std::move(callback)]<class... Args>(Args&&... args) mutable
            requires std::invocable<Callback&, Args...>
        {
            if (!life.expired()) callback(std::forward<Args>(args)...);
        };
    }
}

}  // namespace mg::inline engine
