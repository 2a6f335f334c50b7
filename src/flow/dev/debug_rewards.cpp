/*
 * Assembles a made-up set of rewards from the component's fields and opens the safe window with
 * it. ShowRewards passes one builder through the account reward, amplifications, artifacts, cards,
 * avatars and card backs, then hands over what was built. Account rewards also change the local
 * profile, and that has to happen first, because the experience shown is read back from it. The
 * changes stay, so each further call adds the same amounts again.
 */
#include "flow/dev/debug_rewards.hpp"

#include <array>

#include "account/profile/user_profile.hpp"
#include "engine/reflection/describe.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/quest.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {

MG_RECORD(DebugRewards::CardRec, name, Enabled, _cardType, _cardName, value, isSkin, isNewCard);
MG_COMPONENT(DebugRewards, Component, rewardType, CustomTitle, AccountRewardEnabled, Title, Gold, Gem, Silver, Exp,
             Energy, BpWinPoints, ChallengeCoins, NewLevel, AmplificationWeak, AmplificationStrong, Artifact1,
             Artifact2, Artifact3, Artifact4, Artifact5, Artifact6, Artifact7, Artifact8, cards, avatarsRewardEnabled,
             avatarIds, cardBacksRewardEnabled, cardBackIds, ShowRewards);

namespace {

using protocol::cards::CardType;
using AmplificationSource = game::AmplificationReward::AmplificationSource;

// Ties a checkbox of the component to the artifact it stands for. The member pointer lets one loop
// read all the flags, so a new artifact needs a field, a row here and a larger array size.
struct DebugArtifact {
    bool DebugRewards::*flag;
    std::string_view name;
    std::string_view title;
};

constexpr std::array<DebugArtifact, 8> kArtifacts{{
    {&DebugRewards::Artifact1, "artifact1", "Нейротоксин"},
    {&DebugRewards::Artifact2, "artifact2", "Отравленный Кунай"},
    {&DebugRewards::Artifact3, "artifact3", "Наконечник Поглощения Жизни"},
    {&DebugRewards::Artifact4, "artifact4", "Эссенция Тьмы"},
    {&DebugRewards::Artifact5, "artifact5", "Зеркало Душ"},
    {&DebugRewards::Artifact6, "artifact6", "Манускрипт Проклятий"},
    {&DebugRewards::Artifact7, "artifact7", "Артефакт 7 главы"},
    {&DebugRewards::Artifact8, "artifact8", "Артефакт 8 главы"},
}};

// Zero or a negative amount leaves the balance alone. The sum is made in 64 bits.
void AddMoney(core::UserProperty<std::int64_t>& money, int amount) {
    if (amount > 0) money.SetValue(money.Value() + amount);
}

void AddAmplification(game::RewardsBuilder& builder, protocol::shop::AmplificationType type,
                      AmplificationSource source, int hours) {
    protocol::shop::AmplificationInfo info;
    info.type = type;
    builder.AddAmplification(&info, source, hours);
}

// For a skin, the card's type picks the call: a spell gets its golden form and ignores value,
// while a hero or a unit passes value on. A skin of another type adds nothing, and isNewCard plays
// no part.
void AddCardReward(game::RewardsBuilder& builder, const DebugRewards::CardRec& card) {
    const std::string& name = card._cardName;
    if (card.isSkin) {
        if (card._cardType == CardType::SPELL) {
            builder.AddGoldSpellCard(name);
        } else if (card._cardType == CardType::HERO || card._cardType == CardType::UNIT) {
            builder.AddSkin(card._cardType, name, card.value);
        }
        return;
    }
    // What value means depends on the type: levels for heroes and spells, experience for units.
    switch (card._cardType) {
    case CardType::HERO:
        card.isNewCard ? builder.AddNewHeroCardWithLevel(name, card.value) : builder.AddHeroCardLevel(name, card.value);
        break;
    case CardType::UNIT:
        card.isNewCard ? builder.AddNewUnitCardWithExperience(name, card.value)
                       : builder.AddUnitCardExperience(name, card.value);
        break;
    case CardType::SPELL:
        card.isNewCard ? builder.AddNewSpellCardWithLevel(name, card.value)
                       : builder.AddSpellCardLevel(name, card.value);
        break;
    }
}

}  // namespace

void DebugRewards::ShowRewards() {
    auto* windows = app::AllServices::Find<ui::WindowsManager>();
    // Without a window to show them in, nothing is granted, so the profile is still untouched
    // here.
    if (!windows) return;
    account::UserProfile& profile = account::UserProfile::Instance();
    game::RewardsBuilder builder;

    if (AccountRewardEnabled) {
        AddMoney(profile.Silver, Silver);
        AddMoney(profile.Gold, Gold);
        AddMoney(profile.Gem, Gem);
        // Stays at the plain field when Exp is not positive; otherwise the profile's own
        // difference replaces it below.
        std::int64_t experience = Exp;
        if (Exp > 0) {
            account::UserInfo& info = profile.UserInfo;
            info.OnUpdateExperienceAnimationShown();
            protocol::profile::UserExperience made;
            made.level = NewLevel ? info.Level() + 1 : info.Level();
            // Take level 3 with 120 experience, bounds of 100 and 200, and Exp 50. Without
            // NewLevel this makes 170 at level 3 with the same bounds. With it, the count starts
            // from the next bound: 250 at level 4, between 200 and 1000.
            made.currExperience = (NewLevel ? info.NextLevelExperience : info.Experience) + Exp;
            made.currLevelExperience = NewLevel ? info.NextLevelExperience : info.CurrLevelExperience;
            made.nextLevelExperience = NewLevel ? 5 * info.NextLevelExperience : info.NextLevelExperience;
            info.Update(made);
            // Read after the update, so the window shows the gain as the profile recorded it.
            experience = info.Experience - info.LastExperience;
        }
        if (Exp > 0 || Silver >= 1 || Gold >= 1) {
            builder.AddAccountReward({.gold = Gold,
                                      .silver = Silver,
                                      .gem = Gem,
                                      .experience = experience,
                                      .energy = Energy,
                                      .bpWinPoints = BpWinPoints,
                                      .title = Title,
                                      .canDoubleSilver = true,
                                      .challengeCoins = ChallengeCoins});
        }
    }
    if (AmplificationWeak) {
        AddAmplification(builder, protocol::shop::AmplificationType::WEAK, AmplificationSource::ReturnUserBonus, 24);
    }
    if (AmplificationStrong) {
        AddAmplification(builder, protocol::shop::AmplificationType::STRONG, AmplificationSource::DailyMissionsComplete,
                         12);
    }
    for (const DebugArtifact& artifact : kArtifacts) {
        // Reads the flag that this row points to, on this component.
        if (!(this->*artifact.flag)) continue;
        protocol::quest::ArtifactInfo info;
        info.name = std::string(artifact.name);
        info.title = std::string(artifact.title);
        // Every artifact gets the same sample bonuses; just the name and the title differ.
        info.userGameEnergySpeedBonus = 20;
        info.additionalUserGameEnergy = 5;
        info.safeUnitExpBonus = 5;
        builder.AddArtifact(&info);
    }
    for (const CardRec& card : cards) {
        // A card that is switched off keeps its entry in the list and is passed over.
        if (card.Enabled) AddCardReward(builder, card);
    }
    if (avatarsRewardEnabled) builder.AddAvatars(avatarIds);
    if (cardBacksRewardEnabled) builder.AddCardBacks(cardBackIds);

    // Opens even if nothing was enabled, then with whatever an unfilled builder makes.
    windows->OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{.Title = CustomTitle, .Rewards = builder.Build(), .Type = rewardType});
}

}  // namespace mg::flow
