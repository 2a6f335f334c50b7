/*
 * Fills the reward windows for cards, skins, avatars and card backs, then sets them going. Views
 * of cards fetch details from the CardsManager collection, and where it lacks the card they hide
 * the widgets that depend on it and fall back on what the reward itself carries. Figure views
 * choose a figure by key and the views here that override Show pass the close callback to
 * ShowKeyed; plain and bundle views give it to KeepCallbackAndActivate and call StartTimeline
 * last. Plain views end through OnTakeButtonPressed, which signals the timeline's memory before
 * completing.
 */
#include "game/rewards/card_reward_views.hpp"

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/card_views/spell_content_info.hpp"
#include "game/card_views/unit_abilities_info.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/cards/cards.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/cards/card_helper.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/cards/unit_stats.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/widget_extensions.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::game {

// These lists name members literally, so a member renamed in the header must be renamed here too.
// OnTakeButtonPressed is listed for the plain and bundle views, which declare or inherit it, and
// not for the figure views.
MG_COMPONENT(NewHeroRewardView, UnitAnimationRewardViewBase, _themeSwitcher, _title, _abilityInfo, _abilityIcon);
MG_COMPONENT(NewUnitRewardView, UnitAnimationRewardViewBase, _title, _unitStats, _unitLevelProgress,
             _unitAbilitiesInfo);
// _rewardType stands among the widgets because one class serves both skin kinds, and GetRewardType
// answers with the value held by the instance.
MG_COMPONENT(NewSkinRewardView, UnitAnimationRewardViewBase, _title, _nick, _unitStats, _rewardType);
MG_COMPONENT(NewSpellRewardView, RewardViewBase, _spellContentInfo, _missingName, OnTakeButtonPressed);
MG_COMPONENT(NewGoldSpellCardRewardView, RewardViewBase, _spellCardView, OnTakeButtonPressed);
MG_COMPONENT(HeroNewLevelBundleRewardView, RewardViewBase, _rewardItemPrefab, _rewardItemsRoot, OnTakeButtonPressed);
MG_COMPONENT(UnitExperienceBundleRewardView, RewardViewBase, _rewardItemPrefab, _rewardItemsRoot, OnTakeButtonPressed);
MG_COMPONENT(SpellCardNewLevelBundleRewardView, RewardViewBase, _rewardItemPrefab, _rewardItemsRoot,
             OnTakeButtonPressed);
MG_COMPONENT(AvatarBundleRewardView, RewardViewBase, _rewardItemPrefab, _rewardItemsRoot, OnTakeButtonPressed);
MG_COMPONENT(AvatarFrameBundleRewardView, RewardViewBase, _rewardItemPrefab, _rewardItemsRoot, OnTakeButtonPressed);
MG_COMPONENT(CardBackBundleRewardView, RewardViewBase, _rewardItemPrefab, _rewardItemsRoot, OnTakeButtonPressed);
MG_COMPONENT(CardFigureRewardView, UnitAnimationRewardViewBase, _title);
MG_COMPONENT(HeroRewardView, CardFigureRewardView);
MG_COMPONENT(UnitRewardView, CardFigureRewardView, _unitStats);
MG_COMPONENT(SkinRewardView, CardFigureRewardView);
MG_COMPONENT(SpellRewardView, RewardViewBase, _spellCardView, _title, OnTakeButtonPressed);
MG_COMPONENT(HeroNewLevelRewardViewItem, Component, _avatar, _level);
MG_COMPONENT(UnitExperienceRewardViewItem, Component, _avatar, _level, _experience, _unitName);
MG_COMPONENT(SpellCardNewLevelRewardViewItem, Component, _spellCardView, _cardLevel);
MG_COMPONENT(AvatarRewardViewItem, Component, _avatar);
MG_COMPONENT(AvatarFrameRewardViewItem, Component, _userAvatar);
MG_COMPONENT(CardBackRewardViewItem, Component, _spellCardView);

namespace {

using protocol::cards::CardType;

// The collection is expected to hold every rewarded card; one that it lacks is shown by the name the server sent.
template <class Info>
std::shared_ptr<Info> Lookup(std::string_view cardName,
                             std::shared_ptr<Info> (game::CardsManager::*get)(std::string_view) const) {
    // No collection at all and a collection without the card end alike, in a null result and a
    // warning, so callers must test the pointer before using it. The member pointer passed as get
    // decides both which kind of card is searched and the type of Info.
    auto* collection = app::AllServices::Find<game::CardsManager>();
    auto info = collection ? (collection->*get)(cardName) : nullptr;
    if (!info) LogWarning("The rewarded card {} is not in the collection", cardName);
    return info;
}

// A null title means that the card was not found; an empty one is treated the same, so the label
// never ends up blank while the card has a name. The label itself may be absent.
void SetTitle(const Handle<Text>& label, const std::string* title, const std::string& cardName) {
    if (label) label->SetLiteral(title && !title->empty() ? *title : cardName);
}

}  // namespace

// Asks the collection directly instead of through Lookup, so a missing card logs nothing here;
// InitContent gives the warning. The sent name serves as the key both when the card is missing and
// when its heroCard yields an empty name.
std::string NewHeroRewardView::GetKey(const NewHeroReward& reward) {
    const auto info = app::AllServices::Find<game::CardsManager>()
                          ? game::CardsManager::Current().GetHeroCardInfo(reward.CardName)
                          : nullptr;
    const std::string name = info ? std::string(info->heroCard.OrDefault().name) : std::string();
    return name.empty() ? reward.CardName : name;
}

// The key, not the sent card name, selects the figure, the theme and the ability sprite, while the
// title and description come from the collection. All three key-driven parts therefore still work
// for a card that the collection lacks.
void NewHeroRewardView::InitContent(const NewHeroReward& reward, const std::string& key) {
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetHeroCardInfo);
    ShowFigure(key, 0);
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(key);
    SetTitle(_title, info ? &info->title : nullptr, reward.CardName);
    if (_abilityIcon)
        ui::ImageExtensions::SetSprite(*_abilityIcon, app::ResourceManager::Instance().GetHeroAbilitySprite(key));
    // An empty text is set for an unknown card, so that the label does not keep what it held
    // before.
    if (_abilityInfo) _abilityInfo->SetText(info ? ui::CardHelper::GetHeroCardDescription(*info) : "");
}

// Like the hero's key, this is found without a warning; the sent name is used when the collection
// has no such unit.
std::string NewUnitRewardView::GetKey(const NewUnitReward& reward) {
    const auto info = app::AllServices::Find<game::CardsManager>()
                          ? game::CardsManager::Current().GetUnitCardInfo(reward.CardName)
                          : nullptr;
    return info ? info->unitCard.OrDefault().name : reward.CardName;
}

// Stats and abilities need the card's data and are switched off without it. The level bar stays
// on, because the reward brings its own level.
void NewUnitRewardView::InitContent(const NewUnitReward& reward, const std::string& key) {
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetUnitCardInfo);
    ShowFigure(key, 0);
    SetTitle(_title, info ? &info->title : nullptr, reward.CardName);
    if (_unitStats) {
        _unitStats->Object().SetActive(info != nullptr);
        if (info) _unitStats->Init(info->unitCard.OrDefault());
    }
    if (_unitAbilitiesInfo) {
        _unitAbilitiesInfo->Object().SetActive(info != nullptr);
        if (info) _unitAbilitiesInfo->Init(*info);
    }
    if (_unitLevelProgress) {
        // The bar mixes two sources: level and points come from the reward, the two bounds from
        // the collection. Without the bounds no progress can be drawn, so just the level is set.
        if (info) {
            _unitLevelProgress->SetProgress(reward.Level, reward.ExperiencePoints, info->levelUpPoints,
                                            info->currLevelPoints);
        } else {
            _unitLevelProgress->SetLevel(reward.Level);
        }
    }
}

// The empty callback means that no label is touched when the answer arrives. As in the other casts
// to a reference here, a reward of the wrong class throws std::bad_cast.
void NewSkinRewardView::Prefetch(const IReward& item) {
    const auto& reward = dynamic_cast<const SkinCardReward&>(item);
    PrefetchKey(reward.CardName);
    RequestSkins(reward, {});
}

void NewSkinRewardView::Show(const IReward& item, std::function<void()> closeCallback) {
    const auto& reward = dynamic_cast<const SkinCardReward&>(item);
    const bool hero = reward.Type() == RewardType::HeroSkin;
    ShowFigure(reward.CardName, reward.SkinNumber);
    if (_title) {
        _title->SetText(
            app::L10n(hero ? "safe_window_skin_reward_view_title_hero" : "safe_window_skin_reward_view_title_unit"));
    }
    if (_unitStats) {
        // A hero has no unit stats, so the lookup is skipped for one: info stays null, the panel
        // is hidden and no warning about a missing unit is logged.
        const auto info = hero ? nullptr : Lookup(reward.CardName, &game::CardsManager::GetUnitCardInfo);
        _unitStats->Object().SetActive(info != nullptr);
        if (info) _unitStats->Init(info->unitCard.OrDefault());
    }
    // The card's name holds the place until the skin's title arrives, and remains if there is no
    // service or no matching skin. It has to be set before the request, or a callback that ran at
    // once would have its title overwritten.
    if (_nick) _nick->SetLiteral(reward.CardName);
    // The callback holds its own copy of the label's handle and not the view, so it never reaches
    // through a view that is gone.
    RequestSkins(reward, [nick = _nick](const std::string& title) {
        if (nick) nick->SetLiteral(title);
    });
    ShowKeyed(std::move(closeCallback));
}

void NewSkinRewardView::RequestSkins(const SkinCardReward& reward, std::function<void(const std::string&)> onTitle) {
    // The service hangs on the current AppService, so both may be missing; then a warning is
    // logged and onTitle is never called.
    auto* service =
        net::AppService::FindCurrent() ? net::AppService::Current().Find<game::GameCardService>() : nullptr;
    if (!service) return LogWarning("No cards service to name the skin {} of {}", reward.SkinNumber, reward.CardName);
    const auto type = reward.Type() == RewardType::HeroSkin ? CardType::HERO : CardType::UNIT;
    // Number and name are copied for the callback, since the reward is held by reference and may
    // not live until the answer.
    const int skinNumber = reward.SkinNumber;
    // The answer may come after the window has gone; the label's handle then reads as empty.
    service->CardSkinRequest(reward.CardName, type,
                             [onTitle = std::move(onTitle), skinNumber,
                              name = reward.CardName](const protocol::cards::CardSkinsResponse& response) {
                                 // The skin is matched by its number and not by its place in the
                                 // list: with skins numbered 0, 2 and 5, number 2 finds the second
                                 // entry.
                                 const auto skin = std::ranges::find(response.skins, skinNumber,
                                                                     &protocol::cards::CardSkinInfo::skinNumber);
                                 if (skin == response.skins.end()) {
                                     return LogWarning("The skins of {} have no number {}", name, skinNumber);
                                 }
                                 if (onTitle) onTitle(skin->title);
                             });
}

// The event goes to the timeline's memory first, while the view has not yet been completed; a view
// without a memory is simply completed. The button thus ends the view without waiting for the
// timeline to run out.
template <class T>
void TakenRewardView<T>::OnTakeButtonPressed() {
    if (auto* memory = this->Memory()) memory->TriggerEvent("OnTakeButtonPressed");
    this->OnTimelineComplete();
}

void NewSpellRewardView::Prefetch(const NewSpellCardReward& reward) {
    Lookup(reward.CardName, &game::CardsManager::GetSpellCardInfo);
}

// Shows either the card's content or, for a card that the collection lacks, the sent name; the two
// widgets are switched in opposite ways.
void NewSpellRewardView::Show(const NewSpellCardReward& reward, std::function<void()> closeCallback) {
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetSpellCardInfo);
    if (_spellContentInfo) {
        _spellContentInfo->Object().SetActive(info != nullptr);
        if (info) _spellContentInfo->Init(info, false);
    }
    if (_missingName) {
        _missingName->Object().SetActive(!info);
        _missingName->SetLiteral(reward.CardName);
    }
    KeepCallbackAndActivate(std::move(closeCallback));
    StartTimeline();
}

// For an unknown card the card widget is hidden, yet the timeline still starts, so the window can
// be taken and closed as usual.
void NewGoldSpellCardRewardView::Show(const GoldSpellCardReward& reward, std::function<void()> closeCallback) {
    KeepCallbackAndActivate(std::move(closeCallback));
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetSpellCardInfo);
    if (_spellCardView) {
        _spellCardView->Object().SetActive(info != nullptr);
        if (info) _spellCardView->Init(*info, &info->spellCard.OrDefault(), true);
    }
    StartTimeline();
}

void CardFigureRewardView::Prefetch(const IReward& reward) {
    PrefetchKey(dynamic_cast<const CardRewardBase&>(reward).CardName);
}

void CardFigureRewardView::Show(const IReward& item, std::function<void()> closeCallback) {
    const auto& reward = dynamic_cast<const CardRewardBase&>(item);
    // The pointer form of the cast gives null for a reward that is no skin, which then shows
    // figure 0 instead of throwing.
    const auto* skin = dynamic_cast<const SkinCardReward*>(&reward);
    ShowFigure(reward.CardName, skin ? skin->SkinNumber : 0);
    // TitleOf may return an empty string, which SetTitle turns into the card's name. The title
    // needs a variable of its own because SetTitle takes its address.
    const std::string title = TitleOf(reward);
    SetTitle(_title, &title, reward.CardName);
    ShowDetails(reward);
    ShowKeyed(std::move(closeCallback));
}

std::string HeroRewardView::TitleOf(const CardRewardBase& reward) const {
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetHeroCardInfo);
    return info ? info->title : "";
}

std::string UnitRewardView::TitleOf(const CardRewardBase& reward) const {
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetUnitCardInfo);
    return info ? info->title : "";
}

// The hook that CardFigureRewardView::Show calls after the title and before ShowKeyed. The card is
// looked up again here, so a missing one is warned about twice when the stats panel exists.
void UnitRewardView::ShowDetails(const CardRewardBase& reward) {
    if (!_unitStats) return;
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetUnitCardInfo);
    _unitStats->Object().SetActive(info != nullptr);
    if (info) _unitStats->Init(info->unitCard.OrDefault());
}

// Lookup does not fit here, as the skin getters also need a number; a missing skin is therefore
// not logged. Every failure gives an empty title, and the caller then shows the card's name.
std::string SkinRewardView::TitleOf(const CardRewardBase& reward) const {
    auto* collection = app::AllServices::Find<game::CardsManager>();
    const auto* skin = dynamic_cast<const SkinCardReward*>(&reward);
    if (!collection || !skin) return "";
    const auto info = reward.Type() == RewardType::HeroSkin
                          ? collection->GetHeroCardSkinInfo(reward.CardName, skin->SkinNumber)
                          : collection->GetUnitCardSkinInfo(reward.CardName, skin->SkinNumber);
    return info ? info->title : "";
}

void SpellRewardView::Show(const IReward& item, std::function<void()> closeCallback) {
    const auto& reward = dynamic_cast<const CardRewardBase&>(item);
    KeepCallbackAndActivate(std::move(closeCallback));
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetSpellCardInfo);
    if (_spellCardView) {
        _spellCardView->Object().SetActive(info != nullptr);
        if (info) _spellCardView->Init(*info, info->spellCard.OrDefault());
    }
    SetTitle(_title, info ? &info->title : nullptr, reward.CardName);
    StartTimeline();
}

// Repeats the steps of TakenRewardView, which this view cannot inherit because it derives straight
// from RewardViewBase.
void SpellRewardView::OnTakeButtonPressed() {
    if (auto* memory = Memory()) memory->TriggerEvent("OnTakeButtonPressed");
    OnTimelineComplete();
}

namespace {

// Maps a bundle type to the class of its panels at compile time. The general template has no body,
// so a bundle without an entry below fails to compile instead of showing nothing.
template <class Bundle>
struct ItemOf;
template <>
struct ItemOf<HeroNewLevelRewardBundle> : std::type_identity<HeroNewLevelRewardViewItem> {};
template <>
struct ItemOf<UnitExperienceRewardBundle> : std::type_identity<UnitExperienceRewardViewItem> {};
template <>
struct ItemOf<SpellCardNewLevelRewardBundle> : std::type_identity<SpellCardNewLevelRewardViewItem> {};
template <>
struct ItemOf<AvatarRewardBundle> : std::type_identity<AvatarRewardViewItem> {};
template <>
struct ItemOf<AvatarFrameRewardBundle> : std::type_identity<AvatarFrameRewardViewItem> {};
template <>
struct ItemOf<CardBackRewardBundle> : std::type_identity<CardBackRewardViewItem> {};

}  // namespace

// Builds one panel for each entry, in the order of the entries, so three entries give three
// panels. An empty bundle leaves the row empty and still runs the timeline. The root is required,
// unlike most widgets here, and its absence throws.
template <class Bundle>
void BundleRewardView<Bundle>::Show(const Bundle& bundle, std::function<void()> closeCallback) {
    this->KeepCallbackAndActivate(std::move(closeCallback));
    if (!_rewardItemsRoot) throw std::logic_error("A bundle view needs a place for its items");
    for (auto* child : _rewardItemsRoot->Children()) child->DestroyNow();
    for (const auto& entry : bundle.Entries) {
        // Init differs by panel: the card panels take a whole reward, the avatar, frame and card
        // back panels just an id.
        _rewardItemPrefab.Instantiate<typename ItemOf<Bundle>::type>(_rewardItemsRoot.Get()).Init(entry);
    }
    this->StartTimeline();
}

// The body of Show is in this .cpp, so other units can link to it only through these
// instantiations. A new bundle type needs a line here as well as its ItemOf entry.
template class BundleRewardView<HeroNewLevelRewardBundle>;
template class BundleRewardView<UnitExperienceRewardBundle>;
template class BundleRewardView<SpellCardNewLevelRewardBundle>;
template class BundleRewardView<AvatarRewardBundle>;
template class BundleRewardView<AvatarFrameRewardBundle>;
template class BundleRewardView<CardBackRewardBundle>;

// The level comes from the reward, but the avatar wears the skin that the collection has for the
// hero, or skin 0 when it has no such hero.
void HeroNewLevelRewardViewItem::Init(const HeroNewLevelReward& reward) {
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetHeroCardInfo);
    if (_avatar) _avatar->Init(reward.CardName, info ? info->skinNumber : 0);
    if (_level) _level->SetText(app::L10n("safe_window_hero_new_level_reward_view_level", reward.Level));
}

void UnitExperienceRewardViewItem::Init(const UnitExperienceReward& reward) {
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetUnitCardInfo);
    if (_avatar) _avatar->Init(reward.CardName, info ? info->skinNumber : 0);
    if (_level) {
        _level->SetActive(info != nullptr);
        // All four values come from the collection, unlike in NewUnitRewardView; the reward's own
        // Experience goes into the separate label below.
        if (info) _level->SetProgress(info->level, info->points, info->levelUpPoints, info->currLevelPoints);
    }
    if (_experience)
        _experience->SetText(app::L10n("safe_window_unit_experience_reward_view_experience", reward.Experience));
    SetTitle(_unitName, info ? &info->title : nullptr, reward.CardName);
}

void SpellCardNewLevelRewardViewItem::Init(const SpellCardNewLevelReward& reward) {
    const auto info = Lookup(reward.CardName, &game::CardsManager::GetSpellCardInfo);
    if (_spellCardView) {
        _spellCardView->Object().SetActive(info != nullptr);
        if (info) {
            // The player's own card back is put on the view before Init, so that it is already in
            // place when the card is set up.
            _spellCardView->cardBackId = account::UserProfile::Instance().CardBackId.Value();
            _spellCardView->Init(*info, info->spellCard.OrDefault());
        }
    }
    // The level is part of the reward, so it is shown even when the card widget is hidden.
    if (_cardLevel) _cardLevel->SetText(app::L10n("safe_window_spell_card_new_level_reward_view_level", reward.Level));
}

// The new avatar is shown inside the frame that the player's profile holds at this moment.
void AvatarRewardViewItem::Init(int avatarId) {
    if (_avatar) _avatar->Init(avatarId, account::UserProfile::Instance().AvatarFrameId.Value());
}

// The reward names a frame and no avatar, so 0 is passed as the avatar id.
void AvatarFrameRewardViewItem::Init(int avatarFrameId) {
    if (_userAvatar) _userAvatar->Init(0, avatarFrameId);
}

// A card back belongs to no particular card, so nothing is looked up in the collection.
void CardBackRewardViewItem::Init(int cardBackId) {
    if (_spellCardView) _spellCardView->InitCardBackOnly(cardBackId);
}

}  // namespace mg::game
