#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace mg::inline engine {

class DataDirectory;

// An int, a float or a text for each key, kept in one file of the data directory. A damaged file is set aside, and
// one that cannot be written is noted as such. One that is there but may not be read is noted as unreadable and never
// written over: what it holds is the player's.
// A value of another type than the one asked for reads as the fallback, with one warning that names its key.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    static constexpr const char* kFileName = "preferences.json";

    static Preferences& Current();
    // The values in the text of a preference file; nothing if it is not one.
    static std::optional<Values> Decode(std::string_view text);

    Preferences();
    explicit Preferences(DataDirectory& directory);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    // Saves.
    ~Preferences();

    bool HasKey(std::string_view key) const { return _values.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file, if anything has changed. After a failure the values stay in memory for the next attempt.
    void Save();

private:
    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);

    DataDirectory& _directory;
    Values _values;
    Values _saved;
    bool _isUnreadable = false;
    mutable std::set<std::string> _reportedKeys;
};

}  // namespace mg::inline engine
