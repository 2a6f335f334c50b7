#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mg::inline engine {

enum class SystemLanguage;

// Where keyed labels get their words. The game binds it to its localization; until then a key stands for itself.
class TextSource {
public:
    using Lookup = std::function<std::optional<std::string>(std::string_view key)>;

    static TextSource& Current();

    void Bind(Lookup lookup);
    // Makes every keyed label look its text up again, as after a change of language.
    void Refresh() { ++_revision; }
    int Revision() const { return _revision; }

    std::optional<std::string> Find(std::string_view key) const;

    // The language of the words, which also says how numbers and prices are written; the device's until one is set.
    SystemLanguage Language() const;
    void SetLanguage(SystemLanguage language) { _language = language; }

private:
    Lookup _lookup;
    int _revision = 0;
    std::optional<SystemLanguage> _language;
};

// The key of a localized text, as a field.
struct TextKey {
    std::string name;

    // Throws std::invalid_argument for a key that the source does not have.
    static TextKey Parse(std::string_view name);

    // The text in the current language, or the key itself if there is none.
    std::string Resolve() const;

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const TextKey&) const = default;
};

}  // namespace mg::inline engine
