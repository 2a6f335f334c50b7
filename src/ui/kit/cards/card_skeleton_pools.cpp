/*
 * Hands out pooled skeletons that take on a card by its key through Become. A unit then gets its
 * skin, its freeze and its direction from CreateUnitSkeletonUI, while a spell only changes the
 * picture in a slot.
 */
#include "ui/kit/cards/card_skeleton_pools.hpp"

#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/units/unit_skin_switcher.hpp"

namespace mg::ui {

MG_COMPONENT(UnitSkeletonUI, SkeletonUIPoolItem, _avatarPosition);
MG_COMPONENT(UnitSkeletonUIPool, SkeletonUIPoolBase);
MG_COMPONENT(SpellCardSkeletonUI, SkeletonUIPoolItem);
MG_COMPONENT(SpellCardSkeletonUIPool, SkeletonUIPoolBase, disabled);

constexpr std::string_view kSpellSprites = "spells/";

void UnitSkeletonUI::Become(const std::string& key) {
    SkeletonUIPoolItem::Become(key);
    // Weapons and tails reach far to one side, so an avatar is centred by its whole width and not by its feet.
    const Figure figure = UiSkeleton()->GetFigure();
    // A figure that spans x from -40 to 100 has its middle at 30, so the position moves 30 to the
    // left.
    _avatarPosition.x -= (figure.BoundsMin().x + figure.BoundsMax().x) / 2;
}

Skeleton* UnitSkeletonUI::UiSkeleton() {
    // The current skin may bring its own skeleton; until there is one, the base item's skeleton is
    // used.
    const UiUnitSkin* skin = SkinSwitcher().CurrentUnitSkin();
    return skin ? skin->skeleton.Get() : SkeletonUIPoolItem::UiSkeleton();
}

UiUnitSkinSwitcher& UnitSkeletonUI::SkinSwitcher() const {
    return Object().Get<UiUnitSkinSwitcher>();
}

void UnitSkeletonUI::ChangeSkin(int skinNumber) {
    SkinSwitcher().ChangeSkin(skinNumber);
}

UnitSkeletonUI& UnitSkeletonUIPool::CreateUnitSkeletonUI(std::string_view key, int skinNumber, SceneObject* parent,
                                                         bool isAvatar) {
    UnitSkeletonUI& unit = AllocateItem(key, parent);
    unit.ChangeSkin(skinNumber);
    if (isAvatar) unit.Object().position = unit.AvatarPosition();
    // Freeze and flip are set for avatars and other units alike, because a reused unit may still
    // carry the state of its last use.
    unit.SetFreeze(isAvatar);
    unit.SetFlipped(false);
    return unit;
}

void SpellCardSkeletonUI::Become(const std::string& key) {
    // The base Become is not called here, so the key is stored by hand. A key "fireball" then
    // hangs up the sprite "spells/fireball".
    _key = key;
    UiSkeleton()->FindSlot("icon")->attachment = Sprite::Parse(std::string(kSpellSprites) + key);
}

void SpellCardSkeletonUIPool::InitPool() {
    if (!disabled) SkeletonUIPool::InitPool();
}

SkeletonUIPoolItem* SpellCardSkeletonUIPool::TryAllocate(std::string_view key, SceneObject* parent) {
    // Null tells the caller that no animation is to be had; SpellCardView then shows only its
    // still icon.
    return disabled ? nullptr : SkeletonUIPool::TryAllocate(key, parent);
}

std::vector<std::string> SpellCardSkeletonUIPool::SharedKeys() const {
    std::vector<std::string> names;
    // The keys come from the sprites under the same prefix that Become puts before a key.
    for (const Sprite sprite : Sprite::WithPrefix(kSpellSprites)) names.emplace_back(sprite.ShortName());
    return names;
}

}  // namespace mg::ui
