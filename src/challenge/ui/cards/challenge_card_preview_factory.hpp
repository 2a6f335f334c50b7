// Makes the view of one challenge card from its template: for a deck slot's content, or the preview that follows a
// dragged card.
#pragma once

#include "challenge/net/data/challenge_card_data.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::challenge {

class HeroChallengeCardController;
class SpellChallengeCardController;
class UnitChallengeCardController;

class ChallengeCardPreviewFactory : public Component {
public:
    // Under the root, or the scene's for none. No card makes an empty view; a card of another type throws.
    HeroChallengeCardController& CreateHeroPreview(const ChallengeCardDataPtr& heroCardData, SceneObject* root);
    UnitChallengeCardController& CreateUnitPreview(const ChallengeCardDataPtr& challengeCardData, SceneObject* root);
    SpellChallengeCardController& CreateSpellPreview(const ChallengeCardDataPtr& challengeCardData, SceneObject* root);

private:
    Template _heroPreviewPrefab;
    Template _unitPreviewPrefab;
    Template _spellPreviewPrefab;
};

}  // namespace mg::challenge
