// A dictionary from text to text that announces its changes: the memory of timelines and tutorials.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/event.hpp"

namespace mg::core {

class CustomSerializedDictionary {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    // Set raises it after the change; Add, Remove and Clear before.
    Event<> OnDictionaryChanged;

    // Null if the key is absent.
    const std::string* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return _entries.contains(key); }
    const Entries& All() const { return _entries; }

    void Set(std::string key, std::string value);
    // Throws if the key is present.
    void Add(std::string key, std::string value);
    bool Remove(const std::string& key);
    void Clear();
    // Takes stored contents without raising anything.
    void Load(Entries entries) { _entries = std::move(entries); }

private:
    Entries _entries;
};

}  // namespace mg::core
