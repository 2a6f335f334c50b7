// Shows one piece of advice, picked at random among those that suit the player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "ui/timeline/time_machine/memory_condition.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {

class TipCondition : public time_machine::ConditionObject {
public:
    enum class TipConditionValue { USER_LEVEL };

    // "USER_LEVEL GreaterOrEquals 5"
    static TipCondition Parse(std::string_view text);

    bool IsConditionMet() const override;
    std::string GetValue() const;

    TipConditionValue valueType = TipConditionValue::USER_LEVEL;
    time_machine::ConditionType conditionType = time_machine::ConditionType::Always;
    std::string value;
};

struct Tip {
    std::string message;  // a text's key
    std::vector<TipCondition> conditions;
};

class TipsManager : public Component {
public:
    // Hides the plate if no tip suits.
    void Show();
    void Hide() { Display(""); }

private:
    void OnAwake() override { _showOnAwake ? Show() : Hide(); }
    const Tip* PickTip() const;
    void Display(std::string text);

    Handle<SceneObject> _tipPlate;
    Handle<Text> _tipText;
    std::vector<Tip> _tips;
    bool _showOnAwake = false;
};

}  // namespace mg::ui
