// Small records as files of ASCII JSON, in the "data" folder of the data directory. A failure is only logged.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/device/log.hpp"

namespace mg::app::DataSaver {

// Takes any record that has a to_json. Every character outside ASCII is written as "?".
void saveData(const nlohmann::ordered_json& dataToSave, std::string_view dataFileName);
bool deleteData(std::string_view dataFileName);

// Hands the file's content to `read`, and tells whether that ran to its end.
bool ReadData(std::string_view dataFileName, const std::function<void(const nlohmann::ordered_json&)>& read);

// T{} if the file is missing or cannot be read as a T.
template <class T>
T loadData(std::string_view dataFileName) {
    T data{};
    return ReadData(dataFileName, [&](const auto& json) { json.get_to(data); }) ? data : T{};
}

}  // namespace mg::app::DataSaver
