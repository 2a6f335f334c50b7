#include "ui/timeline/timeline_behaviour.hpp"

#include "engine/animation/animator.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/timeline/director_notifications.hpp"

namespace mg::ui {

MG_COMPONENT(TimelineBehaviourBinding, Component, _players);
MG_SUBRECORD(TimelineBehaviour, StateBehaviour, _timeline);

TimelinePlayer* TimelineBehaviourBinding::GetBinding(std::string_view timeline) const {
    for (TimelinePlayer* player : _players) {
        if (player && player->TimelineName() == timeline) return player;
    }
    return nullptr;
}

void TimelineBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    const auto* binding = animator.Object().Find<TimelineBehaviourBinding>();
    if (!binding) return;
    DropNotifications();
    _player = binding->GetBinding(_timeline);
    if (!_player) return;

    // The animator owns this behaviour, so both are there for as long as the subscriptions are.
    const auto moveOn = [this, &animator] {
        animator.SetTrigger(kCompleteTrigger);
        DropNotifications();
    };
    _notifications = &_player->Object().Add<DirectorNotifications>();
    _notifications->Completed.Subscribe(&animator, moveOn);
    _notifications->Wrapped.Subscribe(&animator, moveOn);
    _player->Play();
    _player->Evaluate();
}

void TimelineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&) {
    // Another state may play the same timeline next, and its end must not be reported twice.
    DropNotifications();
    if (_player) _player->Stop();
}

void TimelineBehaviour::DropNotifications() {
    if (DirectorNotifications* notifications = std::exchange(_notifications, {})) {
        notifications->SetEnabled(false);
        notifications->DestroyComponent();
    }
}

}  // namespace mg::ui
