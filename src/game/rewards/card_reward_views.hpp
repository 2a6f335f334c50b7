// The views of cards, skins and collectibles that the safe window gives, and the small panels of the bundle views.
#pragma once

#include "engine/assets/template.hpp"
#include "game/rewards/reward_view.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class LevelProgress;
class SpellCardView;
class UnitAvatar;
class UnitStats;
class UserAvatar;
}  // namespace mg::ui

namespace mg::game {
class SpellContentInfo;
class UnitAbilitiesInfo;
}  // namespace mg::game

namespace mg::game {

class NewHeroRewardView : public UnitAnimationRewardView<NewHeroReward> {
    std::string GetKey(const NewHeroReward& reward) override;
    void InitContent(const NewHeroReward& reward, const std::string& key) override;

    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<Text> _title, _abilityInfo;
    Handle<Image> _abilityIcon;
};

class NewUnitRewardView : public UnitAnimationRewardView<NewUnitReward> {
    std::string GetKey(const NewUnitReward& reward) override;
    void InitContent(const NewUnitReward& reward, const std::string& key) override;

    Handle<Text> _title;
    Handle<ui::UnitStats> _unitStats;                     // may be absent
    Handle<ui::LevelProgress> _unitLevelProgress;         // may be absent
    Handle<game::UnitAbilitiesInfo> _unitAbilitiesInfo;  // may be absent
};

// One instance for hero skins, one for unit skins.
class NewSkinRewardView : public UnitAnimationRewardViewBase {
public:
    RewardType GetRewardType() const override { return _rewardType; }
    void Prefetch(const IReward& reward) override;
    void Show(const IReward& reward, std::function<void()> closeCallback) override;

private:
    void RequestSkins(const SkinCardReward& reward, std::function<void(const std::string&)> onTitle);

    Handle<Text> _title, _nick;
    Handle<ui::UnitStats> _unitStats;  // may be absent
    RewardType _rewardType = RewardType::UnitSkin;
};

// The plain views close when the player takes the reward.
template <class T>
class TakenRewardView : public RewardView<T> {
public:
    void OnTakeButtonPressed();
};

class NewSpellRewardView : public TakenRewardView<NewSpellCardReward> {
    void Prefetch(const NewSpellCardReward& reward) override;
    void Show(const NewSpellCardReward& reward, std::function<void()> closeCallback) override;

    Handle<game::SpellContentInfo> _spellContentInfo;
    Handle<Text> _missingName;  // the sent name of a card that the collection lacks
};

class NewGoldSpellCardRewardView : public TakenRewardView<GoldSpellCardReward> {
    void Show(const GoldSpellCardReward& reward, std::function<void()> closeCallback) override;

    Handle<ui::SpellCardView> _spellCardView;
};

// A row of small panels, one for each entry of a bundle.
template <class Bundle>
class BundleRewardView : public TakenRewardView<Bundle> {
protected:
    void Show(const Bundle& bundle, std::function<void()> closeCallback) override;

    Template _rewardItemPrefab;
    Handle<SceneObject> _rewardItemsRoot;
};

class HeroNewLevelBundleRewardView : public BundleRewardView<HeroNewLevelRewardBundle> {};
class UnitExperienceBundleRewardView : public BundleRewardView<UnitExperienceRewardBundle> {};
class SpellCardNewLevelBundleRewardView : public BundleRewardView<SpellCardNewLevelRewardBundle> {};
class AvatarBundleRewardView : public BundleRewardView<AvatarRewardBundle> {};
class AvatarFrameBundleRewardView : public BundleRewardView<AvatarFrameRewardBundle> {};
class CardBackBundleRewardView : public BundleRewardView<CardBackRewardBundle> {};

// The views of the kind Deprecated, which no reward item carries, so that the safe window never picks them. Each shows
// the card that a card reward names, under the collection's title or else the name that was sent.
class CardFigureRewardView : public UnitAnimationRewardViewBase {
public:
    RewardType GetRewardType() const override { return RewardType::Deprecated; }
    void Prefetch(const IReward& reward) override;
    void Show(const IReward& reward, std::function<void()> closeCallback) override;

protected:
    // Empty when the collection lacks the card.
    virtual std::string TitleOf(const CardRewardBase& reward) const = 0;
    virtual void ShowDetails(const CardRewardBase&) {}

    Handle<Text> _title;
};

class HeroRewardView : public CardFigureRewardView {
    std::string TitleOf(const CardRewardBase& reward) const override;
};

class UnitRewardView : public CardFigureRewardView {
    std::string TitleOf(const CardRewardBase& reward) const override;
    void ShowDetails(const CardRewardBase& reward) override;

    Handle<ui::UnitStats> _unitStats;  // may be absent
};

// A unit's skin, or a hero's; a reward without a skin number shows the usual look.
class SkinRewardView : public CardFigureRewardView {
    std::string TitleOf(const CardRewardBase& reward) const override;
};

class SpellRewardView : public RewardViewBase {
public:
    RewardType GetRewardType() const override { return RewardType::Deprecated; }
    void Prefetch(const IReward&) override {}
    void Show(const IReward& reward, std::function<void()> closeCallback) override;
    void OnTakeButtonPressed();

private:
    Handle<ui::SpellCardView> _spellCardView;
    Handle<Text> _title;
};

class HeroNewLevelRewardViewItem : public Component {
public:
    void Init(const HeroNewLevelReward& reward);

private:
    Handle<ui::UnitAvatar> _avatar;
    Handle<Text> _level;
};

class UnitExperienceRewardViewItem : public Component {
public:
    void Init(const UnitExperienceReward& reward);

private:
    Handle<ui::UnitAvatar> _avatar;
    Handle<ui::LevelProgress> _level;
    Handle<Text> _experience, _unitName;
};

class SpellCardNewLevelRewardViewItem : public Component {
public:
    void Init(const SpellCardNewLevelReward& reward);

private:
    Handle<ui::SpellCardView> _spellCardView;
    Handle<Text> _cardLevel;
};

class AvatarRewardViewItem : public Component {
public:
    void Init(int avatarId);

private:
    Handle<ui::UserAvatar> _avatar;
};

class AvatarFrameRewardViewItem : public Component {
public:
    void Init(int avatarFrameId);

private:
    Handle<ui::UserAvatar> _userAvatar;
};

class CardBackRewardViewItem : public Component {
public:
    void Init(int cardBackId);

private:
    Handle<ui::SpellCardView> _spellCardView;
};

}  // namespace mg::game
