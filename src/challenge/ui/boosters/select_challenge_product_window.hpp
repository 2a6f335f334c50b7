// The boosters on sale, opened from the deck builder. A touch opens the window that applies the booster; this one
// stays beneath it, so it is no popup.
#pragma once

#include <functional>

#include "challenge/ui/boosters/challenge_product_effect_data.hpp"
#include "engine/assets/data_asset.hpp"
#include "protocol/modes/challenge.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::challenge {

class IChallengeState;

class ChallengeProductItem : public Component {
public:
    void Init(const protocol::challenge::ChallengeProduct& product);
    void OnPointerClicked() { OnClick.Raise(*this); }

    const protocol::challenge::ChallengeProduct& Product() const { return _product; }

    Event<ChallengeProductItem&> OnClick;

private:
    Handle<Text> _titleLabel;
    Handle<Text> _descriptionLabel;  // what it does; may be absent
    Handle<Text> _costLabel;         // what it costs for each card; may be absent
    Handle<Image> _icon;
    DataAsset<ChallengeProductEffectData> _productEffectData;

    protocol::challenge::ChallengeProduct _product;
};

class SelectChallengeProductWindow : public ui::Window {
public:
    using ProductsComparer =
        std::function<bool(const protocol::challenge::ChallengeProduct&, const protocol::challenge::ChallengeProduct&)>;

    bool CreateBackgroundSnapshot() const override { return true; }

    void UpdateVisuals() { RebuildProductsList(); }
    // Resurrection and restored spells first, then cure, heal, rage and fortify; others last.
    static ProductsComparer CreateProductsComparer();

private:
    Routine InitCoroutine(std::any parameters) override;
    void RebuildProductsList();
    void OpenUseProductWindow(const protocol::challenge::ChallengeProduct& product);

    Handle<SceneObject> _productsListContent;
    Template _productItemPrefab;
    Handle<SceneObject> _emptyState;  // may be absent
    DataAsset<ChallengeProductEffectData> _challengeProductEffectData;

    IChallengeState* _challengeState = nullptr;
    ProductsComparer _comparer;
};

}  // namespace mg::challenge
