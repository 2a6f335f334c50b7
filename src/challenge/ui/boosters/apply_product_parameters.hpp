// What the apply window is opened with: everything in which one booster differs from another, built from the booster.
#pragma once

#include <functional>
#include <string>

#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "protocol/modes/challenge.hpp"

namespace mg::challenge {

class SelectableChallengeCardDataProvider;
class ChallengeCardData;
struct ChallengeProductEffectData;

struct ApplyChallengeProductWindowParameters {
    using Provider = SelectableChallengeCardDataProvider;

    protocol::challenge::ChallengeProduct ChallengeProduct;
    std::string TitleLabel;        // final text
    std::string ApplyButtonLabel;  // a text key
    std::function<bool(const Provider&)> ItemsFilter;
    std::function<bool(const Provider&, const Provider&)> ItemsComparer;  // whether the first comes first
    std::function<bool(const Provider&)> IsItemSelectActionNotAllowedFunc;
    Template ItemsPrefab;
    Sprite AllDoneSprite;
};

// Which cards a booster may act on.
namespace ChallengeCardTests {
bool IsUnitAlive(const ChallengeCardData& card);
bool IsUnitDead(const ChallengeCardData& card);
bool IsUnitInjured(const ChallengeCardData& card);
bool IsSpellOut(const ChallengeCardData& card);
}  // namespace ChallengeCardTests

namespace WindowParametersFactory {

// Throws std::out_of_range for an effect that it does not know.
ApplyChallengeProductWindowParameters Create(const protocol::challenge::ChallengeProduct& product,
                                             const ChallengeProductEffectData& challengeProductEffectData);
std::function<bool(const SelectableChallengeCardDataProvider&)> CreateItemsFilterByEffect(
    protocol::challenge::ChallengeProductEffect productEffect);
std::function<bool(const SelectableChallengeCardDataProvider&)> CreateItemSelectActionNotAllowedFunc(
    protocol::challenge::ChallengeProductEffect productEffect);
// The highest level first.
std::function<bool(const SelectableChallengeCardDataProvider&, const SelectableChallengeCardDataProvider&)>
CreateUnitsComparer();

}  // namespace WindowParametersFactory

}  // namespace mg::challenge
