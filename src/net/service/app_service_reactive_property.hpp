// Holds the last answer to a request, and asks again when that answer says it will be stale:
//
//     _terms(*this, profile::ChangeNickInfoRequest{}, &profile::ChangeNickInfoResponse::timeoutUntilFreeChanging)
//
// Nothing is sent before the first Update. A failed request ends the refreshing until the next one.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "net/service/send_request_provider.hpp"

namespace mg::net {

// The time-out that the server sends for "not again": nothing is scheduled for it.
inline constexpr std::int64_t kNeverMillis = std::numeric_limits<std::int64_t>::max();

class ReactivePropertyCore : public Tracked {
public:
    ReactivePropertyCore(const ReactivePropertyCore&) = delete;
    ~ReactivePropertyCore() override;

    // Asks after this time, or at once, in place of any request that was scheduled.
    void Update(std::int64_t timeoutInMillis = 0);
    std::int64_t TimeLeftInMillis() const;

protected:
    ReactivePropertyCore(AppService& appService, const protocol::MessageType& type);

    void LogResponse(protocol::MessageView response) const;
    void UpdateTimings(std::int64_t timeoutInMillis);

private:
    virtual void SendRequest() = 0;

    void Schedule(std::int64_t timeoutInMillis, bool allowImmediateExecution);
    void Stop();
    void Log(std::string_view message) const;

    Handle<AppService> _appService;
    std::string_view _typeName;
    double _valueUpdatedTimestamp = 0;
    std::int64_t _valueUpdateTimeoutInMillis = 0;
    RoutineHandle _valueUpdateCoroutine;
};

template <class T>
class AppServiceReactiveProperty final : public ReactivePropertyCore {
public:
    // The milliseconds until the next request. With 0 or less, or kNeverMillis, there is none.
    using Extractor = std::function<std::int64_t(const T&)>;

    AppServiceReactiveProperty(AppService& appService, Callback<Callback<T>> request, Extractor timeoutInMillis)
        : ReactivePropertyCore(appService, T::kType),
          _request(std::move(request)),
          _timeoutInMillisExtractor(std::move(timeoutInMillis)),
          _onResponse(Bound(this, [this](const T& response) {
              LogResponse(response);
              SetValue(response);
          })) {}

    // For a request that is the same every time.
    template <class Container, protocol::Message Request>
    AppServiceReactiveProperty(const ISendRequestProvider<Container>& service, Request request,
                               Extractor timeoutInMillis)
        : AppServiceReactiveProperty(
              service.OwningService().Hub(),
              [service, request](const Callback<T>& callback) { service.Request(request, callback); },
              std::move(timeoutInMillis)) {}

    Event<const T&> OnValueChanged;

    template <class Owner, class Listener>
    AppServiceReactiveProperty& AddOnValueChangedListener(Owner* owner, Listener listener) {
        OnValueChanged.Subscribe(owner, std::move(listener));
        return *this;
    }

    // Null before the first answer. An owner that changes it in place calls SetValueDirty.
    T* Value() const { return _value.get(); }
    std::shared_ptr<T> Share() const { return _value; }

    void SetValue(T value) {
        _value = protocol::AnyMessage(std::move(value)).Share<T>();
        UpdateTimings(_timeoutInMillisExtractor(*_value));
        SetValueDirty();
    }

    void SetValueDirty() const {
        if (const auto value = _value) OnValueChanged.Raise(*value);
    }

private:
    void SendRequest() override { _request(_onResponse); }

    Callback<Callback<T>> _request;
    Extractor _timeoutInMillisExtractor;
    std::shared_ptr<T> _value;
    // Made with the constructor, so that T need be complete only there.
    Callback<T> _onResponse;
};

}  // namespace mg::net
