/*
 * Fills a hero's page from one record and keeps its skins in step with the collection. Init stores
 * the record, writes it to the widgets and hands the skin part to _skins, which asks the server
 * for the skins and draws them once the answer comes. When the collection reports a change to the
 * shown hero, the handler takes the fresh record and asks for the skins again. Widget handles are
 * tested before use, so the page also works on a template that lacks some of them.
 */
#include "cards/info/hero_content_info.hpp"

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/progress_bars.hpp"

namespace mg::cards {

MG_COMPONENT(HeroContentInfo, game::ContentInfo, _levelProgress, _heroName, _description, _skinInfoFrame, _skinInfoText,
             _abilityType, _abilityIcon, _unitSkeletonContainer, _lockItemManager, _classThemeSwitcher, _scrollView,
             _selectSkinButton, _background, RefreshHeroSkins, OnSelectSkinButtonPressed);

// The lambda reads _heroCardInfo at each call instead of keeping a number, so once a record is
// replaced the skin choice compares against the newly worn skin. Before the first Init it gives 0,
// the number of the default look.
HeroContentInfo::HeroContentInfo()
    : _skins(*this, game::CardType::HERO, "info_window_hero_content",
             [this] { return _heroCardInfo ? int(_heroCardInfo->skinNumber) : 0; }) {}

void HeroContentInfo::OnAwake() {
    if (auto* collection = app::AllServices::Find<game::CardsManager>()) {
        collection->HeroCardInfoChanged.Subscribe(this, &HeroContentInfo::HandleHeroCardInfoChanged);
    }
    _skins.Hook({.scrollView = _scrollView,
                 .selectSkinButton = _selectSkinButton,
                 .skinInfoFrame = _skinInfoFrame,
                 .skinInfoText = _skinInfoText,
                 .unitSkeletonContainer = _unitSkeletonContainer,
                 .background = _background});
}

void HeroContentInfo::SetActive(bool isActive) {
    ContentInfo::SetActive(isActive);
    if (!isActive && _unitSkeletonContainer) _unitSkeletonContainer->Clear();
}

void HeroContentInfo::Init(game::HeroCardPtr heroCardInfo, bool canChooseSkin, bool forceSnapToCurrentSkin) {
    if (!heroCardInfo) throw std::invalid_argument("A hero page needs a card");
    _heroCardInfo = std::move(heroCardInfo);
    _canChooseSkin = canChooseSkin;
    // The argument can raise the flag but not lower it, so passing false keeps a snap that is
    // still pending, such as the one a new page starts with. The skin request below takes the
    // value and the flag is then lowered, so a later refresh leaves the carousel where the player
    // put it.
    if (forceSnapToCurrentSkin) _snapToCurrentSkin = true;
    const game::HeroCardInfo& info = *_heroCardInfo;
    const auto& card = info.heroCard.OrDefault();
    const std::string heroClass = core::ToStringLower(card.heroClass);

    if (_levelProgress) _levelProgress->SetLevel(info.level);
    if (_lockItemManager) _lockItemManager->SetLocked(!info.isUserOwned);
    // The server's own words, never markup.
    if (_heroName) _heroName->SetLiteral(info.title);
    if (_abilityType) _abilityType->SetText(game::CardHelper::GetHeroCardDescription(info));
    if (_abilityIcon) _abilityIcon->overrideSprite = app::ResourceManager::Instance().GetHeroAbilitySprite(heroClass);
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(heroClass);
    _skins.Init(SkinChoice::Card::Of(info), _canChooseSkin, _snapToCurrentSkin);
    _snapToCurrentSkin = false;
    CheckAndNotifyNewCardViewed(info);
    UpdateInfo();
}

void HeroContentInfo::UpdateInfo() {
    if (_description && _heroCardInfo)
        _description->SetText(app::L10n("info_window_hero_content_description", _heroCardInfo->description));
}

void HeroContentInfo::RefreshHeroSkins() {
    if (!_heroCardInfo) return;
    _skins.Init(SkinChoice::Card::Of(*_heroCardInfo), _canChooseSkin, _snapToCurrentSkin);
    _snapToCurrentSkin = false;
}

void HeroContentInfo::CheckAndNotifyNewCardViewed(const game::HeroCardInfo& heroCardInfo) {
    if (!heroCardInfo.isNewCard) return;
    net::Service<game::GameCardService>().MarkNewCardAsShownRequest(heroCardInfo.heroCard.OrDefault().name,
                                                                    game::CardType::HERO);
}

void HeroContentInfo::HandleHeroCardInfoChanged(const std::string& heroCardName) {
    if (!_heroCardInfo || heroCardName != game::CardName(*_heroCardInfo)) return;
    // If the collection gives no record, the old one stays, so the refresh below still has a card
    // to ask for.
    if (auto fresh = game::CardsManager::Current().GetHeroCardInfo(heroCardName)) _heroCardInfo = std::move(fresh);
    RefreshHeroSkins();
}

}  // namespace mg::cards
