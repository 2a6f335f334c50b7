// Localizes the label on its object. For a plain text the label's own key does; this adds capitals and values.
#pragma once

#include <string_view>

#include "app/localization/l10n.hpp"
#include "engine/scene/component.hpp"
#include "engine/text/text.hpp"

namespace mg::app {

class LocalizedText : public Component {
public:
    TextKey Key;
    bool UpperCase = false;
    bool LocalizeTextOnAwake = true;
    bool LocalizeTextOnStart = false;

    void SetText(std::string_view text);
    // Leaves the label as it is if the key has no text.
    void UpdateLocalizedText();
    void SetTextL10n(const std::string& key) { SetText(L10nSafely(key)); }
    template <class... Values>
    void SubstituteValues(const Values&... values) {
        SetText(L10nSafely(Key.name, values...));
    }

private:
    void OnAwake() override;
    void OnStart() override;
    void Prepare();

    bool _isInitialized = false;
    Handle<Text> _text;
};

}  // namespace mg::app
