// Raises a template's events when the animator beside it enters or leaves certain states.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator_graph.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {

using AnimatorStateEvent = Event<const std::string&>;

struct AnimatorStateHandler {
    std::string StateKey;  // a tag, or a state's name or path
    AnimatorStateEvent OnStateEnter;
    AnimatorStateEvent OnStateExit;
};

class AnimatorStateBinding : public Component {
public:
    // With the handler's key, whenever a state that has one is entered.
    AnimatorStateEvent OnStateChanged;

    void OnStateEnter(const AnimatorStateInfo& state) const;
    void OnStateExit(const AnimatorStateInfo& state) const;
    std::vector<const AnimatorStateHandler*> GetHandlers(const AnimatorStateInfo& state) const;

private:
    bool _matchByTags = true;
    std::vector<AnimatorStateHandler> _handlers;
};

// Goes on every state that the binding should hear of.
class AnimatorStateBindingBehaviour : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

}  // namespace mg::ui
