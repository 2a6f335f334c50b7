// Before a battle the player picks the deck to fight with: the created decks in fixed slots, and the preview of the
// one tapped, from which it is chosen, edited, or left.
#pragma once

#include <vector>

#include "engine/assets/template.hpp"
#include "game/cards/choose_deck_window_parameters.hpp"
#include "ui/windows/window.hpp"

namespace mg::game {
class CardsManager;
class Deck;
}  // namespace mg::game

namespace mg::modes {

class DeckPreview;

class ChooseDeckWindow : public ui::WindowWithParams<game::ChooseDeckWindowParameters> {
public:
    void OnChooseBtnClicked();
    void OnEditDeckBtnClicked();
    void OnCollectionBtnClick();
    void OnDeckPreviewHided();

    void ShowDeckPreview(game::Deck& deck);
    void HideDeckPreview();
    void UpdateSlots();

    void OnBackButtonPressed() override;

    game::Deck* ShownDeck() const { return _shownDeck; }

protected:
    void OnAwake() override;
    void OnDestroy() override;
    Routine InitCoroutine(WindowParameters parameters) override;

private:
    void OnDeckUpdated(game::Deck* deck);
    void PlayClip(const char* name);

    Template _deckScrollItemPrefab;
    std::vector<Handle<SceneObject>> _slots;
    Handle<DeckPreview> _deckPreview;
    Handle<SceneObject> _emptyState;  // shown while there is no deck to choose

    std::function<void(bool)> _chooseDeckCallback;
    bool _closeWhenChoosed = false;
    game::CardsManager* _cardsManager = nullptr;
    game::Deck* _shownDeck = nullptr;  // one of the manager's slots, which outlive every window
};

}  // namespace mg::modes
