// The banners that tell the player whose move it is and what to pick.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/tasks/micro_services_container.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Group;
class Text;
class TimelinePlayer;
}  // namespace mg::inline engine

namespace mg::battle {

enum class BattleHintType {
    Simple,
    YourMove,
    OpponentMove,
    SelectUnit,
    SelectTarget,
    SelectSecondTarget,
    SelectThirdTarget,
    EndMove,
};

class BattleHint : public Component {
public:
    BattleHintType hintType = BattleHintType::Simple;
    bool interruptable = true;  // whether HideAllHints hides it

    // Sets the text and rewinds.
    void Init(const std::string& message);
    void Show();
    void Hide();

private:
    Handle<SceneObject> _content;
    Handle<Text> _message;
    Handle<TimelinePlayer> _timeline;
};

// A type with two banners is a fault of the scene and throws, as does asking for one that has none.
class BattleHintService final : public core::SimpleMicroService {
public:
    BattleHintService(Handle<Group> hintsVisibilityContainer, const std::vector<Handle<BattleHint>>& hints);

    void ShowHint(BattleHintType hintType, const std::string& message);
    void HideHint(BattleHintType hintType);
    void HideAllHints();
    // The banners keep their own state meanwhile.
    void SetHintsVisible(bool isVisible);
    BattleHint& GetHint(BattleHintType hintType) const;

private:
    Handle<Group> _hintsVisibilityContainer;
    std::map<BattleHintType, Handle<BattleHint>> _hintsMap;
};

}  // namespace mg::battle
