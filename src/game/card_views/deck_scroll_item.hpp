// One of the player's created decks as an item of a list: its hero's picture and its name. A click hands it on.
#pragma once

#include <functional>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::game {

class Deck;

class DeckScrollItem : public Component {
public:
    void Init(const Deck& deck, std::function<void()> onClick);
    void OnClick();

private:
    Handle<Image> _deckAvatar;
    Handle<Text> _deckName;
    Handle<app::ThemeSwitcher> _itemThemeSwitcher;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;
    Handle<ui::LockItemManager> _lockItemManager;
    std::function<void()> _onClickAction;
};

}  // namespace mg::game
