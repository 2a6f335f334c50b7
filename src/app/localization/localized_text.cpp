/*
 * Writes a localized text into the Text found through its object, optionally in capitals. Awake,
 * start and direct calls all pass through Prepare, which finds the label once and marks the
 * component as initialized.
 */
#include "app/localization/localized_text.hpp"

#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::app {

MG_COMPONENT(LocalizedText, Component, Key, UpperCase, LocalizeTextOnAwake, LocalizeTextOnStart, UpdateLocalizedText,
             SetTextL10n);

void LocalizedText::SetText(std::string_view text) {
    Prepare();
    if (_text) _text->SetText(UpperCase ? core::ToUpper(text) : std::string(text));
}

void LocalizedText::UpdateLocalizedText() {
    Prepare();
    if (const auto text = L10nOrNull(Key.name)) SetText(*text);
}

void LocalizedText::OnAwake() {
    // A text set by code before this point has already raised the flag, so the automatic one does
    // not overwrite it.
    if (LocalizeTextOnAwake && !_isInitialized) UpdateLocalizedText();
}

void LocalizedText::OnStart() {
    if (LocalizeTextOnStart && !_isInitialized) UpdateLocalizedText();
}

void LocalizedText::Prepare() {
    // The flag is raised even if no label is found, so the error is logged once and later texts
    // are dropped quietly.
    if (std::exchange(_isInitialized, true)) return;
    _text = Object().Find<Text>();
    if (!_text) LogError("{} has a LocalizedText but no Text", Object().Path());
}

}  // namespace mg::app
