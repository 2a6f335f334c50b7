// The verb that opens the safe window with rewards of our choosing, as an award from the server would.
#include <fmt/format.h>

#include <map>

#include "drive/driver.hpp"
#include "engine/reflection/enum_names.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/quest.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::drive {
namespace {

using game::RewardsBuilder;

// Cuts an item at its colons: "unit:Knight:30" gives three parts. Empty parts are kept, and an
// empty item gives one empty part, so the result has at least one entry and Add can read parts[0]
// without a check.
std::vector<std::string> Split(const std::string& item) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const auto colon = item.find(':', from);
        // Without a further colon the length comes out far too large, and substr then stops at the
        // end of the text.
        parts.push_back(item.substr(from, colon - from));
        if (colon == std::string::npos) return parts;
        from = colon + 1;
    }
}

// Text that doesn't start as a number and a number too large for an int both throw in std::stoi,
// and both end in the same Failure.
int ToInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        throw Failure(fmt::format("{} is no number", text));
    }
}

// Rewards go two ways. Plain amounts are summed in the account, so silver:50 and silver:30 become
// one reward of 80, while cards, skins and the rest go straight to the builder. The caller must
// hand the account to the builder after the last item.
void Add(RewardsBuilder& builder, game::AccountAmounts& account, const std::string& item) {
    const auto parts = Split(item);
    const auto& kind = parts[0];
    // Reads a part only when the chosen reward asks for it, so each kind settles for itself how
    // many it needs. "unit:Knight" fails here, as the experience at index 2 is missing.
    const auto at = [&](std::size_t index) -> const std::string& {
        if (index >= parts.size()) throw Failure(fmt::format("{} needs more after it", kind));
        return parts[index];
    };
    using protocol::cards::CardType;
    // The lambdas refer to the arguments and locals of this call, and just the one that matches is
    // run before it returns.
    const std::map<std::string, std::function<void()>, std::less<>> kinds{
        {"silver", [&] { account.silver += ToInt(at(1)); }},
        {"gold", [&] { account.gold += ToInt(at(1)); }},
        {"gems", [&] { account.gem += ToInt(at(1)); }},
        {"experience", [&] { account.experience += ToInt(at(1)); }},
        {"energy", [&] { account.energy += ToInt(at(1)); }},
        {"new-hero", [&] { builder.AddNewHeroCardWithLevel(at(1), 1); }},
        {"new-unit", [&] { builder.AddNewUnitCardWithExperience(at(1), 0); }},
        {"new-spell", [&] { builder.AddNewSpellCardWithLevel(at(1), 1); }},
        {"gold-spell", [&] { builder.AddGoldSpellCard(at(1)); }},
        {"hero-skin", [&] { builder.AddSkin(CardType::HERO, at(1), ToInt(at(2))); }},
        {"unit-skin", [&] { builder.AddSkin(CardType::UNIT, at(1), ToInt(at(2))); }},
        {"hero-level", [&] { builder.AddHeroCardLevel(at(1), ToInt(at(2))); }},
        {"unit", [&] { builder.AddUnitCardExperience(at(1), ToInt(at(2))); }},
        {"spell-level", [&] { builder.AddSpellCardLevel(at(1), ToInt(at(2))); }},
        {"avatar", [&] { builder.AddAvatars({ToInt(at(1))}); }},
        {"frame", [&] { builder.AddAvatarFrames({ToInt(at(1))}); }},
        {"card-back", [&] { builder.AddCardBacks({ToInt(at(1))}); }},
        {"amplification",
         [&] {
             protocol::shop::AmplificationInfo info;
             // A type that is not known falls back to WEAK, unlike an unknown kind of reward or of
             // safe, which fails.
             info.type = FindEnum<protocol::shop::AmplificationType>(at(1)).value_or(protocol::shop::AmplificationType::WEAK);
             info.adventureMoneyBonus = info.adventureExpBonus = 20;
             info.userGameEnergySpeedBonus = 10;
             info.additionalUserGameEnergy = 5;
             info.adventureAutoBattleDecreaseCostRate = 15;
             builder.AddAmplification(&info, game::AmplificationReward::AmplificationSource::ReturnUserBonus,
                                      ToInt(at(2)));
         }},
        {"artifact",
         [&] {
             // Needs only a name, from which the title is made: "artifact:Ring" is shown as "The
             // Ring".
             protocol::quest::ArtifactInfo info;
             info.name = at(1);
             info.title = "The " + at(1);
             info.additionalUserGameEnergy = 3;
             info.safeUnitExpBonus = 10;
             info.userGameEnergySpeedBonus = 5;
             builder.AddArtifact(&info);
         }},
    };
    const auto found = kinds.find(kind);
    if (found == kinds.end()) {
        std::vector<std::string_view> names;
        // The map is sorted, so the message lists the kinds alphabetically, and a kind added to
        // the table appears in it by itself.
        for (const auto& [name, _] : kinds) names.push_back(name);
        throw Failure(fmt::format("the rewards are {}", fmt::join(names, ", ")));
    }
    found->second();
}

const Command kSafe("safe KIND REWARD...",
                    "open the safe window of that kind (Simple, SafeAdventure, ...) with rewards such as silver:50, "
                    "experience:30, unit:NAME:EXP, new-unit:NAME, new-hero:NAME, new-spell:NAME, hero-skin:NAME:N",
                    [](Driver& driver, Words& words) {
                        const std::string kindName = words.Word();
                        const auto kind = FindEnum<game::SafeWindowParameters::RewardType>(kindName);
                        // Tested before any reward is read, so a wrong kind is reported ahead of a
                        // wrong reward.
                        if (!kind) throw Failure(fmt::format("there is no safe kind {}", kindName));
                        RewardsBuilder builder;
                        // Shared by all the items of the command, so that their amounts add up.
                        game::AccountAmounts account;
                        while (!words.Empty()) Add(builder, account, words.Word());
                        // Must follow the loop, as the sums are complete only then. It is called
                        // even if no item named an amount, and then adds an account reward of
                        // zeros.
                        builder.AddAccountReward(account);
                        game::SafeWindowParameters parameters{.Rewards = builder.Build(), .Type = *kind};
                        parameters.OnComplete = [] { LogInfo("The safe window is done"); };
                        // The parameters are moved into the window, so anything to be set on them
                        // has to be set above.
                        app::AllServices::Get<ui::WindowsManager>().OpenWindow(ui::WindowType::Safe,
                                                                              std::move(parameters));
                        // Lets the game run for a moment, so that the window can begin to open
                        // before the script's next verb looks for it.
                        driver.Wait(0.1);
                    });

}  // namespace
}  // namespace mg::drive
