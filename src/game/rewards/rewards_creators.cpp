/*
 * Translates server messages that carry awards into lists of rewards to show, with one overload
 * for each kind of message. An overload mainly decides which field goes to which Add method of the
 * builder. Absent awards are passed on as they are, as zeros or empty names, because the builder
 * leaves those out; a message without awards gives an empty list. Build sorts by kind, so the
 * order of the calls matters only among rewards of the same kind.
 */
#include "game/rewards/rewards_creators.hpp"

#include <stdexcept>

#include "account/profile/money_service.hpp"
#include "app/localization/l10n.hpp"
#include "engine/reflection/enum_names.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "protocol/account/action.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/modes/arena.hpp"
#include "protocol/modes/challenge.hpp"
#include "protocol/modes/quest.hpp"

namespace mg::game::RewardsCreators {
namespace {

using protocol::cards::CardType;

// A safe, whether it comes from the store or for missions.
RewardList SafeContents(const auto& safe) {
    // Works for any message with these field names, which is why the store's safes and the mission
    // notification can share it. cardExperience goes to each of the named cards in full, while the
    // new card has an amount of its own.
    return RewardsBuilder()
        .AddAccountReward({.silver = safe.silverBonus, .gem = safe.gemBonus})
        .AddUnitCardsExperience(safe.cardNames, safe.cardExperience)
        .AddNewUnitCardWithExperience(safe.newCardName, safe.newCardExp)
        .Build();
}

// What a login award and a level of the battle pass have in common.
RewardsBuilder& AddExperienceAndSkins(RewardsBuilder& builder, const auto& award) {
    // One skinNumber serves the hero and the unit; whichever name is empty is left out. The
    // builder is returned so that the caller can go on with the chain.
    return builder.AddUnitCardsExperience(award.cardNames, award.cardExperience)
        .AddSkin(CardType::HERO, award.skinHeroName, award.skinNumber)
        .AddSkin(CardType::UNIT, award.skinUnitName, award.skinNumber)
        .AddGoldSpellCard(award.skinSpellName);
}

}  // namespace

// Silver from the tutorial is not marked as one that can be doubled, unlike that of an ordinary
// battle below.
RewardList CreateRewardsList(const protocol::adventure::TutorialResultNotify& result) {
    return RewardsBuilder()
        .AddAccountReward(
            {.gold = result.goldAward, .silver = result.silverAward, .experience = result.accountExperience})
        .AddBattleResultCards(result.cards)
        .Build();
}

RewardList CreateRewardsList(const protocol::adventure::BattleResultNotify& result) {
    return RewardsBuilder()
        .AddAccountReward({.gold = result.goldAward,
                           .silver = result.silverAward,
                           .experience = result.accountExperience,
                           .bpWinPoints = result.battlePassWinPoints,
                           .canDoubleSilver = true})
        .AddBattleResultCards(result.cards)
        .Build();
}

// Only silver and experience come with the cards here, and the silver can't be doubled.
RewardList CreateRewardsList(const protocol::adventure::StartAutoBattleResponse& response) {
    return RewardsBuilder()
        .AddAccountReward({.silver = response.silverAward, .experience = response.accountExperience})
        .AddBattleResultCards(response.cards)
        .Build();
}

RewardList CreateRewardsList(const protocol::arena::GameArenaResultNotify& result) {
    RewardsBuilder builder;
    // The league award gets an account reward of its own, with its own title. It is added first,
    // and the stable sort keeps it ahead of the reward for the win, since both are of the kind
    // Account. Only the silver of the win can be doubled.
    if (const auto& league = result.leagueAward) {
        builder.AddAccountReward({.gold = league->leagueGoldAward,
                                  .silver = league->leagueSilverAward,
                                  .title = app::L10n("account_reward_view_title_arena_new_league_received")});
    }
    return builder
        .AddAccountReward({.silver = result.winBattleSilverAward,
                           .bpWinPoints = result.battlePassWinPoints,
                           .title = app::L10n("account_reward_view_title_arena_win"),
                           .canDoubleSilver = true})
        .Build();
}

RewardList CreateRewardsList(const protocol::arena::UserBattlePassAward& award) {
    // One award is treated as a list of one, so both overloads give the same result for it.
    return CreateRewardsList(std::span(&award, 1));
}

// Sums the money of all the awards into one account reward, so 100 and 50 gold are shown once as
// 150. Ids are gathered in the same way and become one bundle of each sort, while cards and skins
// go to the builder award by award.
RewardList CreateRewardsList(std::span<const protocol::arena::UserBattlePassAward> awards) {
    RewardsBuilder builder;
    AccountAmounts money;
    std::vector<int> avatars, frames, cardBacks;
    for (const auto& award : awards) {
        money.gold += award.gold;
        money.silver += award.silver;
        money.gem += award.gems;
        // newCardExp is read as a level for a spell and as experience for a unit. Other card types
        // add no new card.
        if (award.newCardType == UserBattlePassAwardNewCardTypeSpell) {
            builder.AddNewSpellCardWithLevel(award.newCardName, award.newCardExp);
        } else if (award.newCardType == UserBattlePassAwardNewCardTypeUnit) {
            builder.AddNewUnitCardWithExperience(award.newCardName, award.newCardExp);
        }
        AddExperienceAndSkins(builder, award);
        // Pushed even when the award has none: the builder drops ids of 0 or less.
        avatars.push_back(award.avatarId);
        frames.push_back(award.avatarFrameId);
        cardBacks.push_back(award.cardBackId);
    }
    // Added after the loop, when the sums are complete; sorting still puts the account reward
    // first.
    return builder.AddAccountReward(money).AddAvatars(avatars).AddAvatarFrames(frames).AddCardBacks(cardBacks).Build();
}

RewardList CreateRewardsList(const protocol::quest::PickUpQuestAwardResponse& response) {
    RewardsBuilder builder;
    builder
        .AddAccountReward({.gold = response.goldAward,
                           .silver = response.silverAward,
                           .experience = response.accExpAward,
                           .bpWinPoints = response.battlePassPoints})
        .AddAvatars(response.avatarIds)
        .AddAvatarFrames(response.avatarFrameIds)
        .AddCardBacks(response.cardBackIds);
    // levelOrExp is a level for heroes and spells and an amount of experience for units. A card
    // that is listed twice ends up once in its bundle, with the higher level or the summed
    // experience.
    for (const auto& card : response.heroCards) builder.AddHeroCardLevel(card.name, card.levelOrExp);
    for (const auto& skin : response.heroSkins) builder.AddSkin(CardType::HERO, skin.name, skin.skinNumber);
    for (const auto& card : response.unitCards) builder.AddUnitCardExperience(card.name, card.levelOrExp);
    for (const auto& skin : response.unitSkins) builder.AddSkin(CardType::UNIT, skin.name, skin.skinNumber);
    for (const auto& card : response.spellCards) builder.AddSpellCardLevel(card.name, card.levelOrExp);
    return builder.Build();
}

RewardList CreateRewardsList(const protocol::quest::MissionsCompletedNotification& notification) {
    return SafeContents(notification);
}

RewardList CreateRewardsList(const protocol::challenge::ChallengeBattleResultNotify& result) {
    RewardsBuilder builder;
    builder.AddAccountReward({.gold = result.goldAward,
                              .silver = result.silverAward,
                              .gem = result.gemAward,
                              .canDoubleSilver = true,
                              .challengeCoins = result.coinsAward});
    // Units may repeat: Build sums what they have by name.
    for (const auto& unit : result.unitsExp) builder.AddUnitCardExperience(unit.name, unit.exp);
    return builder.Build();
}

RewardList CreateRewardsList(const protocol::shop::SafeInfo& safe) {
    return SafeContents(safe);
}

RewardList CreateRewardsList(const protocol::shop::BuySafeResponse& response) {
    // Going through OrDefault spares a separate test here for a response without a safe.
    return SafeContents(response.openedSafe.OrDefault());
}

RewardList CreateRewardsList(const protocol::shop::OpenAdvertisimentSafeResponse& response) {
    return SafeContents(response.openedSafe.OrDefault());
}

RewardList CreateRewardsList(const protocol::shop::CollectibleStoreItemInfo& item) {
    RewardsBuilder builder;
    // value is the skin number for hero and unit skins and the id for avatars, frames and card
    // backs; a spell skin needs only the name. An empty name or an id of 0 gives an empty list,
    // not an error.
    switch (item.type) {
        using enum protocol::shop::CollectibleStoreItemType;
    case HERO_SKIN: return builder.AddSkin(CardType::HERO, item.name, item.value).Build();
    case UNIT_SKIN: return builder.AddSkin(CardType::UNIT, item.name, item.value).Build();
    case SPELL_SKIN: return builder.AddGoldSpellCard(item.name).Build();
    case AVATAR: return builder.AddAvatars({item.value}).Build();
    case AVATAR_FRAME: return builder.AddAvatarFrames({item.value}).Build();
    case CARD_BACK: return builder.AddCardBacks({item.value}).Build();
    }
    // Reached only by a type that none of the cases names, since each of them returns.
    throw std::out_of_range(fmt::format("No collectible has the type {}", item.type));
}

RewardList CreateRewardsList(const protocol::action::UserLoginAwardPickupResponse& response) {
    const auto& award = response.award.OrDefault();
    RewardsBuilder builder;
    // The braces around the ids below make lists of one id each, not lists of that length, and an
    // id of 0 then adds nothing.
    return AddExperienceAndSkins(builder, award)
        .AddAccountReward({.gold = award.gold, .silver = award.silver, .gem = award.gem})
        .AddNewUnitCardWithExperience(award.newCardName, award.newCardExp)
        .AddAvatars({award.avatarId})
        .AddAvatarFrames({award.avatarFrameId})
        .AddCardBacks({award.cardBackId})
        .Build();
}

// Changes the caller's message: ampType loses its suffix for good. Calling again with the same
// object gives the same result, as there is nothing left to cut.
RewardList CreateRewardsList(protocol::action::ReturnUserBonusInfoResponse& bonus,
                             std::span<const protocol::shop::AmplificationInfo> amplifications) {
    constexpr std::string_view kSuffix = "_AMP";
    // Cuts out the suffix wherever it is found, so "X_AMP" becomes "X". The search goes on from
    // the place of the cut, because the text after it has moved there.
    for (std::size_t at = 0; (at = bonus.ampType.find(kSuffix, at)) != std::string::npos;) {
        bonus.ampType.erase(at, kSuffix.size());
    }
    const auto type = FindEnum<protocol::shop::AmplificationType>(bonus.ampType);
    const auto info = std::ranges::find_if(amplifications, [&](const auto& offered) { return offered.type == type; });
    // If the list offers no amplification of this type, there is nothing to show, and the result
    // is empty. Past this line info points to a real entry, so the address passed on is not null.
    if (info == amplifications.end()) return {};
    return RewardsBuilder()
        .AddAmplification(&*info, AmplificationReward::AmplificationSource::ReturnUserBonus, bonus.ampDuration)
        .Build();
}

RewardList CreateRewardsList(const protocol::action::BeginnerSetOfferResult& offer) {
    return RewardsBuilder()
        .AddAccountReward({.gold = offer.goldAward})
        .AddSkin(CardType::HERO, offer.skinHeroName, offer.skinNumber)
        .AddGoldSpellCard(offer.skinSpellName)
        .AddNewUnitCardWithExperience(offer.newUnitName, offer.newUnitExp)
        .Build();
}

RewardList CreateRewardsList(const protocol::action::ReturnNoviceUserAwardTakeResponse& response) {
    // The message brings the level itself, so the collection is not asked.
    return RewardsBuilder().AddNewUnitCard(response.unitName, response.unitLevel, response.unitPoints).Build();
}

// The unit is not treated as new here: it gets experience only, without a level.
RewardList CreateRewardsList(const protocol::action::AdvProgressOfferResult& offer) {
    return RewardsBuilder()
        .AddAccountReward({.gold = offer.goldAward, .silver = offer.silverAward})
        .AddUnitCardExperience(offer.unitName, offer.unitExp)
        .AddCardBacks(offer.cardBackNumbers)
        .Build();
}

RewardList CreateRewardsList(const protocol::action::CollectAdsViewingAwardResponse& response) {
    using enum protocol::money::MoneyType;
    const auto currency = account::MoneyService::GetMoneyType(response.moneyName);
    // Gives the award to the one currency that matches and 0 to the others: 50 of silver becomes
    // gold 0, silver 50, gem 0. With a currency other than these three all amounts are 0, and the
    // list comes out empty.
    const auto in = [&](auto type) { return currency == type ? response.award : 0; };
    return RewardsBuilder().AddAccountReward({.gold = in(GOLD), .silver = in(SILVER), .gem = in(GEM)}).Build();
}

}  // namespace mg::game::RewardsCreators
