// What each booster effect looks like: its icon in the booster list, the picture the apply window shows once no card
// needs it, and the cell that lists its targets.
#pragma once

#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "protocol/modes/challenge.hpp"

namespace mg::challenge {

struct ChallengeProductEffectData {
    struct ProductEffectData {
        protocol::challenge::ChallengeProductEffect productEffect{};
        Sprite icon;
        Sprite allDoneImage;
        Template applyProductItemPrefab;
    };

    // The first entry for the effect, or none.
    const ProductEffectData* GetProductEffectData(protocol::challenge::ChallengeProductEffect effect) const;

    std::vector<ProductEffectData> productEffectDataList;
};

}  // namespace mg::challenge
