/*
 * Mirrors typed settings and converts them to and from the protocol's parameters. Incoming values
 * are matched to a setting by name and end in PerformChangeValue, which stores and announces real
 * changes only. Outgoing requests start at a setting's OnChangeValueRequested, pass the checks on
 * name and type, and leave through the _sendRequest delegate with the stored value untouched. The
 * setting's default decides its type in both directions.
 */
#include "battle/engine/table/session_parameters.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/collections/extensions.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "core/text/type_extensions.hpp"

namespace mg::battle {
namespace {

using protocol::parameter::ParamType;
using protocol::parameter::TypeValue;

ParamType GetParamType(const SessionValue& value) {
    using enum ParamType;
    // Runs parallel to the alternatives of SessionValue: an int64 has index 2 and gives LONG. A
    // new alternative needs its entry at the same position, because an array with too few
    // initializers still compiles and fills the rest with zero values.
    constexpr std::array<ParamType, std::variant_size_v<SessionValue>> kTypes = {BOOLEAN, INT, LONG, STRING, DATE};
    return kTypes[value.index()];
}

TypeValue GetTypeValueFor(const SessionValue& value) {
    switch (GetParamType(value)) {
    case ParamType::BOOLEAN: return {.boolVal = std::get<bool>(value)};
    case ParamType::INT: return {.intVal = std::get<int>(value)};
    case ParamType::LONG: return {.longVal = std::get<std::int64_t>(value)};
    case ParamType::STRING: return {.strVal = std::get<std::string>(value)};
    // Dates share longVal with LONG, so only the type sent beside the value tells the two apart.
    case ParamType::DATE: return {.longVal = core::ToJavaMillis(std::get<core::DateTime>(value))};
    }
    throw std::invalid_argument("Type not supported");
}

// The caller chooses the type, and only the member for that type is read. A longVal of 1000
// becomes the number 1000 for LONG, but the moment one second after the Java epoch for DATE.
SessionValue GetValue(ParamType type, const TypeValue& value) {
    switch (type) {
    case ParamType::BOOLEAN: return value.boolVal;
    case ParamType::INT: return value.intVal;
    case ParamType::LONG: return value.longVal;
    case ParamType::STRING: return value.strVal;
    case ParamType::DATE: return core::JavaMillisToDateTime(value.longVal);
    }
    throw std::invalid_argument("Type not supported");
}

std::string TextOf(const SessionValue& value) {
    return std::visit(
        []<class T>(const T& held) {
            // Dates are logged as the same millisecond number that is sent to the server.
            if constexpr (std::same_as<T, core::DateTime>) {
                return core::ToText(core::ToJavaMillis(held));
            } else {
                return core::ToText(held);
            }
        },
        value);
}

}  // namespace

// _value is declared before _defaultValue and so is copied from the argument before the argument
// is moved away. Swapping the two declarations would fill _value from a moved-from variant.
ISessionParameter::ISessionParameter(std::string name, SessionValue defaultValue, const core::LogService& logService)
    : _value(defaultValue), _name(std::move(name)), _defaultValue(std::move(defaultValue)), _logService(logService) {}

std::string ISessionParameter::ToString() const {
    // typeid looks at the dynamic type, so the log names the concrete setting and not this base.
    return fmt::format("[{} (value={})]", core::SimplifiedTypeName(typeid(*this)), TextOf(_value));
}

void ISessionParameter::ChangeValue(const Parameter& parameter) {
    // A parameter without a value is read as an empty TypeValue, which is not the same as going
    // back to the setting's default.
    const SessionValue value = GetValue(GetParamType(_defaultValue), parameter.value.OrDefault());
    _logService.LogDebug("{} ChangeValue: {}", ToString(), TextOf(value));
    PerformChangeValue(value);
}

void ISessionParameter::ChangeValueToDefault() {
    _logService.LogDebug("{} ChangeValueToDefault: {}", ToString(), TextOf(_defaultValue));
    PerformChangeValue(_defaultValue);
}

void ISessionParameter::PerformChangeValue(const SessionValue& value) {
    // The server may repeat a value without effect: an auto move that is false and is set to false
    // again raises no event.
    if (value == _value) return;
    _logService.LogDebug("{} value changed: {} -> {}", ToString(), TextOf(_value), TextOf(value));
    _value = value;
    // Comes after the store, so that subscribers who call Value() see the new value.
    NotifyValueChanged();
}

SessionParameters::SessionParameters(ChangeValueRequestDelegate sendRequest, const core::LogService& logService)
    : _sendRequest(std::move(sendRequest)), _logService(logService) {}

void SessionParameters::RegisterSessionParameter(ISessionParameter& sessionParameter) {
    // A setting added twice must not be subscribed twice, or each of its requests would be sent
    // twice.
    if (!core::AddExclusive(_sessionParameters, &sessionParameter)) return;
    _logService.LogDebug("RegisterSessionParameter {}", sessionParameter.ToString());
    sessionParameter.OnChangeValueRequested.Subscribe(
        this, [this, name = sessionParameter.Name()](const SessionValue& value) {
            RequestChangeSessionParameterValue(name, value);
        });
}

void SessionParameters::InitSessionParameters(const protocol::List<Parameter>& newSessionParams) {
    for (ISessionParameter* setting : _sessionParameters) {
        const auto namesSetting = [&](const Parameter& sent) { return sent.name == setting->Name(); };
        // Only settings missing from the list are reset; the others go straight from the old value
        // to the new one. With auto move on and the list saying true, nothing is raised, whereas
        // resetting everything first would announce off and then on.
        if (std::ranges::none_of(newSessionParams, namesSetting)) setting->ChangeValueToDefault();
    }
    // If a name occurs twice in the list, the later entry wins.
    for (const Parameter& sent : newSessionParams) ApplySessionParameter(sent.name, &sent);
}

void SessionParameters::ApplySessionParameter(const std::string& paramName, const Parameter* newParameter) {
    ISessionParameter* setting = Find(paramName);
    if (!setting) {
        // An unknown name from the server is logged and skipped, so the rest of the list is still
        // applied. The same mistake in a local request throws.
        _logService.LogError("Not found {}, but it tries to be changed to {}", paramName,
                             core::ProtoToString(newParameter));
    } else if (newParameter) {
        setting->ChangeValue(*newParameter);
        _logService.LogDebug("ApplySessionParameter: Changed {} changedParam={}: {}", paramName, setting->ToString(),
                             core::ProtoToString(newParameter));
    } else {
        setting->ChangeValueToDefault();
        _logService.LogDebug("ApplySessionParameter: Defaulted {}: {}", paramName, setting->ToString());
    }
}

void SessionParameters::RequestChangeSessionParameterValue(const std::string& paramName, const SessionValue& value) {
    const ISessionParameter* setting = Find(paramName);
    if (!setting) throw std::invalid_argument("Session parameter " + paramName + " not registered");
    const ParamType type = GetParamType(setting->DefaultValue());
    // No conversion is attempted: an int 1 for a setting whose default is an int64 is INT against
    // LONG and throws before anything is sent.
    if (GetParamType(value) != type) {
        throw std::invalid_argument(fmt::format("Value for parameter {} should be of type {}, but got {}, value={}",
                                                paramName, type, GetParamType(value), TextOf(value)));
    }
    _logService.LogDebug("RequestChangeSessionParameterValue: paramName={} value={}", paramName, TextOf(value));
    _sendRequest({.name = paramName, .value = GetTypeValueFor(value), .type = type});
}

ISessionParameter* SessionParameters::Find(const std::string& paramName) const {
    // Compares names exactly and takes the first match; registration rejects only the same object,
    // not a second one with an equal name.
    const auto found = std::ranges::find(_sessionParameters, paramName, &ISessionParameter::Name);
    return found == _sessionParameters.end() ? nullptr : *found;
}

}  // namespace mg::battle
