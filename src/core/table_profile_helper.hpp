// Reads the named, typed parameters of a game table. One that is missing or of another type gives the neutral value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/table/parameter.hpp"
#include "protocol/table/table_fwd.hpp"

namespace mg::core::TableProfileHelper {

constexpr std::string_view TableAlias = "tablealias";
constexpr std::string_view MoveTime = "movetime";
constexpr std::string_view Convensions_ZoneName = "zoneName";

constexpr std::string_view GAME_TYPE_ARENA = "ARENA";
constexpr std::string_view GAME_TYPE_ADVENTURE = "ADVENTURE";
constexpr std::string_view GAME_TYPE_TUTORIAL = "TUTORIAL";
constexpr std::string_view GAME_TYPE_CHALLENGE = "CHALLENGE";

using protocol::parameter::Parameter;
using Parameters = protocol::List<Parameter>;

// The first of that name, or null.
const Parameter* GetParameter(std::string_view name, const Parameters& parameters);

std::string GetStringParameter(const Parameters& parameters, std::string_view name);
std::int64_t GetLongParameter(const Parameters& parameters, std::string_view name);
int GetIntegerParameter(const Parameters& parameters, std::string_view name);
bool GetBoolValue(const Parameters& parameters, std::string_view name, bool defaultValue);
bool GetBoolValue(const Parameter& parameter, std::string_view name, bool defaultValue);

std::optional<std::string> GetGameType(const protocol::table::Profile* profile);

}  // namespace mg::core::TableProfileHelper
