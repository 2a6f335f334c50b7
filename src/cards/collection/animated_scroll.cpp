#include "cards/collection/animated_scroll.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::cards {

MG_COMPONENT(AnimatedScroll, Component, _type, OnMoveEnded);

void AnimatedScroll::OnEnable() {
    if (ui::ScrollList* list = Scroll()) list->RefreshCells();
}

void AnimatedScroll::OnDestroy() {
    if (ui::ScrollList* list = Scroll()) list->ClearCells();
}

SceneObject* AnimatedScroll::Content() const {
    ui::ScrollList* list = Scroll();
    return list ? list->content.Get() : nullptr;
}

void AnimatedScroll::Refill(int count, std::function<std::any(int)> itemAt, bool updateScroll) {
    ui::ScrollList* list = Scroll();
    if (!list) return;
    SetActive(true);
    list->totalCount = count;
    list->adapter = {std::move(itemAt), true};
    if (updateScroll) {
        list->RefillCells(0);
    } else {
        list->RefreshCells();
    }
}

void AnimatedScroll::ScrollToCell(int index, float speed) {
    ui::ScrollList* list = Scroll();
    if (!list) return;
    const int lanes = std::max(list->LanesCount(), 1);
    // A card that the list shows from its top leaves it there; one further down brings its row to the top, whole, so
    // that no row is cut at the top of the view.
    const int row = lanes * (index / lanes);
    if (!list->CellInView(row)) list->ScrollToCell(row, speed);
}

void AnimatedScroll::Show(int direction) {
    // A list that was on its way out comes back instead.
    _isHide = false;
    Play(direction > 0 ? "MoveScrollRightCenter" : "MoveScrollLeftCenter");
}

void AnimatedScroll::Hide(int direction) {
    _isHide = true;
    ClipPlayer* animation = Object().Find<ClipPlayer>();
    if (!animation || !animation->Play(direction > 0 ? "MoveScrollCenterLeft" : "MoveScrollCenterRight"))
        OnMoveEnded();
}

void AnimatedScroll::Play(const char* clip) {
    if (ClipPlayer* animation = Object().Find<ClipPlayer>()) animation->Play(clip);
}

void AnimatedScroll::OnMoveEnded() {
    if (!std::exchange(_isHide, false)) return;
    if (ui::ScrollList* list = Scroll()) list->ClearCells();
    SetActive(false);
}

}  // namespace mg::cards
