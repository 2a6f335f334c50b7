// The cells of the challenge's card lists: each carries one card view and re-binds it to the card of its row. The
// collection's cells also mark a card that stands in the deck, and are dragged into the deck's slots.
#pragma once

#include <any>
#include <memory>

#include "app/themes/theme_switcher.hpp"
#include "challenge/ui/providers/challenge_card_data_providers.hpp"
#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"
#include "ui/kit/lists/base_scroll_items_list.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg::challenge {

class ChallengeCardController;
class SpellChallengeCardController;
class UnitChallengeCardController;

template <class TProvider>
class ChallengeLoopScrollItem : public Component,
                                public ui::IScrollItem,
                                public ui::IScrollItemReturnToPoolCallback,
                                public IPointerClickHandler {
public:
    const std::shared_ptr<TProvider>& Provider() const { return _provider; }

    void ScrollCellContent(const std::any& data) override {
        const auto* provider = std::any_cast<std::shared_ptr<TProvider>>(&data);
        _provider = provider ? *provider : nullptr;
        Controller().Init(_provider ? _provider->data : nullptr);
        OnContent();
    }
    void ScrollCellIndex(int) override {}
    void ScrollCellReturn() override {}
    void ReturnObjectToPool(SceneObject&) override { LoopScrollReturnObjectToPool(); }

    void LoopScrollReturnObjectToPool() {
        Controller().CleanUp();
        _provider.reset();
    }

    // To the list above, which raises its own click event.
    void OnPointerClick(const PointerEvent&) override {
        if (IsClickIgnored() || !_provider) return;
        if (auto* handler = Object().template FindInParents<ui::IScrollItemClickHandler<TProvider>>()) {
            handler->OnScrollItemClicked(std::shared_ptr(_provider));  // a copy: the handler may rebuild the list
        }
    }

protected:
    virtual ChallengeCardController& Controller() const = 0;
    virtual void OnContent() {}
    virtual bool IsClickIgnored() const { return false; }

    std::shared_ptr<TProvider> _provider;
};

// A collection card: in the deck or not, and a tap that ends a drag is no click.
class ChallengeCollectionLoopScrollItem : public ChallengeLoopScrollItem<CollectionChallengeCardDataProvider>,
                                          public IDragHandler {
public:
    enum class ThemesList { InDeck = 0, NotInDeck = 1 };

    void ApplyTheme() {
        _themeListBuilder.AddTheme(_provider && _provider->InDeck(), ThemesList::InDeck, ThemesList::NotInDeck);
        _itemStateThemeSwitcher->ApplyTheme(_themeListBuilder.Build());
    }

    void OnBeginDrag(const PointerEvent&) override { _isDragged = true; }
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent&) override { _isDragged = false; }

protected:
    void OnContent() override { ApplyTheme(); }
    bool IsClickIgnored() const override { return _isDragged; }

    Handle<app::ThemeSwitcher> _itemStateThemeSwitcher;
    app::ThemeListBuilder _themeListBuilder;
    bool _isDragged = false;
};

class ChallengeCollectionUnitLoopScrollItem : public ChallengeCollectionLoopScrollItem {
private:
    ChallengeCardController& Controller() const override;

    Handle<UnitChallengeCardController> _unitChallengeCardController;
};

class ChallengeCollectionSpellLoopScrollItem : public ChallengeCollectionLoopScrollItem {
private:
    ChallengeCardController& Controller() const override;

    Handle<SpellChallengeCardController> _spellChallengeCardController;
};

class ChallengeSimpleUnitLoopScrollItem : public ChallengeLoopScrollItem<SimpleChallengeCardDataProvider> {
private:
    ChallengeCardController& Controller() const override;

    Handle<UnitChallengeCardController> _unitChallengeCardController;
};

class ChallengeSimpleSpellLoopScrollItem : public ChallengeLoopScrollItem<SimpleChallengeCardDataProvider> {
private:
    ChallengeCardController& Controller() const override;

    Handle<SpellChallengeCardController> _spellChallengeCardController;
};

}  // namespace mg::challenge
