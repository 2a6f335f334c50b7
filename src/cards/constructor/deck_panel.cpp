/*
 * Shows and hides the constructor's panels, by clip where the panel has a player and by switching
 * the object on or off where it has none. The visible flag changes at once, while the cleanup in
 * OnHided may come later, at the end of the clip. The short info panels add the card they show and
 * pass their button clicks to the deck window, which owns the slot selection. Those clicks call
 * the window first and hide the panel afterwards.
 */
#include "cards/constructor/deck_panel.hpp"

#include "app/sound/sound_service.hpp"
#include "cards/constructor/deck_window.hpp"
#include "cards/info/unit_content_info.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/card_views/spell_content_info.hpp"
#include "ui/windows/tutorial_command_trigger.hpp"

namespace mg::cards {

MG_COMPONENT(DeckPanel, Component, _showAnimation, _hideAnimation, OnHide, OnHided);
MG_COMPONENT(ShortInfoPanel, DeckPanel, _replaceButton, _useButton, _chooseSlotText, Type, OnReplaceButtonClicked,
             OnUseButtonClick);
MG_COMPONENT(UnitShortInfoPanel, ShortInfoPanel, _unitContentInfo);
MG_COMPONENT(SpellShortInfoPanel, ShortInfoPanel, _spellContentInfo);

void DeckPanel::OnAwake() {
    _animation = Object().Find<ClipPlayer>();
    _soundService = app::AllServices::Find<app::ISoundService>();
}

// Looked up on first use and kept from then on.
DeckWindow& DeckPanel::Window() {
    if (!_deckWindow) {
        _deckWindow = Object().FindInParents<DeckWindow>();
        if (!_deckWindow) throw std::logic_error(Object().Path() + " is not inside a deck window");
    }
    return *_deckWindow;
}

void DeckPanel::SetVisible(bool isVisible) {
    LogInfo("SetPanelVisible {} to: {}", Object().name, isVisible);
    _isVisible = isVisible;
}

void DeckPanel::Show() {
    LogInfo("Show() {}", Object().name);
    Object().SetAsLastSibling();
    // A panel already visible does not replay its clip, but still moves to the end of its siblings
    // and fires its tutorial triggers.
    if (!_isVisible) {
        if (_animation) {
            _animation->PlayClip(_showAnimation);
        } else {
            Object().SetActive(true);
        }
    }
    SetVisible(true);
    for (const auto& component : Object().Components()) {
        if (auto* trigger = dynamic_cast<ui::TutorialCommandTrigger*>(component.get())) trigger->Triggered();
    }
}

void DeckPanel::Hide(bool silent) {
    if (_isVisible) {
        if (!silent && _soundService) _soundService->PlaySound(app::SoundId::DeckWindowPanelHide);
        if (_animation) {
            _animation->PlayClip(_hideAnimation);
        } else {
            Object().SetActive(false);
            OnHided();
        }
    }
    SetVisible(false);
    // Comes after the flag is cleared, because the deck window's listener asks whether any panel
    // is still visible and must not count this one.
    OnHide.Raise();
}

void DeckPanel::OnHided() {
    LogInfo("Hided() {}", Object().name);
}

void ShortInfoPanel::Show(const game::CardRecord& data, bool replace) {
    LogInfo("Show(data={}, replace={}) {}", game::CardNameOf(data), replace, Object().name);
    _data = data;
    _isReplace = replace;
    if (_replaceButton) _replaceButton->SetActive(!replace);
    if (_useButton) _useButton->SetActive(replace);
    if (replace) {
        // A card to be used needs a target: with no slot selected the use button gives way to the
        // text, and with one selected the button stays.
        _isSelectSlot = Window().SelectedSlot() == nullptr;
        if (_isSelectSlot) {
            if (_useButton) _useButton->SetActive(false);
            if (_chooseSlotText) _chooseSlotText->SetActive(true);
        }
    } else {
        _isSelectSlot = false;
    }
    DeckPanel::Show();
}

void ShortInfoPanel::OnSlotSelected() {
    if (std::holds_alternative<std::monostate>(_data)) return;
    if (_chooseSlotText) _chooseSlotText->SetActive(false);
    // A copy: the show replaces the record.
    const game::CardRecord data = _data;
    // The window must have its selected slot by now. The repeated show then finds it, leaves the
    // waiting state and brings the use button back.
    Show(data, _isReplace);
}

void ShortInfoPanel::OnHided() {
    DeckPanel::OnHided();
    _currentCardName.clear();
    _data = {};
    _isReplace = false;
    if (_chooseSlotText) _chooseSlotText->SetActive(false);
    if (_isSelectSlot) Window().SetSlotsReadyForChange(Type, false);
}

void ShortInfoPanel::OnReplaceButtonClicked() {
    // The hide blanks the name at once on a panel without clips.
    const std::string cardName = _currentCardName;
    // This opens the collection before the panel hides. In the reverse order the window could find
    // no panel visible and drop the slot just selected.
    Window().ChooseCardForReplace(Type, cardName);
    Hide(true);
}

void ShortInfoPanel::OnUseButtonClick() {
    const std::string cardName = _currentCardName;
    // The window reads its selected slot during this call, so it must come before the hide, which
    // may clear the selection.
    Window().OnTakeButtonClick(cardName, Type);
    Hide(true);
}

void UnitShortInfoPanel::Show(const game::CardRecord& data, bool replace) {
    if (_unitContentInfo) _unitContentInfo->SetActive(true);
    if (const auto* unit = std::get_if<game::UnitCardPtr>(&data); unit && *unit) {
        SetCurrentCardName(game::CardName(**unit));
        _unitContentInfo->Init(*unit, true, false);
    }
    ShortInfoPanel::Show(data, replace);
}

void UnitShortInfoPanel::OnHided() {
    ShortInfoPanel::OnHided();
    if (_unitContentInfo) _unitContentInfo->SetActive(false);
}

void SpellShortInfoPanel::Show(const game::CardRecord& data, bool replace) {
    if (_spellContentInfo) _spellContentInfo->SetActive(true);
    if (const auto* spell = std::get_if<game::SpellCardPtr>(&data); spell && *spell) {
        SetCurrentCardName(game::CardName(**spell));
        _spellContentInfo->Init(*spell, true);
    }
    ShortInfoPanel::Show(data, replace);
}

void SpellShortInfoPanel::OnHided() {
    ShortInfoPanel::OnHided();
    if (_spellContentInfo) _spellContentInfo->SetActive(false);
}

}  // namespace mg::cards
