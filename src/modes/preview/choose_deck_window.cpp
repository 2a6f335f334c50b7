/*
 * Fills the fixed slots with the created decks and opens a preview over them for the one tapped.
 * The shown deck and the preview object's active flag together hold the state: a deck is set only
 * while it is on offer, while the object stays active until the way back has ended. Choosing makes
 * the deck active in the cards manager first and tells the caller afterwards. Updates pushed by
 * the manager rebuild the slots and may close the preview.
 */
#include "modes/preview/choose_deck_window.hpp"

#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "game/card_views/deck_scroll_item.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/deck.hpp"
#include "modes/preview/deck_preview.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {

using ui::WindowType;

MG_COMPONENT(ChooseDeckWindow, ui::Window, _deckScrollItemPrefab, _slots, _deckPreview, _emptyState,
             OnChooseBtnClicked, OnEditDeckBtnClicked, OnCollectionBtnClick, OnDeckPreviewHided);

void ChooseDeckWindow::OnAwake() {
    Window::OnAwake();
    _cardsManager = &game::CardsManager::Current();
    _cardsManager->DeckUpdated.Subscribe(this, &ChooseDeckWindow::OnDeckUpdated);
}

void ChooseDeckWindow::OnDestroy() {
    Window::OnDestroy();
    if (_deckPreview) _deckPreview->Clear();
}

Routine ChooseDeckWindow::InitCoroutine(WindowParameters parameters) {
    _chooseDeckCallback = std::move(parameters.ChooseDeckCallback);
    _closeWhenChoosed = parameters.CloseWhenChoosed;
    // Switched off before the slots are filled, so UpdateSlots finds no active preview to refresh.
    _deckPreview->SetActive(false);
    UpdateSlots();
    co_await NextFrame();
}

// Rebuilds the slots from nothing, so it can be called after any change. Created decks are packed
// to the front: with four slots and only the second and fourth decks created, they take slots 0
// and 1 and next ends at 2. Decks beyond the last slot are not shown.
void ChooseDeckWindow::UpdateSlots() {
    for (const auto& slot : _slots) core::Clear(*slot);
    std::size_t next = 0;
    for (game::Deck* deck : _cardsManager->Decks()) {
        if (!deck->IsCreated()) continue;
        if (next == _slots.size()) break;
        auto& item = _deckScrollItemPrefab.Instantiate<game::DeckScrollItem>(_slots[next++].Get());
        item.Init(*deck, Bound(this, [this, deck] {
                      if (_soundService) _soundService->PlaySound(app::SoundId::ChooseDeckWindowDeckItemClick);
                      ShowDeckPreview(*deck);
                  }));
    }
    // Without a deck the heroes stand where the empty places would.
    if (_emptyState) {
        _emptyState->SetActive(next == 0);
        for (const auto& slot : _slots) slot->SetActive(next > 0);
    }
    // Both checks are needed: while the hiding clip plays the preview is still active, but
    // HideDeckPreview has already dropped the deck.
    if (_deckPreview->IsActive() && _shownDeck) _deckPreview->Init(*_shownDeck, true);
}

void ChooseDeckWindow::ShowDeckPreview(game::Deck& deck) {
    _shownDeck = &deck;
    _deckPreview->SetActive(true);
    _deckPreview->Init(deck, true);
    PlayClip("ShowDeckPreview");
}

// Only forgets the deck and starts the clip. Emptying the preview and switching it off is left to
// OnDeckPreviewHided, so the team stays visible while it moves away.
void ChooseDeckWindow::HideDeckPreview() {
    _shownDeck = nullptr;
    PlayClip("HideDeckPreview");
}

void ChooseDeckWindow::OnDeckPreviewHided() {
    _deckPreview->Clear();
    _deckPreview->SetActive(false);
}

// Without its clip the way back ends at once, so that the back key always leaves.
void ChooseDeckWindow::PlayClip(const char* name) {
    // Showing needs no fallback, because ShowDeckPreview has already activated and filled the
    // preview before it asks for the clip.
    if (_animation && _animation->Play(name)) return;
    if (std::string_view(name) == "HideDeckPreview") OnDeckPreviewHided();
}

// A push may name no deck at all, or one that the window does not show.
void ChooseDeckWindow::OnDeckUpdated(game::Deck* deck) {
    // Hiding comes before the rebuild, so that UpdateSlots does not fill the preview again from a
    // deck that is no longer created.
    if (deck && _shownDeck && deck->Number == _shownDeck->Number && !deck->IsCreated()) HideDeckPreview();
    UpdateSlots();
}

void ChooseDeckWindow::OnChooseBtnClicked() {
    if (!_shownDeck) return;
    // A local copy lets the dialog's handler below capture the deck alone and not this window.
    game::Deck* deck = _shownDeck;
    if (deck->CanPlay()) {
        // The caller hears true only once the manager calls back, and before the window closes.
        _cardsManager->SetActiveDeck(deck->Number, Bound(this, [this] {
                                         if (_chooseDeckCallback) _chooseDeckCallback(true);
                                         if (_closeWhenChoosed) Close();
                                     }));
        return;
    }
    _windowsManager->OpenDialog(app::L10n("adventure_window_squad_not_fully_recruited_dialog_title"),
                                app::L10n("adventure_window_squad_not_fully_recruited_dialog_msg"),
                                app::L10n("adventure_window_squad_not_fully_recruited_dialog_btn_ok"),
                                app::L10n("adventure_window_squad_not_fully_recruited_dialog_btn_cancel"),
                                [deck] {
                                    // The deck stays in the manager's slot, so it is there whatever happened since.
                                    ui::WindowsManager::Current().OpenWindow(WindowType::DeckConstructor,
                                                                             deck);
                                },
                                {}, true);
}

void ChooseDeckWindow::OnEditDeckBtnClicked() {
    if (_shownDeck) _windowsManager->OpenWindow(WindowType::DeckConstructor, _shownDeck);
}

void ChooseDeckWindow::OnCollectionBtnClick() {
    _windowsManager->OpenWindow(WindowType::CardCollection);
}

// Steps back one level at a time: an open preview returns to the slots, and only the next press
// leaves. A window that closes on choosing then takes the base class's way out; otherwise the
// caller gets false and the window does not close itself here.
void ChooseDeckWindow::OnBackButtonPressed() {
    if (_deckPreview->IsActive()) {
        if (_soundService) _soundService->PlaySound(app::SoundId::WindowManagerCloseWindow);
        HideDeckPreview();
    } else if (_closeWhenChoosed) {
        Window::OnBackButtonPressed();
    } else if (_chooseDeckCallback) {
        if (_soundService) _soundService->PlaySound(app::SoundId::WindowManagerCloseWindow);
        _chooseDeckCallback(false);
    }
}

}  // namespace mg::modes
