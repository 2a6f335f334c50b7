/*
 * Relays an animator's state changes to bound handlers. The behaviour on a state looks for a
 * binding on the animator's own object, and that binding raises the events of the handlers whose
 * key fits the state. Without a binding there, nothing happens.
 */
#include "ui/timeline/components/animator_state_binding.hpp"

#include "engine/animation/animator.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_RECORD(AnimatorStateHandler, StateKey, OnStateEnter, OnStateExit);
MG_COMPONENT(AnimatorStateBinding, Component, _matchByTags, _handlers, OnStateChanged);
MG_SUBRECORD(AnimatorStateBindingBehaviour, StateBehaviour);

// The pointers lead into _handlers, so they hold only until that list changes.
std::vector<const AnimatorStateHandler*> AnimatorStateBinding::GetHandlers(const AnimatorStateInfo& state) const {
    std::vector<const AnimatorStateHandler*> matching;
    for (const AnimatorStateHandler& handler : _handlers) {
        if (_matchByTags ? handler.StateKey == state.tag : state.IsName(handler.StateKey)) matching.push_back(&handler);
    }
    return matching;
}

void AnimatorStateBinding::OnStateEnter(const AnimatorStateInfo& state) const {
    for (const AnimatorStateHandler* handler : GetHandlers(state)) {
        handler->OnStateEnter.Raise(handler->StateKey);
        // Raised once per matching handler, so two handlers with the same key raise it twice.
        // Leaving a state does not raise it.
        OnStateChanged.Raise(handler->StateKey);
    }
}

void AnimatorStateBinding::OnStateExit(const AnimatorStateInfo& state) const {
    for (const AnimatorStateHandler* handler : GetHandlers(state)) handler->OnStateExit.Raise(handler->StateKey);
}

void AnimatorStateBindingBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
    if (const auto* binding = animator.Object().Find<AnimatorStateBinding>()) binding->OnStateEnter(state);
}

void AnimatorStateBindingBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
    if (const auto* binding = animator.Object().Find<AnimatorStateBinding>()) binding->OnStateExit(state);
}

}  // namespace mg::ui
