// The panels that slide over the deck constructor's slots: their common show and hide, and the short info panels, which
// show one card with the action that suits it (replace it, use it, or first choose a slot for it).
#pragma once

#include <string>

#include "engine/animation/clip.hpp"
#include "engine/scene/component.hpp"
#include "game/card_views/collection_item.hpp"

namespace mg::inline engine {
class ClipPlayer;
}

namespace mg::app {
class ISoundService;
}

namespace mg::game {
class SpellContentInfo;
}

namespace mg::cards {

class DeckWindow;
class UnitContentInfo;

class DeckPanel : public Component {
public:
    virtual void Show();
    void Hide() { Hide(false); }
    // Raises OnHide also when the panel was hidden already.
    virtual void Hide(bool silent);
    // When the hide has ended: the end of the hide clip, or at once without a clip player.
    virtual void OnHided();

    bool IsVisible() const { return _isVisible; }
    void SetVisible(bool isVisible);
    // The one above the panel. Throws if there is none.
    DeckWindow& Window();

    Event<> OnHide;

protected:
    void OnAwake() override;

    app::ISoundService* _soundService = nullptr;

private:
    ClipAsset _showAnimation;
    ClipAsset _hideAnimation;
    Handle<DeckWindow> _deckWindow;
    Handle<ClipPlayer> _animation;  // the panel's own, if it has one
    bool _isVisible = false;
};

class ShortInfoPanel : public DeckPanel {
public:
    using DeckPanel::Show;
    // With replace false the card is in the deck, and the panel offers to replace it; with true it offers to use it,
    // once a slot is selected.
    virtual void Show(const game::CardRecord& data, bool replace);
    // A slot has been chosen for the card shown.
    void OnSlotSelected();
    using DeckPanel::Hide;
    void OnHided() override;

    const std::string& CurrentCardName() const { return _currentCardName; }
    bool IsReplace() const { return _isReplace; }
    bool IsSelectSlot() const { return _isSelectSlot; }
    const game::CardRecord& Data() const { return _data; }

    void OnReplaceButtonClicked();
    void OnUseButtonClick();

    protocol::cards::CardType Type{};

protected:
    void SetCurrentCardName(std::string name) { _currentCardName = std::move(name); }

private:
    Handle<SceneObject> _replaceButton;
    Handle<SceneObject> _useButton;
    Handle<SceneObject> _chooseSlotText;
    std::string _currentCardName;
    bool _isReplace = false;
    bool _isSelectSlot = false;
    game::CardRecord _data;
};

class UnitShortInfoPanel : public ShortInfoPanel {
public:
    using DeckPanel::Hide;
    using ShortInfoPanel::Show;
    void Show(const game::CardRecord& data, bool replace) override;
    void OnHided() override;

private:
    Handle<UnitContentInfo> _unitContentInfo;
};

class SpellShortInfoPanel : public ShortInfoPanel {
public:
    using DeckPanel::Hide;
    using ShortInfoPanel::Show;
    void Show(const game::CardRecord& data, bool replace) override;
    void OnHided() override;

private:
    Handle<game::SpellContentInfo> _spellContentInfo;
};

}  // namespace mg::cards
