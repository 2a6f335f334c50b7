/*
 * Describes the challenge's card lists to the engine's reflection, each with the scrollList from
 * its base.
 */
#include "challenge/ui/cards/challenge_card_lists.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeCollectionCardsList, Component, scrollList);
MG_COMPONENT(ChallengeCardDataList, Component, scrollList);
MG_COMPONENT(SelectableChallengeCardDataList, Component, scrollList);

}  // namespace mg::challenge
