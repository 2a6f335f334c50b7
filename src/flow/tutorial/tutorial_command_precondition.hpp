// What a step needs before it may show: conditions that must all hold, the step to go to when they do not, and
// conditions under which the step no longer applies and is passed over.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/conditions/memory_condition.hpp"
#include "engine/assets/data_asset.hpp"
#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::flow {

using app::TutorialCommandType;
using app::TutorialType;

// A condition kept as an asset, so that every step that names it shares the one instance.
struct TutorialCondition {
    std::unique_ptr<core::ConditionObject> condition;
};
using TutorialConditionAsset = DataAsset<TutorialCondition>;

class TutorialCommandPrecondition : public Component {
public:
    TutorialCommandType FallbackCommandType() const { return _fallbackCommandType; }
    // In order, stopping at the first that fails; none holds.
    bool IsAllConditionsMet() const { return IsAllConditionsMet(_preconditions); }
    // Never without skip conditions.
    bool IsShouldBeSkipped() const { return !_skipConditions.empty() && IsAllConditionsMet(_skipConditions); }

    // Whether a condition asks which windows are on the screen, so that a change of them may change the answer.
    bool ReadsWindows() const { return PreconditionsReadWindows() || ReadWindows(_skipConditions); }
    bool PreconditionsReadWindows() const { return ReadWindows(_preconditions); }

    static bool IsAllConditionsMet(std::span<const TutorialConditionAsset> conditions);
    static bool ReadWindows(std::span<const TutorialConditionAsset> conditions);

private:
    std::vector<TutorialConditionAsset> _preconditions;
    TutorialCommandType _fallbackCommandType = TutorialCommandType::None;
    std::vector<TutorialConditionAsset> _skipConditions;
};

}  // namespace mg::flow
