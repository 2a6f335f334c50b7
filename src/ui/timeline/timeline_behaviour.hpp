// Lets an animator state play a timeline, and move on when that is over.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator_graph.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class TimelinePlayer;
}

namespace mg::ui {

class DirectorNotifications;

// Sits beside the animator, and lists the players that its states use.
class TimelineBehaviourBinding : public Component {
public:
    // The first player of the timeline with this name, or null.
    TimelinePlayer* GetBinding(std::string_view timeline) const;

private:
    std::vector<Handle<TimelinePlayer>> _players;
};

class TimelineBehaviour : public StateBehaviour {
public:
    static constexpr const char* kCompleteTrigger = "OnTimelineComplete";

    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override;
    void OnStateExit(Animator&, const AnimatorStateInfo&) override;

private:
    void DropNotifications();

    std::string _timeline;

    Handle<TimelinePlayer> _player;
    Handle<DirectorNotifications> _notifications;
};

}  // namespace mg::ui
