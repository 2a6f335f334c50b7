/*
 * Shows one spell record on its page and redraws the card when the collection reports a change to
 * it. Init stores the record, fills the widgets that exist, draws the card through
 * InitSpellCardSkins and lastly reports a new card as seen. The change handler goes through the
 * same drawing step with the fresh record, so InitSpellCardSkins relies on _spellCardInfo being
 * set.
 */
#include "cards/info/spell_content_info.hpp"

#include "account/profile/user_profile.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "cards/model/cards_manager.hpp"
#include "cards/service/game_card_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/cards/cards.hpp"
#include "ui/kit/cards/card_helper.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::cards {

MG_COMPONENT(ContentInfo, Component);
MG_COMPONENT(SpellContentInfo, ContentInfo, _cardView, _spellName, _description, _levelProgress, _background,
             _classThemeSwitcher);

void SpellContentInfo::OnAwake() {
    if (auto* collection = app::AllServices::Find<CardsManager>()) {
        _spellCardInfoChanged =
            collection->SpellCardInfoChanged.Subscribe([this](const std::string& name) { HandleSpellCardInfoChanged(name); });
    }
}

void SpellContentInfo::Init(SpellCardPtr spellCardInfo, bool canChooseGoldSkin) {
    // Thrown before anything is stored, so a failed call leaves the page on its earlier card.
    if (!spellCardInfo) throw std::invalid_argument("A spell page needs a card");
    _spellCardInfo = std::move(spellCardInfo);
    _canChooseSkin = canChooseGoldSkin;
    const auto& info = *_spellCardInfo;
    const auto& card = info.spellCard.OrDefault();
    if (_levelProgress) {
        _levelProgress->SetLevel(info.level);
        // The level is hidden for a spell that the player does not own, and shown again when the
        // page moves on to an owned one.
        _levelProgress->SetActive(info.isUserOwned);
    }
    if (_classThemeSwitcher) {
        std::string theme(EnumName(card.heroClass));
        // Themes are looked up in lower case, so COMMON becomes common. The unsigned char matters:
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold.
        std::ranges::transform(theme, theme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        _classThemeSwitcher->ApplyTheme(theme);
    }
    // The server's own words, never markup.
    if (_spellName) _spellName->SetLiteral(info.title);
    if (_description) _description->SetText(ui::CardHelper::GetFullSpellCardDescription(info));
    UpdateBackground(card.heroClass);
    InitSpellCardSkins(_canChooseSkin);
    CheckAndNotifyNewCardViewed(info);
}

void SpellContentInfo::UpdateBackground(protocol::card::HeroClass heroClass) {
    if (_background) ui::ImageExtensions::SetSprite(*_background, app::ResourceManager::Instance().GetInfoBackground(heroClass));
}

void SpellContentInfo::InitSpellCardSkins(bool) {
    if (!_cardView) return;
    const auto& info = *_spellCardInfo;
    // Set ahead of Init, so the player's card back is already in place when the view takes the
    // record. It is read anew at each redraw.
    _cardView->cardBackId = account::UserProfile::Instance().CardBackId.Value();
    _cardView->Init(info);
    _cardView->SetLocked(!info.isUserOwned);
}

void SpellContentInfo::CheckAndNotifyNewCardViewed(const SpellCardInfo& spellCardInfo) {
    // Spares the server a request for each card that was seen before.
    if (!spellCardInfo.isNewCard) return;
    net::Service<GameCardService>().MarkNewCardAsShownRequest(spellCardInfo.spellCard.OrDefault().name,
                                                             protocol::cards::CardType::SPELL);
}

void SpellContentInfo::HandleSpellCardInfoChanged(const std::string& spellCardName) {
    if (!_spellCardInfo || spellCardName != _spellCardInfo->spellCard.OrDefault().name) return;
    // When the collection has no record to give, the old one is kept, because the redraw below
    // dereferences the pointer without a test.
    if (auto fresh = CardsManager::Current().GetSpellCardInfo(spellCardName)) _spellCardInfo = std::move(fresh);
    InitSpellCardSkins(_canChooseSkin);
}

}  // namespace mg::cards
