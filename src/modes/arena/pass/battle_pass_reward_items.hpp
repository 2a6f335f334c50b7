// The pictures of the battle pass's awards. An award comes as a type and a value whose meaning depends on the type; a
// row, the premium preview and the buy-level dialog each hold a set of items and show the award with the first that
// takes its type.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "protocol/modes/arena.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class CardBack;
class SpellCardView;
class UnitAvatar;
class UserAvatar;
}  // namespace mg::ui

namespace mg::modes {

using protocol::arena::BattlePassAwardType;
using protocol::arena::UserBattlePassAwardInfo;

class BattlePassRewardItem : public Component {
public:
    // The text key of an award type's description: "battle_pass_award_type_description_unit_skin".
    static std::string DescriptionKey(BattlePassAwardType type, std::string_view postfix = "");

    Event<const std::string&> OnDescriptionChanged;

    virtual void Init(const std::string& awardValue, BattlePassAwardType type);
    void BuildDescription(const std::string& awardName, std::string_view l10Postfix);
    void SetActive(bool active);

    bool Takes(BattlePassAwardType type) const;
    const std::string& Description() const { return _description; }
    const std::string& AwardValue() const { return _awardValue; }
    BattlePassAwardType AwardType() const { return _awardType; }

private:
    std::vector<BattlePassAwardType> _types;
    std::string _awardValue;
    BattlePassAwardType _awardType = BattlePassAwardType::GOLD;
    std::string _description;
};

// The awards that a row, the preview or a dialog can show, collected once so that each of them asks in one place.
class BattlePassRewardSet : public Component {
public:
    // Shows the award with the first item that takes its type and hides the others. Null, with a log line, when
    // none takes it.
    BattlePassRewardItem* Init(const UserBattlePassAwardInfo& award);
    void DeactivateAll();
    const std::vector<Handle<BattlePassRewardItem>>& Items() const { return _items; }

private:
    std::vector<Handle<BattlePassRewardItem>> _items;
    Handle<Text> _description;  // the shown item's, if the set has a label for it
    Handle<BattlePassRewardItem> _shown;
    bool _listening = false;
};

class UnitExperienceRewardItem : public BattlePassRewardItem {};

class CoinsRewardItem : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;
    long long Coins() const { return _coins; }

private:
    Handle<SceneObject> _gold;
    Handle<SceneObject> _silver;
    Handle<SceneObject> _gem;
    Handle<Text> _amount;
    long long _coins = 0;
};

class SafeRewardItem : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;

private:
    Handle<Image> _safeImage;
};

// The free track's safe, named as the server names it.
class FreeSafeRewardItem : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;

private:
    Handle<Image> _safeImage;
};

class AvatarRewardItem : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;

private:
    Handle<ui::UserAvatar> _avatar;
};

class AvatarFrameRewardItem : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;

private:
    Handle<ui::UserAvatar> _avatar;
};

class CardBackReward : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;

private:
    Handle<ui::CardBack> _cardBack;
};

// A spell card in its gold look: a new gold spell, or the gold skin of one.
class GoldSpellCardRewardItem : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;

private:
    Handle<ui::SpellCardView> _spellCardView;
};

class UnitRewardItem : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;

private:
    Handle<SceneObject> _randomUnit;
    Handle<ui::UnitAvatar> _unitAvatar;
};

// A unit's or a hero's skin; its title comes from the cards service, later.
class SkinRewardItem : public BattlePassRewardItem {
public:
    void Init(const std::string& awardValue, BattlePassAwardType type) override;

private:
    Handle<SceneObject> _randomSkin;
    Handle<ui::UnitAvatar> _unitAvatar;
    int _request = 0;  // a later Init outdates the titles still on their way
};

}  // namespace mg::modes
