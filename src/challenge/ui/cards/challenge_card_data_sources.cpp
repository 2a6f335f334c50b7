/*
 * Supplies card lists with records and wraps each record in a row's provider; selectable cards
 * come from a callback asked at every fetch.
 */
#include "challenge/ui/cards/challenge_card_data_sources.hpp"

namespace mg::challenge {

std::vector<ChallengeCardDataPtr> SelectableChallengeCardsDataSource::FetchNewItemsDataList() {
    // Calling an empty std::function would throw, so a source without a callback yields an empty
    // list.
    return _userChallengeCardDataListProvider ? _userChallengeCardDataListProvider()
                                              : std::vector<ChallengeCardDataPtr>();
}

std::shared_ptr<SelectableChallengeCardDataProvider> SelectableChallengeCardsDataSource::CreateItem(
    const ChallengeCardDataPtr& itemData) {
    return std::make_shared<SelectableChallengeCardDataProvider>(itemData);
}

std::shared_ptr<SimpleChallengeCardDataProvider> SimpleChallengeCardsDataSource::CreateItem(
    const ChallengeCardDataPtr& itemData) {
    return std::make_shared<SimpleChallengeCardDataProvider>(itemData);
}

}  // namespace mg::challenge
