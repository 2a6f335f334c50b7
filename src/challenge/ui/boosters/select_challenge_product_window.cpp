/*
 * Lists the boosters on sale in a fixed order and opens the apply window for the one that is
 * touched. The list is built from the challenge state when the window opens and built anew
 * whenever the state reports a change. Each row keeps a copy of its booster and hands itself over
 * on a click, which is how the choice reaches OpenUseProductWindow.
 */
#include "challenge/ui/boosters/select_challenge_product_window.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "app/localization/l10n.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "challenge/ui/boosters/apply_product_parameters.hpp"
#include "challenge/ui/boosters/product_texts.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/scene/transform_ext.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/widget_extensions.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {

using protocol::challenge::ChallengeProduct;
using protocol::challenge::ChallengeProductEffect;

MG_COMPONENT(ChallengeProductItem, Component, _titleLabel, _descriptionLabel, _costLabel, _icon, _productEffectData,
             OnPointerClicked);
MG_COMPONENT(SelectChallengeProductWindow, ui::Window, _productsListContent, _productItemPrefab,
             _challengeProductEffectData, _emptyState);

void ChallengeProductItem::Init(const ChallengeProduct& product) {
    // Kept by value: the argument belongs to a vector local to RebuildProductsList, which is gone
    // by the time of a click.
    _product = product;
    // The title goes into a rich text, so it is escaped lest its own characters be read as markup.
    _titleLabel->SetText(
        app::L10n("select_challenge_product_window_item_title", EscapeRichText(core::UnEscape(product.title))));
    if (_descriptionLabel) _descriptionLabel->SetLiteral(ProductTexts::OneLine(ProductTexts::Description(product)));
    if (_costLabel) _costLabel->SetText(ProductTexts::Cost(product));
    const auto* look = _productEffectData ? _productEffectData->GetProductEffectData(product.effect) : nullptr;
    ui::ImageExtensions::SetSprite(*_icon, look ? look->icon : Sprite());
}

SelectChallengeProductWindow::ProductsComparer SelectChallengeProductWindow::CreateProductsComparer() {
    static constexpr std::array kOrder{ChallengeProductEffect::RESURRECT, ChallengeProductEffect::RESTORE_SPELL,
                                       ChallengeProductEffect::CURE,      ChallengeProductEffect::HEAL,
                                       ChallengeProductEffect::RAGE,      ChallengeProductEffect::FORTIFY};
    // The rank is the position in kOrder: 0 for RESURRECT, 5 for FORTIFY. An effect that is not
    // listed makes find return the end, so it ranks 6 and comes after them all.
    const auto rank = [](ChallengeProductEffect effect) { return std::ranges::find(kOrder, effect) - kOrder.begin(); };
    return [rank](const ChallengeProduct& a, const ChallengeProduct& b) { return rank(a.effect) < rank(b.effect); };
}

Routine SelectChallengeProductWindow::InitCoroutine(std::any) {
    if (auto* service = ChallengeService()) _challengeState = service->ChallengeState();
    // Must be set before the first rebuild, since sorting with an empty std::function would throw.
    _comparer = CreateProductsComparer();
    RebuildProductsList();
    // Without a state there is nothing to subscribe to, and the window stays at its empty list.
    if (_challengeState) _challengeState->OnProductsListChanged.Subscribe(this, [this] { RebuildProductsList(); });
    co_await NextFrame();
}

void SelectChallengeProductWindow::RebuildProductsList() {
    SceneObject& content = _productsListContent ? *_productsListContent : Object();
    // The old rows go before any early return, so a missing state leaves an empty list and not a
    // stale one.
    core::Clear(content);
    if (_emptyState) _emptyState->SetActive(!_challengeState || _challengeState->Products().empty());
    if (!_challengeState) return LogInfo("RebuildProductsList: no boosters before the run is known");
    const auto& onSale = _challengeState->Products();
    // Sorted as a copy, so the state keeps its own order. The sort is not stable: two boosters of
    // the same effect have no fixed order between them.
    std::vector<ChallengeProduct> products(onSale.begin(), onSale.end());
    std::ranges::sort(products, _comparer);
    LogInfo("RebuildProductsList: {}", core::ProtoToString(products, "products"));
    for (const auto& product : products) {
        // Nothing could show which cards it is for.
        if (!_challengeProductEffectData->GetProductEffectData(product.effect)) {
            LogWarning("A booster of an effect that the game cannot show is left out: {}",
                       core::ProtoToString(product));
            continue;
        }
        auto& item = _productItemPrefab.Instantiate<ChallengeProductItem>(&content);
        item.Object().name = product.name;
        item.Init(product);
        item.OnClick.Subscribe(this,
                               [this](ChallengeProductItem& clicked) { OpenUseProductWindow(clicked.Product()); });
    }
}

void SelectChallengeProductWindow::OpenUseProductWindow(const ChallengeProduct& product) {
    // RESTORE_SPELL is the one effect whose targets are spells; the others act on units. Both
    // window types are opened with the same kind of parameters.
    const auto type = product.effect == ChallengeProductEffect::RESTORE_SPELL
                          ? ui::WindowType::ChallengeApplyProductToSpell
                          : ui::WindowType::ChallengeApplyProductToUnit;
    // Create copies the booster into the parameters, so the opened window does not depend on the
    // row, which a rebuild may remove.
    _windowsManager->OpenWindow(type, WindowParametersFactory::Create(product, *_challengeProductEffectData));
}

}  // namespace mg::challenge
