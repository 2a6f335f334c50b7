/*
 * Filters the tips by their conditions, draws one at random and puts its localized text on the
 * plate. Show and Hide both end in Display, which ties the plate's visibility to the text.
 * Conditions are judged anew at each Show, against the user level cached in the settings.
 */
#include "ui/kit/tips_manager.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "core/collections/extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_RECORD(Tip, message, conditions);
MG_COMPONENT(TipsManager, Component, _tipPlate, _tipText, _tips, _showOnAwake, Show, Hide);

TipCondition TipCondition::Parse(std::string_view text) {
    const auto written = time_machine::MemoryCondition::Parse(text);
    TipCondition condition;
    // A text without a key keeps the default, the user's level.
    if (!written.Key.empty()) condition.valueType = ParseEnum<TipConditionValue>(written.Key);
    condition.conditionType = written.conditionType;
    condition.value = written.Value;
    return condition;
}

bool TipCondition::IsConditionMet() const {
    const std::string actual = GetValue();
    return ConditionObject::IsConditionMet(&actual, conditionType, value);
}

std::string TipCondition::GetValue() const {
    if (valueType != TipConditionValue::USER_LEVEL) throw std::out_of_range("A tip asks for an unknown value");
    return std::to_string(app::Settings().CachedUserLevel.GetValue());
}

const Tip* TipsManager::PickTip() const {
    std::vector<const Tip*> suitable;
    for (const Tip& tip : _tips) {
        // Every condition must hold. A tip without conditions suits everyone, as all_of is true
        // for an empty list.
        if (std::ranges::all_of(tip.conditions, &TipCondition::IsConditionMet)) suitable.push_back(&tip);
    }
    return core::GetRandom(suitable);
}

void TipsManager::Show() {
    const Tip* tip = PickTip();
    Display(tip ? app::L10nSafely(tip->message) : "");
}

void TipsManager::Display(std::string text) {
    // The text is examined before it is moved into the label. One made of spaces alone hides the
    // plate as well.
    _tipPlate->SetActive(!Trim(text).empty());
    _tipText->SetText(std::move(text));
}

}  // namespace mg::ui
