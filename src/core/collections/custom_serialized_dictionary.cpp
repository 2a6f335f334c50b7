/*
 * Looks up and changes the text entries, and raises OnDictionaryChanged around each change so that
 * listeners can follow.
 */
#include "core/collections/custom_serialized_dictionary.hpp"

#include <stdexcept>

#include "engine/reflection/describe.hpp"

namespace mg::core {

MG_RECORD(CustomSerializedDictionary, _entries);

const std::string* CustomSerializedDictionary::Find(std::string_view key) const {
    const auto found = _entries.find(key);
    // Points into the map. Other insertions leave it valid; removing this entry, Clear or Load
    // does not.
    return found != _entries.end() ? &found->second : nullptr;
}

void CustomSerializedDictionary::Set(std::string key, std::string value) {
    _entries.insert_or_assign(std::move(key), std::move(value));
    OnDictionaryChanged.Raise();
}

void CustomSerializedDictionary::Add(std::string key, std::string value) {
    OnDictionaryChanged.Raise();
    const auto [entry, added] = _entries.emplace(std::move(key), std::move(value));
    if (!added) throw std::invalid_argument("The key is present already: " + entry->first);
}

bool CustomSerializedDictionary::Remove(const std::string& key) {
    // Raised first, so a listener can still read the entry that is about to go.
    OnDictionaryChanged.Raise();
    return _entries.erase(key) > 0;
}

void CustomSerializedDictionary::Clear() {
    // Clearing an empty dictionary is silent.
    if (!_entries.empty()) OnDictionaryChanged.Raise();
    _entries.clear();
}

}  // namespace mg::core
