// A spell card's face, in the frame of its hero class, or its back.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "protocol/cards/cards_fwd.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine
namespace mg::app {
class ThemeSwitcher;
}
namespace mg::battle {
class SpellCardStateModel;
}

namespace mg::ui {

class LockItemUiSkeleton;
class SpellCardSkeletonUI;

class SpellCardView : public Component {
public:
    using SpellCard = protocol::card::SpellCard;
    using SpellCardInfo = protocol::cards::SpellCardInfo;

    // A card of the collection, which looks locked unless it is owned. The numbers may come from another copy of it.
    void Init(const SpellCardInfo& info);
    void Init(const SpellCardInfo& info, const SpellCard& spellCard);
    void Init(const SpellCardInfo& info, const SpellCard* spellCard, bool isGoldCard);
    // A card in battle. One whose face is unknown shows its back, or the face of a secret.
    void Init(const battle::SpellCardStateModel& cardState, bool isSecret);
    void InitCardBackOnly(int backId);
    void Clear();

    bool IsFaceShown() const { return _isFaceShown; }
    void SetFaceShown(bool shown);
    bool IsGoldCard() const { return _isGoldSkinSelected || forceGoldSkin; }
    void UpdateCardTheme(bool forceRefreshThemes = false);

    void SetLocked(bool locked);
    void SetDescription(std::string description);
    void SetManaCost(std::string manaCost);

    // These two concern a gold card's animated icon.
    void SetFreeze(bool frozen);
    void ReleaseSkeleton();

    bool forceGoldSkin = false;
    int cardBackId = 0;

private:
    void OnDestroy() override { ReleaseSkeleton(); }
    void ShowIcon(const std::string& spellName, bool animated);
    void ShowSecret();

    Handle<Text> _title;
    Handle<Text> _description;
    Handle<Text> _manaCost;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;
    Handle<Image> _spellIcon;
    Handle<SceneObject> _spellIconSkeletonRoot;
    Handle<LockItemUiSkeleton> _spellCardSkeletonLockItem;
    Handle<Image> _shirt;
    bool _isFaceShown = true;

    Handle<SpellCardSkeletonUI> _spellCardSkeletonUI;
    protocol::card::HeroClass _heroClass = protocol::card::HeroClass::COMMON;
    bool _isGoldSkinSelected = false;
};

}  // namespace mg::ui
