/*
 * Builds one table per language from its JSON files and looks texts up in it by their English.
 * Loading merges the general file and the feature files into the same table. Translating cuts the
 * locale down to its language, finds the table, and falls back to the given text if either the
 * table or the entry is missing.
 */
#include "server/catalogue/translations.hpp"

#include <algorithm>
#include <vector>

#include "server/catalogue/data_node.hpp"

namespace mg::server {

namespace {

namespace fs = std::filesystem;

// texts/de.json, then texts/<feature>/de.json of each feature in the order of their names.
std::vector<fs::path> FilesOf(const fs::path& texts, std::string_view language) {
    const std::string name = std::string(language) + ".json";
    std::vector<fs::path> files{texts / name};
    std::vector<fs::path> features;
    if (fs::is_directory(texts)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(texts)) {
            if (entry.is_directory()) features.push_back(entry.path() / name);
        }
    }
    // A directory_iterator promises no order. Sorting keeps the load order the same everywhere,
    // and with it the file that a conflict is reported against.
    std::ranges::sort(features);
    files.insert(files.end(), features.begin(), features.end());
    std::erase_if(files, [](const fs::path& file) { return !fs::exists(file); });
    return files;
}

}  // namespace

Translations Translations::Load(const std::filesystem::path& directory) {
    Translations translations;
    for (const std::string_view language : kLanguages) {
        const std::vector<fs::path> files = FilesOf(directory / "texts", language);
        // No table is made here, so TableOf gives null for this language and not an empty map.
        if (files.empty()) continue;
        auto& table = translations._tables[std::string(language)];
        for (const fs::path& file : files) {
            const DataNode root = DataNode::Load(file);
            for (const std::string& english : root.Keys()) {
                const DataNode entry = root[english];
                std::string text = entry.Text();
                if (text.empty()) entry.Fail("a translation cannot be empty");
                // emplace keeps an entry that is already there, so the same translation in two
                // files passes and only a different one fails.
                const auto [held, isNew] = table.emplace(english, text);
                if (!isNew && held->second != text) entry.Fail("another file translates it otherwise");
            }
        }
    }
    return translations;
}

std::string Translations::Translate(std::string_view text, std::string_view locale) const {
    // "de_DE" is cut to "de"; without a separator the search gives npos, and substr keeps the
    // whole locale.
    const auto table = TableOf(locale.substr(0, locale.find_first_of("_-")));
    if (!table) return std::string(text);
    const auto found = table->find(text);
    return found != table->end() ? found->second : std::string(text);
}

const std::map<std::string, std::string, std::less<>>* Translations::TableOf(std::string_view language) const {
    const auto found = _tables.find(language);
    return found != _tables.end() ? &found->second : nullptr;
}

}  // namespace mg::server
