#include "cards/collection/animated_scroll.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::cards {

MG_COMPONENT(AnimatedScroll, Component, _type, OnMoveEnded);

void AnimatedScroll::OnAwake() {
    _scroll = Object().Find<ui::ScrollList>();
    _animation = Object().Find<ClipPlayer>();
}

void AnimatedScroll::OnEnable() {
    if (_scroll) _scroll->RefreshCells();
}

void AnimatedScroll::OnDestroy() {
    if (_scroll) _scroll->ClearCells();
}

SceneObject* AnimatedScroll::Content() const {
    return _scroll ? _scroll->content.Get() : nullptr;
}

void AnimatedScroll::Refill(int count, std::function<std::any(int)> itemAt, bool updateScroll) {
    if (!_scroll) return;
    SetActive(true);
    _scroll->totalCount = count;
    _scroll->adapter = {std::move(itemAt), true};
    if (updateScroll) {
        _scroll->RefillCells(0);
    } else {
        _scroll->RefreshCells();
    }
}

void AnimatedScroll::ScrollToCell(int index, float speed) {
    if (!_scroll) return;
    const int lanes = std::max(_scroll->LanesCount(), 1);
    _scroll->ScrollToCell(lanes * (index / lanes), speed);
}

void AnimatedScroll::Show(int direction) {
    // A list that was on its way out comes back instead.
    _isHide = false;
    Play(direction > 0 ? "MoveScrollRightCenter" : "MoveScrollLeftCenter");
}

void AnimatedScroll::Hide(int direction) {
    _isHide = true;
    if (!_animation || !_animation->Play(direction > 0 ? "MoveScrollCenterLeft" : "MoveScrollCenterRight"))
        OnMoveEnded();
}

void AnimatedScroll::Play(const char* clip) {
    if (_animation) _animation->Play(clip);
}

void AnimatedScroll::OnMoveEnded() {
    if (!std::exchange(_isHide, false)) return;
    if (_scroll) _scroll->ClearCells();
    SetActive(false);
}

}  // namespace mg::cards
