// Settings that the server owns and the client mirrors. A request changes nothing here until the server confirms it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/logging/log_service.hpp"
#include "core/server_time.hpp"
#include "engine/scene/event.hpp"
#include "protocol/table/parameter.hpp"

namespace mg::battle {

using protocol::parameter::Parameter;
using SessionValue = std::variant<bool, int, std::int64_t, std::string, core::DateTime>;

class ISessionParameter {
public:
    // The default also fixes the setting's type.
    ISessionParameter(std::string name, SessionValue defaultValue, const core::LogService& logService);
    ISessionParameter(const ISessionParameter&) = delete;
    virtual ~ISessionParameter() = default;

    Event<const SessionValue&> OnChangeValueRequested;

    const std::string& Name() const { return _name; }
    const SessionValue& DefaultValue() const { return _defaultValue; }
    std::string ToString() const;

    // Reads the member for the setting's own type, whichever type the parameter names.
    void ChangeValue(const Parameter& parameter);
    void ChangeValueToDefault();

protected:
    SessionValue _value;

private:
    void PerformChangeValue(const SessionValue& value);
    virtual void NotifyValueChanged() = 0;

    std::string _name;
    SessionValue _defaultValue;
    const core::LogService& _logService;
};

template <class T>
class SessionParameter : public ISessionParameter {
public:
    SessionParameter(std::string name, T defaultValue, const core::LogService& logService)
        : ISessionParameter(std::move(name), std::move(defaultValue), logService) {}

    Event<const SessionParameter&> OnValueChanged;

    const T& Value() const { return std::get<T>(_value); }
    void RequestChangeValue(T value) const { OnChangeValueRequested.Raise(std::move(value)); }

private:
    void NotifyValueChanged() override { OnValueChanged.Raise(*this); }
};

// The settings of one player, by name. They must outlive it.
class SessionParameters : public Tracked {
public:
    using ChangeValueRequestDelegate = std::function<void(const Parameter&)>;

    SessionParameters(ChangeValueRequestDelegate sendRequest, const core::LogService& logService);

    void RegisterSessionParameter(ISessionParameter& sessionParameter);
    // Replaces the whole state: a setting that the list does not name goes back to its default.
    void InitSessionParameters(const protocol::List<Parameter>& newSessionParams);
    // Null means the default.
    void ApplySessionParameter(const std::string& paramName, const Parameter* newParameter);
    // Throws for an unknown name and for a value of another type.
    void RequestChangeSessionParameterValue(const std::string& paramName, const SessionValue& value);

private:
    ISessionParameter* Find(const std::string& paramName) const;

    ChangeValueRequestDelegate _sendRequest;
    const core::LogService& _logService;
    std::vector<ISessionParameter*> _sessionParameters;
};

}  // namespace mg::battle
