/*
 * Writes, deletes and reads one text file per record name. Text passes through Ascii both on
 * saving and on loading. Reading gathers every failure in one handler, while saving and deleting
 * check the error codes that they get back.
 */
#include "app/data_saver.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/device/data_directory.hpp"
#include "engine/text/utf8.hpp"

namespace mg::app::DataSaver {
namespace {

constexpr const char* kFolder = "data";
constexpr int kIndent = 4;

std::string FileOf(std::string_view name) {
    return fmt::format("{}/{}.txt", kFolder, name);
}

// For the log only, with backslashes throughout; the file itself is opened through FileOf.
std::string LoggedPath(std::string_view name) {
    std::string path = DataDirectory::Current().Path() / FileOf(name);
    std::ranges::replace(path, '/', '\\');
    return path;
}

std::string Ascii(std::string_view text) {
    std::string ascii;
    while (!text.empty()) {
        // Takes a whole character at a time, so one of several bytes becomes a single "?": "Zoë"
        // gives "Zo?".
        const char32_t code = TakeCodePoint(text);
        ascii += code < 0x80 ? char(code) : '?';
    }
    return ascii;
}

bool ExistsOrSaysWhy(std::string_view name) {
    const DataDirectory& directory = DataDirectory::Current();
    if (directory.Exists(FileOf(name))) return true;
    // Tells a record that was never saved from a missing folder, which is logged as a warning.
    if (directory.Exists(kFolder)) {
        LogInfo("File does not exist");
    } else {
        LogWarning("Directory does not exist");
    }
    return false;
}

}  // namespace

void saveData(const nlohmann::ordered_json& dataToSave, std::string_view dataFileName) {
    // Characters are left unescaped so that Ascii can replace them. The replace handler keeps dump
    // from throwing on invalid UTF-8.
    const std::string json = dataToSave.dump(kIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const std::error_code error = DataDirectory::Current().Write(FileOf(dataFileName), Ascii(json));
    if (!error) return LogInfo("Saved Data to: {}", LoggedPath(dataFileName));
    LogWarning("Failed To PlayerInfo Data to: {}", LoggedPath(dataFileName));
    LogWarning("Error: {}", error.message());
}

bool deleteData(std::string_view dataFileName) {
    // Deleting a file that is not there counts as a failure and returns false.
    if (!ExistsOrSaysWhy(dataFileName)) return false;
    if (const std::error_code error = DataDirectory::Current().Remove(FileOf(dataFileName))) {
        LogWarning("Failed To Delete Data: {}", error.message());
        return false;
    }
    LogInfo("Data deleted from: {}", LoggedPath(dataFileName));
    return true;
}

// The try covers the whole body, so exceptions from parsing and from the callback also end as a
// logged false.
bool ReadData(std::string_view dataFileName, const std::function<void(const nlohmann::ordered_json&)>& read) try {
    if (!ExistsOrSaysWhy(dataFileName)) return false;
    std::error_code error;
    const auto content = DataDirectory::Current().Read(FileOf(dataFileName), &error);
    if (!content) throw std::system_error(error);
    // Logged before parsing, so a malformed file leaves both this line and the failure in the log.
    LogInfo("Loaded Data from: {}", LoggedPath(dataFileName));
    read(nlohmann::ordered_json::parse(Ascii(*content)));
    return true;
} catch (const std::exception& error) {
    LogWarning("Failed To Load Data from: {}", LoggedPath(dataFileName));
    LogWarning("Error: {}", error.what());
    return false;
}

}  // namespace mg::app::DataSaver
