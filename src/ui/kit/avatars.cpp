/*
 * Turns ids and unit names into sprites from the resource manager and puts them on the components'
 * images. UnitAvatar keeps the hero class found in Init, because SetLocked needs it later to bring
 * the class background back.
 */
#include "ui/kit/avatars.hpp"

#include "app/resources/resource_manager.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "ui/kit/cards/card_catalog.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::ui {

MG_COMPONENT(CardBack, Component, _cardBackImage, Init);
MG_COMPONENT(UnitAvatar, Component, _avatar, _background, _resourceNameTemplate, _resourceNameWithSkinTemplate,
             SetLocked);
MG_COMPONENT(UserAvatar, Component, _avatar, _frame);

using ImageExtensions::SetSprite;

void CardBack::Init(int cardBackId) {
    SetSprite(*_cardBackImage, app::ResourceManager::Instance().GetCardBackSprite(cardBackId));
}

void UnitAvatar::Init(const std::string& unitName, int skinNumber) {
    _heroClass = ICardCatalog::Current().GetCardHeroClass(unitName);
    if (_resourceNameTemplate.empty()) {
        SetSprite(*_avatar, app::ResourceManager::Instance().GetUnitAvatar(unitName, skinNumber));
    } else {
        // A skin number below 1 uses the plain template. With "units/{0}" and "units/{0}_{1}", the
        // unit "orc" gives "units/orc" for skin 0 and "units/orc_2" for skin 2. Both arguments are
        // passed either way, and the formatter ignores one that the template does not use.
        const std::string& format = skinNumber < 1 ? _resourceNameTemplate : _resourceNameWithSkinTemplate;
        SetSprite(*_avatar,
                  app::ResourceManager::Instance().GetSprite(fmt::format(fmt::runtime(format), unitName, skinNumber)));
    }
    if (_background) SetSprite(*_background, app::ResourceManager::Instance().GetAvatarBackground(_heroClass));
}

void UnitAvatar::SetLocked(bool locked) {
    // The lock manager and the background are both optional, and each is handled without the
    // other.
    if (auto* manager = Object().Find<LockItemManager>()) manager->SetLocked(locked);
    if (!_background) return;
    SetSprite(*_background, locked ? app::ResourceManager::Instance().GetLockAvatarBackground()
                                   : app::ResourceManager::Instance().GetAvatarBackground(_heroClass));
}

void UnitAvatar::Clear() {
    // Unlocking draws the class background again, so it has to come before the background is
    // emptied.
    SetLocked(false);
    SetSprite(*_avatar, {});
    if (_background) SetSprite(*_background, {});
}

void UserAvatar::Init(int avatarId, int avatarFrameId) {
    if (_avatar) SetSprite(*_avatar, app::ResourceManager::Instance().GetUserAvatar(avatarId));
    if (_frame) SetSprite(*_frame, app::ResourceManager::Instance().GetUserAvatarFrame(avatarFrameId));
}

}  // namespace mg::ui
