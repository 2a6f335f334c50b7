#include "core/table_profile_helper.hpp"

#include <algorithm>

#include "protocol/table/table.hpp"

namespace mg::core::TableProfileHelper {
namespace {

using protocol::parameter::ParamType;
using protocol::parameter::TypeValue;

template <class T>
T ValueOf(const Parameter* parameter, ParamType type, T TypeValue::* member, T neutral = {}) {
    return parameter && parameter->type == type && parameter->value ? (*parameter->value).*member : neutral;
}

}  // namespace

const Parameter* GetParameter(std::string_view name, const Parameters& parameters) {
    const auto found = std::ranges::find_if(parameters, [&](const Parameter& each) { return name == each.name; });
    return found != parameters.end() ? &*found : nullptr;
}

std::string GetStringParameter(const Parameters& parameters, std::string_view name) {
    return ValueOf(GetParameter(name, parameters), ParamType::STRING, &TypeValue::strVal);
}

std::int64_t GetLongParameter(const Parameters& parameters, std::string_view name) {
    return ValueOf(GetParameter(name, parameters), ParamType::LONG, &TypeValue::longVal);
}

int GetIntegerParameter(const Parameters& parameters, std::string_view name) {
    return ValueOf(GetParameter(name, parameters), ParamType::INT, &TypeValue::intVal);
}

bool GetBoolValue(const Parameters& parameters, std::string_view name, bool defaultValue) {
    return ValueOf(GetParameter(name, parameters), ParamType::BOOLEAN, &TypeValue::boolVal, defaultValue);
}

bool GetBoolValue(const Parameter& parameter, std::string_view name, bool defaultValue) {
    return ValueOf(name == parameter.name ? &parameter : nullptr, ParamType::BOOLEAN, &TypeValue::boolVal,
                   defaultValue);
}

std::optional<std::string> GetGameType(const protocol::table::Profile* profile) {
    if (!profile || !profile->gameType || !profile->gameType->value) return std::nullopt;
    return profile->gameType->value->strVal;
}

}  // namespace mg::core::TableProfileHelper
