/*
 * Keeps typed values in memory and moves them to and from a JSON file. The constructor reads and
 * decodes the file, the getters and setters touch only the map in memory, and Save encodes that
 * map when it differs from the copy last read or written. A change therefore reaches the disk only
 * at a Save, the last of which is in the destructor.
 */
#include "engine/device/preferences.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/device/data_directory.hpp"
#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

using nlohmann::json;

std::optional<Preferences::Value> ValueOf(const json& stored) {
    if (stored.is_string()) return stored.get<std::string>();
    if (!stored.is_number()) return std::nullopt;
    // A double holds each int exactly, so an integer can be checked in this form: 3000000000 is
    // turned away instead of wrapping to a negative int. Likewise 1e39, which fits a double but no
    // float, gives nothing.
    const auto number = stored.get<double>();
    if (stored.is_number_float()) {
        if (std::abs(number) <= std::numeric_limits<float>::max()) return float(number);
    } else if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return int(number);
    }
    return std::nullopt;
}

std::string Encode(const Preferences::Values& values) {
    json object = json::object();
    // A float of 2 is written as 2.0, so ValueOf reads it back as a float and not as an int.
    for (const auto& entry : values) std::visit([&](const auto& value) { object[entry.first] = value; }, entry.second);
    // Bytes that are not UTF-8 are replaced, where the default handler would throw, and this also
    // runs from the destructor.
    return object.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

}  // namespace

Preferences& Preferences::Current() {
    return World::Current().Local<Preferences>();
}

std::optional<Preferences::Values> Preferences::Decode(std::string_view text) {
    // Without exceptions, text that does not parse gives a discarded value. That is no object
    // either, so the next check covers both.
    const json object = json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, stored] : object.items()) {
        if (std::optional<Value> value = ValueOf(stored)) {
            values.emplace(key, std::move(*value));
        } else {
            LogWarning("The preference \"{}\" is not an int, a float or a text, and is ignored", key);
        }
    }
    return values;
}

Preferences::Preferences() : Preferences(DataDirectory::Current()) {}

Preferences::Preferences(DataDirectory& directory) : _directory(directory) {
    if (_directory.Exists(kFileName)) {
        std::error_code error;
        const std::optional<std::string> text = _directory.Read(kFileName, &error);
        if (!text) {
            // Stops every later Save of this object, and the return skips the trial rewrite below.
            _isUnreadable = true;
            _directory.NoteUnreadable(kFileName);
            return;
        }
        if (std::optional<Values> values = Decode(*text)) {
            // Both maps start equal, so a Save with no change in between writes nothing.
            _saved = _values = std::move(*values);
        } else {
            _directory.SetAside(kFileName);
        }
    }
    // Found out now, so that the player hears of it before changing anything.
    if (!_directory.Path().empty() && _directory.TryRewrite(kFileName)) _directory.NoteUnwritable(kFileName);
}

Preferences::~Preferences() {
    Save();
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    // No number is converted: after SetInt("volume", 1), GetFloat("volume", 0.5) gives 0.5. The
    // insertion succeeds only once for each key, which keeps a value read in every frame from
    // filling the log.
    if (_reportedKeys.emplace(key).second) LogWarning("The preference \"{}\" has the wrong type, and is ignored", key);
    return fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

void Preferences::Set(std::string_view key, Value value) {
    _values.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::DeleteKey(std::string_view key) {
    _values.erase(std::string(key));
}

void Preferences::DeleteAll() {
    _values.clear();
}

void Preferences::Save() {
    // Contents are compared, so a value changed and then changed back costs no write.
    if (_values == _saved || _isUnreadable) return;
    const std::error_code error = _directory.Write(kFileName, Encode(_values));
    if (!error) _saved = _values;
}

}  // namespace mg::inline engine
