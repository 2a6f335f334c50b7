// Where the challenge's plain card lists take their rows from.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "challenge/ui/providers/challenge_card_data_providers.hpp"
#include "ui/kit/lists/base_scroll_items_list.hpp"

namespace mg::challenge {

using ChallengeCardDataListProvider = std::function<std::vector<ChallengeCardDataPtr>()>;

// Cards to pick among, each with its own mark.
class SelectableChallengeCardsDataSource
    : public ui::IScrollItemsDataSource<SelectableChallengeCardDataProvider, ChallengeCardDataPtr> {
public:
    explicit SelectableChallengeCardsDataSource(ChallengeCardDataListProvider userChallengeCardDataListProvider)
        : _userChallengeCardDataListProvider(std::move(userChallengeCardDataListProvider)) {}

    std::vector<ChallengeCardDataPtr> FetchNewItemsDataList() override;
    std::shared_ptr<SelectableChallengeCardDataProvider> CreateItem(const ChallengeCardDataPtr& itemData) override;

private:
    ChallengeCardDataListProvider _userChallengeCardDataListProvider;
};

// A fixed list of cards: it keeps its own copy, so a rebuilt deck leaves it as it was.
class SimpleChallengeCardsDataSource
    : public ui::IScrollItemsDataSource<SimpleChallengeCardDataProvider, ChallengeCardDataPtr> {
public:
    explicit SimpleChallengeCardsDataSource(std::vector<ChallengeCardDataPtr> challengeCardDataList)
        : _challengeCardDataList(std::move(challengeCardDataList)) {}

    std::vector<ChallengeCardDataPtr> FetchNewItemsDataList() override { return _challengeCardDataList; }
    std::shared_ptr<SimpleChallengeCardDataProvider> CreateItem(const ChallengeCardDataPtr& itemData) override;

private:
    std::vector<ChallengeCardDataPtr> _challengeCardDataList;
};

}  // namespace mg::challenge
