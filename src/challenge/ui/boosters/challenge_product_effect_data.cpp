/*
 * Describes the table of booster looks for reflection and finds an entry by its effect.
 */
#include "challenge/ui/boosters/challenge_product_effect_data.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"

namespace mg::challenge {

using ProductEffectData = ChallengeProductEffectData::ProductEffectData;
MG_RECORD(ProductEffectData, productEffect, icon, allDoneImage, applyProductItemPrefab);
MG_RECORD(ChallengeProductEffectData, productEffectDataList);

const ProductEffectData* ChallengeProductEffectData::GetProductEffectData(
    protocol::challenge::ChallengeProductEffect effect) const {
    const auto found = std::ranges::find(productEffectDataList, effect, &ProductEffectData::productEffect);
    // The pointer leads into the vector, so it holds only as long as the list is neither changed
    // nor destroyed.
    return found == productEffectDataList.end() ? nullptr : &*found;
}

}  // namespace mg::challenge
