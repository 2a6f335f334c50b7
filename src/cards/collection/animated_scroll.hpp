// One of the collection's card lists, which slides in from one side as another slides out to the other.
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/cards/card_records.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg::inline engine {
class ClipPlayer;
}

namespace mg::cards {

class AnimatedScroll : public Component {
public:
    game::CardType Type() const { return _type; }
    bool Active() const { return Object().Active(); }
    void SetActive(bool active) { Object().SetActive(active); }
    // On the same object; found also while the list has never been shown.
    ui::ScrollList* Scroll() const { return Object().Find<ui::ScrollList>(); }
    SceneObject* Content() const;

    // Starts the list over from its first item, or binds the cells in place where the list stands.
    template <class T>
    void RefillScroll(std::vector<T> items, bool updateScroll) {
        auto shared = std::make_shared<const std::vector<T>>(std::move(items));
        Refill(int(shared->size()), [shared](int index) { return std::any(shared->at(std::size_t(index))); },
               updateScroll);
    }
    // To the first item of the index's row.
    void ScrollToCell(int index, float speed);
    template <class T>
    void ScrollToCell(const std::vector<T>& items, const std::function<bool(const T&)>& predicate, float speed) {
        const auto found = std::ranges::find_if(items, predicate);
        if (found != items.end()) ScrollToCell(int(found - items.begin()), speed);
    }

    // Direction is where the new list lies from the old: above 0, to the right.
    void Show(int direction);
    void Hide(int direction);
    void OnMoveEnded();

private:
    void OnEnable() override;
    void OnDestroy() override;
    void Refill(int count, std::function<std::any(int)> itemAt, bool updateScroll);
    void Play(const char* clip);

    game::CardType _type = game::CardType::HERO;
    bool _isHide = false;
};

}  // namespace mg::cards
