#include "server/catalogue/translations.hpp"

#include "server/catalogue/data_node.hpp"

namespace mg::server {

Translations Translations::Load(const std::filesystem::path& directory) {
    Translations translations;
    for (const std::string_view language : kLanguages) {
        const auto file = directory / "texts" / (std::string(language) + ".json");
        if (!std::filesystem::exists(file)) continue;
        const DataNode root = DataNode::Load(file);
        auto& table = translations._tables[std::string(language)];
        for (const std::string& english : root.Keys()) {
            const DataNode entry = root[english];
            std::string text = entry.Text();
            if (text.empty()) entry.Fail("a translation cannot be empty");
            table.emplace(english, std::move(text));
        }
    }
    return translations;
}

std::string Translations::Translate(std::string_view text, std::string_view locale) const {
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
