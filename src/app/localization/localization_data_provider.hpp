// The readers of the three forms that a file of texts can have.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::app {

enum class LocalizationDataFileFormat { JSON, XML, PROPERTIES };

struct LocalizedTextItem {
    std::string key;
    std::string value;

    bool operator==(const LocalizedTextItem&) const = default;
};

using LocalizedTextItems = std::vector<LocalizedTextItem>;

class ILocalizationDataProvider {
public:
    virtual ~ILocalizationDataProvider() = default;

    virtual LocalizationDataFileFormat FileFormat() const = 0;
    // The items in the file's order; nothing if the text is not of this form.
    virtual std::optional<LocalizedTextItems> Parse(std::string_view text) const = 0;
    // Nothing for a missing asset too.
    std::optional<LocalizedTextItems> LoadFromFile(std::string_view path) const;
};

namespace LocalizationDataProviderFactory {

// JSON:       {"Items": [{"key": "ok", "value": "OK"}]}
// XML:        <resources><string name="ok">OK</string></resources>
// PROPERTIES: ok = OK
std::unique_ptr<ILocalizationDataProvider> Create(LocalizationDataFileFormat format);

}  // namespace LocalizationDataProviderFactory

}  // namespace mg::app
