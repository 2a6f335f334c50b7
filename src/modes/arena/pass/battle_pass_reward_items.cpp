/*
 * Turns an award, given as a type and a string value, into a picture and a description. A set
 * picks the first of its items that takes the type, hides the rest and calls the chosen item's
 * Init. Each override runs the base Init first, which stores the value, builds a first description
 * and shows the item, and then fills its own picture. Units, skins and spell cards build the
 * description again once a title is known, and the event raised there carries the new text to the
 * set's label.
 */
#include "modes/arena/pass/battle_pass_reward_items.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/text/grouped_number.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/cards/shop.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/cards/spell_card_view.hpp"

namespace mg::modes {

// These lists name the fields that no code in this file assigns, _types among them, on which Takes
// depends. Working state such as _shown, _listening and _request is left out.
MG_COMPONENT(BattlePassRewardItem, Component, _types);
MG_COMPONENT(BattlePassRewardSet, Component, _items, _description);
MG_COMPONENT(UnitExperienceRewardItem, BattlePassRewardItem);
MG_COMPONENT(CoinsRewardItem, BattlePassRewardItem, _gold, _silver, _gem, _amount);
MG_COMPONENT(SafeRewardItem, BattlePassRewardItem, _safeImage);
MG_COMPONENT(FreeSafeRewardItem, BattlePassRewardItem, _safeImage);
MG_COMPONENT(AvatarRewardItem, BattlePassRewardItem, _avatar);
MG_COMPONENT(AvatarFrameRewardItem, BattlePassRewardItem, _avatar);
MG_COMPONENT(CardBackReward, BattlePassRewardItem, _cardBack);
MG_COMPONENT(GoldSpellCardRewardItem, BattlePassRewardItem, _spellCardView);
MG_COMPONENT(UnitRewardItem, BattlePassRewardItem, _randomUnit, _unitAvatar);
MG_COMPONENT(SkinRewardItem, BattlePassRewardItem, _randomSkin, _unitAvatar);

namespace {

using protocol::cards::CardType;

void Show(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::optional<int> ReadId(const std::string& value) {
    return core::TryParseInt(value);
}

// Keeps empty parts and returns at least one: "knight;2" gives "knight" and "2", "knight;" gives
// "knight" and an empty part, and an empty text gives one empty part.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// The postfix picks a variant of the same text, so a random unit skin ends in "unit_skin_random".
std::string BattlePassRewardItem::DescriptionKey(BattlePassAwardType type, std::string_view postfix) {
    return "battle_pass_award_type_description_" + core::ToLower(EnumName(type)) + std::string(postfix);
}

// The value and the type are stored before BuildDescription, which reads both from the fields. An
// override that fails later therefore still leaves the item shown and described by its raw value.
void BattlePassRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    _awardValue = awardValue;
    _awardType = type;
    BuildDescription(awardValue, "");
    SetActive(true);
}

// May be called again at any time after Init to swap the name in the text. The amount comes from
// the stored value and not from awardName, so a new title leaves it as it was.
void BattlePassRewardItem::BuildDescription(const std::string& awardName, std::string_view l10Postfix) {
    // An amount reads as the store writes one: 1 500.
    _description = app::L10n(DescriptionKey(_awardType, l10Postfix), awardName, GroupedNumber(_awardValue));
    OnDescriptionChanged.Raise(_description);
}

void BattlePassRewardItem::SetActive(bool active) {
    Object().SetActive(active);
}

bool BattlePassRewardItem::Takes(BattlePassAwardType type) const {
    return std::ranges::find(_types, type) != _types.end();
}

BattlePassRewardItem* BattlePassRewardSet::Init(const UserBattlePassAwardInfo& award) {
    BattlePassRewardItem* chosen = nullptr;
    // The loop goes on after a match, so that items left from an earlier award are hidden, as is a
    // second item that takes the same type.
    for (const auto& item : _items) {
        if (!item) continue;
        if (!chosen && item->Takes(award.awardType)) {
            chosen = item.Get();
        } else {
            item->SetActive(false);
        }
    }
    if (!chosen) {
        LogWarning("No battle pass item shows the award type {}", int(award.awardType));
        if (_description) _description->SetText("");
        return nullptr;
    }
    // Subscribes once for the life of the set, since Init runs again for each new award and would
    // otherwise add a listener to every item each time. A set without a label needs no listeners.
    if (_description && !std::exchange(_listening, true)) {
        // A skin's title comes later, and shows only if its item is still the one shown.
        for (const auto& item : _items) {
            if (!item) continue;
            item->OnDescriptionChanged.Subscribe(this, [this, shown = item.Get()](const std::string& description) {
                if (_description && _shown.Get() == shown) _description->SetText(description);
            });
        }
    }
    // Set before the item's Init, which raises OnDescriptionChanged while it runs; the listener
    // compares against _shown and would drop that text if it still named the previous item.
    _shown = chosen;
    chosen->Init(award.awardValue, award.awardType);
    if (_description) _description->SetText(chosen->Description());
    return chosen;
}

void BattlePassRewardSet::DeactivateAll() {
    for (const auto& item : _items)
        if (item) item->SetActive(false);
    // With no item marked as shown, a skin title that arrives after this finds no match in the
    // listener and leaves the label empty.
    _shown = {};
    if (_description) _description->SetText("");
}

void CoinsRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    Show(_gold, type == BattlePassAwardType::GOLD);
    Show(_silver, type == BattlePassAwardType::SILVER);
    Show(_gem, type == BattlePassAwardType::GEM);
    // A value that is not a number counts as 0. The label takes plain digits, so "1500" reads 1500
    // here while the description groups it.
    _coins = core::TryParseInt(awardValue).value_or(0);
    if (_amount) _amount->SetLiteral(std::to_string(_coins));
}

void SafeRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    // The value must be the name of a SafeType enumerator; an unknown name falls back to the
    // enum's zero value instead of leaving the old sprite.
    const auto safe = FindEnum<protocol::shop::SafeType>(awardValue).value_or(protocol::shop::SafeType{});
    if (_safeImage) _safeImage->sprite = app::ResourceManager::Instance().GetSafeSprite(safe);
}

void FreeSafeRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    // The name goes to the resource manager as it came, with no enum in between, so names outside
    // SafeType reach it too.
    if (_safeImage) _safeImage->sprite = app::ResourceManager::Instance().GetSafeSprite(awardValue);
}

void AvatarRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    const auto id = ReadId(awardValue);
    // By now the base has shown and described the item, so a bad id leaves the avatar as it was
    // and costs just the picture. The frame and card back items do the same.
    if (!id) return LogError("Problem with parsing avatar ID from: {}", awardValue);
    // The new avatar is previewed inside the frame that the player wears now.
    if (_avatar) _avatar->Init(*id, account::UserProfile::Instance().AvatarFrameId.Value());
}

void AvatarFrameRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    const auto id = ReadId(awardValue);
    if (!id) return LogError("Problem with parsing avatar frame ID from: {}", awardValue);
    // The mirror of the avatar item: the award is the frame, so the avatar id is fixed at 0.
    if (_avatar) _avatar->Init(0, *id);
}

void CardBackReward::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    const auto id = ReadId(awardValue);
    if (!id) return LogError("Problem with parsing card back ID from: {}", awardValue);
    if (_cardBack) _cardBack->Init(*id);
}

void GoldSpellCardRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    auto* collection = app::AllServices::Find<game::CardsManager>();
    const auto info = collection ? collection->GetSpellCardInfo(awardValue) : nullptr;
    // A card that the collection lacks keeps its name in the description and shows no face.
    if (!info) return LogWarning("The battle pass's spell card {} is not in the collection", awardValue);
    if (_spellCardView) _spellCardView->Init(*info, nullptr, true);
    // Named as its card is, as a unit is, and not by the name that the server knows it by.
    BuildDescription(info->title, "");
}

void UnitRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    // An empty value stands for a random unit. The placeholder and the avatar are switched both
    // ways, because the same item is reused for other awards.
    const bool random = awardValue.empty();
    Show(_randomUnit, random);
    if (_unitAvatar) _unitAvatar->SetActive(!random);
    if (random) return;
    // Drawn from the name alone, before the collection is asked, so a unit that the collection
    // lacks still gets its avatar and keeps its raw name in the description.
    if (_unitAvatar) _unitAvatar->Init(awardValue, 0);
    auto* collection = app::AllServices::Find<game::CardsManager>();
    const auto info = collection ? collection->GetUnitCardInfo(awardValue) : nullptr;
    if (!info) return LogWarning("The battle pass's unit {} is not in the collection", awardValue);
    BuildDescription(info->title, "");
}

void SkinRewardItem::Init(const std::string& awardValue, BattlePassAwardType type) {
    BattlePassRewardItem::Init(awardValue, type);
    // Counted before the random case returns, so that switching to a random skin also outdates a
    // title still awaited for the previous one.
    const int request = ++_request;
    if (awardValue.empty()) {
        Show(_randomSkin, true);
        if (_unitAvatar) _unitAvatar->SetActive(false);
        BuildDescription("", "_random");
        return;
    }
    const auto parts = SplitAt(awardValue, ';');
    // Logged but not fatal: "knight" alone goes on as skin 0 of knight, and "knight;2" as skin 2.
    // A second part that is not a number also gives 0.
    if (parts.size() != 2) LogError("Problem with parsing unit or hero name and skin id from: {}", awardValue);
    const std::string cardName = parts.empty() ? awardValue : parts[0];
    const int skinNumber = parts.size() > 1 ? core::TryParseInt(parts[1]).value_or(0) : 0;
    Show(_randomSkin, false);
    if (_unitAvatar) {
        _unitAvatar->SetActive(true);
        _unitAvatar->Init(cardName, skinNumber);
    }
    LogInfo("unit {} skin {}", cardName, skinNumber);
    auto* hub = net::AppService::FindCurrent();
    auto* service = hub ? hub->Find<game::GameCardService>() : nullptr;
    if (!service) return LogWarning("No cards service to name the skin {} of {}", skinNumber, cardName);
    // The type decides whose skins are asked for; anything but HERO_SKIN is looked up as a unit.
    const auto cardType = type == BattlePassAwardType::HERO_SKIN ? CardType::HERO : CardType::UNIT;
    service->CardSkinRequest(
        cardName, cardType,
        Bound(this, [this, request, skinNumber](const protocol::cards::CardSkinsResponse& response) {
            // If Init ran for skin A as request 1 and then for skin B as request 2, A's late
            // answer finds _request at 2 and is dropped, so it cannot rename B.
            if (request != _request) return;
            const auto skin =
                std::ranges::find(response.skins, skinNumber, &protocol::cards::CardSkinInfo::skinNumber);
            // Replaces the description built from the raw value and raises the event that updates
            // the set's label. A skin missing from the answer leaves the earlier text.
            if (skin != response.skins.end()) BuildDescription(skin->title, "");
        }));
}

}  // namespace mg::modes
