/*
 * Plays three animations of the iris on the object's skeleton and turns named events of the
 * skeleton into the component's own. Without a skeleton, playing does nothing and no event is
 * raised.
 */
#include "battle/view/window/controls/diafragm.hpp"

#include "engine/animation/skeleton.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(Diafragm, Component, _openAnimaiton, _closeAnimaiton, _switchAnimation, _openEvent, _closevent,
             _switchEvent, OnStartOpen, OnStartClose, OnSwitched, Open, Close, Switch);

void Diafragm::OnAwake() {
    _skeleton = Object().Find<Skeleton>();
    if (!_skeleton) return;
    // Listeners are told when the animation reaches its event, not when Open or Close is called.
    // Other event names are ignored.
    _skeletonEvents = _skeleton->OnEvent.Subscribe([this](const TrackEntry&, const AnimationEvent& event) {
        if (event.name == _switchEvent) {
            OnSwitched.Raise();
        } else if (event.name == _openEvent) {
            OnStartOpen.Raise();
        } else if (event.name == _closevent) {
            OnStartClose.Raise();
        }
    });
}

void Diafragm::OnUpdate() {
    const Input& input = Input::Current();
    if (input.KeyPressed(KeyCode::C)) {
        Close();
    } else if (input.KeyPressed(KeyCode::O)) {
        Open();
    }
}

void Diafragm::Play(const std::string& animation) {
    // All three share track 0 and do not loop, so a new one replaces the one that runs.
    if (_skeleton) _skeleton->SetAnimation(0, animation, false);
}

}  // namespace mg::battle
