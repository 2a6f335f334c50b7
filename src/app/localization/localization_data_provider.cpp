/*
 * Turns a file of texts into a list of key and value pairs, with one stateless reader for each
 * file form. The factory picks the reader, LoadFromFile fetches the asset, and the reader's Parse
 * does the rest. Repeated keys stay in the list, so the caller decides which one wins.
 */
#include "app/localization/localization_data_provider.hpp"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "app/localization/properties_reader.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/reflection/parsing.hpp"

namespace mg::app {
namespace {

// Replaces a written backslash and "n" with a real line feed. The search resumes at the inserted
// feed, which cannot match again, so the loop ends.
std::string WithLineFeeds(std::string text) {
    for (std::size_t at = 0; (at = text.find("\\n", at)) != text.npos;) text.replace(at, 2, "\n");
    return text;
}

class PropertiesLocalizationDataProvider : public ILocalizationDataProvider {
    LocalizationDataFileFormat FileFormat() const override { return LocalizationDataFileFormat::PROPERTIES; }

    std::optional<LocalizedTextItems> Parse(std::string_view text) const override {
        LocalizedTextItems items;
        for (auto& [key, written] : ReadProperties(text)) {
            // The reader splits at blanks, so "[Main menu]" arrives as key "[Main" with value
            // "menu]"; the first character is enough to tell it.
            if (key.starts_with('[')) continue;  // a section's header
            std::string value(Trim(WithLineFeeds(std::move(written))));
            // One pair of quotes is dropped after trimming, so blanks inside the quotes survive.
            // The size check keeps a lone quote, which is both first and last, as it is.
            if (value.size() > 1 && value.starts_with('"') && value.ends_with('"')) {
                value = value.substr(1, value.size() - 2);
            }
            items.push_back({std::move(key), std::move(value)});
        }
        return items;
    }
};

class XmlLocalizationDataProvider : public ILocalizationDataProvider {
    LocalizationDataFileFormat FileFormat() const override { return LocalizationDataFileFormat::XML; }

    std::optional<LocalizedTextItems> Parse(std::string_view text) const override {
        pugi::xml_document document;
        // The extra flag keeps a text made only of blanks, such as a single space between the
        // tags, which pugixml drops by default.
        if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single) ||
            !document.child("resources")) {
            return std::nullopt;
        }
        LocalizedTextItems items;
        for (const pugi::xml_node entry : document.child("resources").children("string")) {
            // An entry without a "name" attribute is listed under an empty key.
            items.push_back({entry.attribute("name").value(), WithLineFeeds(entry.text().get())});
        }
        return items;
    }
};

class JsonLocalizationDataProvider : public ILocalizationDataProvider {
    LocalizationDataFileFormat FileFormat() const override { return LocalizationDataFileFormat::JSON; }

    std::optional<LocalizedTextItems> Parse(std::string_view text) const override try {
        const auto json = nlohmann::json::parse(text);
        LocalizedTextItems items;
        // The JSON parser has already decoded "\n". One entry without a key or value, or with a
        // value that is no string, throws and rejects the whole file.
        for (const auto& entry : json.at("Items")) items.push_back({entry.at("key"), entry.at("value")});
        return items;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
};

}  // namespace

std::optional<LocalizedTextItems> ILocalizationDataProvider::LoadFromFile(std::string_view path) const {
    return AssetExists(path) ? Parse(ReadAsset(path)) : std::nullopt;
}

std::unique_ptr<ILocalizationDataProvider> LocalizationDataProviderFactory::Create(LocalizationDataFileFormat format) {
    switch (format) {
    case LocalizationDataFileFormat::JSON: return std::make_unique<JsonLocalizationDataProvider>();
    case LocalizationDataFileFormat::XML: return std::make_unique<XmlLocalizationDataProvider>();
    case LocalizationDataFileFormat::PROPERTIES: return std::make_unique<PropertiesLocalizationDataProvider>();
    }
    // Reached only by a number cast to the enum that matches none of its values.
    throw std::out_of_range("Unknown format of localization data");
}

}  // namespace mg::app
