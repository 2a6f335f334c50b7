/*
 * Evaluates a step's condition lists, and tells whether a list depends on the windows.
 */
#include "flow/tutorial/tutorial_command_precondition.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"
#include "flow/tutorial/tutorial_conditions.hpp"

namespace mg::flow {

MG_RECORD(TutorialCondition, condition);
MG_COMPONENT(TutorialCommandPrecondition, Component, _preconditions, _fallbackCommandType, _skipConditions);

// An empty list holds. An unset asset or one without a condition counts as failed, so it blocks a
// step but never causes a skip.
bool TutorialCommandPrecondition::IsAllConditionsMet(std::span<const TutorialConditionAsset> conditions) {
    return std::ranges::all_of(conditions, [](const TutorialConditionAsset& asset) {
        return asset && asset->condition && asset->condition->IsConditionMet();
    });
}

// Recognises window conditions by their type, so a new one must be added here. Unset assets count
// as not reading windows.
bool TutorialCommandPrecondition::ReadWindows(std::span<const TutorialConditionAsset> conditions) {
    return std::ranges::any_of(conditions, [](const TutorialConditionAsset& asset) {
        const core::ConditionObject* condition = asset ? asset->condition.get() : nullptr;
        return dynamic_cast<const WindowShownCondition*>(condition) || dynamic_cast<const TopWindowCondition*>(condition);
    });
}

}  // namespace mg::flow
