// The challenge's smaller micro-services: boosters, coins, the deck sent from the builder, the start of a battle, the
// pushed battle results and the top of players. Each sends through the challenge service.
//
// Every request hands the caller the answer whatever its result code, so a window tells OK from a refusal itself;
// a request that gets no answer (busy, not sent, timed out) hands it null. The windows bind their callbacks
// (Bound(this, ...)), since an answer may come after they have gone.
#pragma once

#include <string>
#include <vector>

#include "net/service/network_micro_service.hpp"
#include "protocol/modes/challenge.hpp"

namespace mg::challenge {

class ChallengeState;

using ChallengeMicroService = net::NetworkMicroService<protocol::challenge::GameChallengeServiceMessage>;

// The boosters on sale, and buying one for chosen cards.
class ChallengeStoreMicroService final : public ChallengeMicroService {
public:
    ChallengeStoreMicroService(const ISendRequestProvider& service, ChallengeState& challengeState);

    void OnRegistered() override;
    void OnUnregistered() override;

    // By the cards' names. The deck and the coins have taken an OK answer before the callback hears of it.
    void BuyAndUseProduct(const std::string& productName, const std::vector<std::string>& targetCardNameList,
                          net::Callback<const protocol::challenge::BuyAndUseProductResponse*> callback = {});

private:
    void ChangeProductsList(const protocol::List<protocol::challenge::ChallengeProduct>& products);

    ChallengeState& _challengeState;
    Subscription _applyNewState;
    Subscription _applyNewStateFromBattleResult;
};

// The coin balance, the coin packs for gold, and buying one.
class ChallengeMoneyMicroService final : public ChallengeMicroService {
public:
    ChallengeMoneyMicroService(const ISendRequestProvider& service, ChallengeState& challengeState);

    void OnRegistered() override;
    void OnUnregistered() override;

    // The state has the new balance and prices of an OK answer before the callback hears of it.
    void BuyCoins(const protocol::challenge::CoinPrice& coinPrice,
                  net::Callback<const protocol::challenge::BuyCoinsResponse*> callback = {});

    void ChangeCoins(int coins);
    void ChangeCoinsPriceList(const protocol::List<protocol::challenge::CoinPrice>& coinsPriceList);

private:
    bool HandleServerMessage(const protocol::challenge::GameChallengeServiceMessage& message) override;

    ChallengeState& _challengeState;
    Subscription _applyNewState;
    Subscription _applyNewStateFromBattleResult;
};

// Sends the deck that the player arranged in the builder.
class ChallengeDeckBuilderMicroService final : public ChallengeMicroService {
public:
    explicit ChallengeDeckBuilderMicroService(const ISendRequestProvider& service);

    // Each card with its slot's id as its place. The deck has taken an OK answer before the callback hears of it.
    void UpdateDeckRequest(std::vector<protocol::challenge::ChallengeCard> userDeck,
                           net::Callback<const protocol::challenge::UpdateDeckResponse*> callback = {});
};

// Asks the server for the next battle of the run, which then comes like any other battle.
class ChallengeBattleRunnerMicroService final : public ChallengeMicroService {
public:
    explicit ChallengeBattleRunnerMicroService(const ISendRequestProvider& service);

    // The callback gets every answer; a request that gets none calls `failed`, if it is given, and nothing else.
    void StartChallengeBattle(net::Callback<protocol::challenge::StartChallengeBattleResponse> callback = {},
                              net::ErrorCallback failed = {});
};

// Tells of every battle result that the server pushes.
class ChallengeBattleResultMicroService final : public ChallengeMicroService {
public:
    explicit ChallengeBattleResultMicroService(const ISendRequestProvider& service);

    // The state has taken the result before any window hears of it, for the info micro-service listens first.
    Event<const protocol::challenge::ChallengeBattleResultNotify&> OnBattleResultReceived;

private:
    bool HandleServerMessage(const protocol::challenge::GameChallengeServiceMessage& message) override;
};

// The table of the best players of the challenge, with the player's own row.
class ChallengeTopMicroService final : public ChallengeMicroService {
public:
    static constexpr int TopSize = 100;

    explicit ChallengeTopMicroService(const ISendRequestProvider& service);

    // From the first place on.
    void RequestTop(net::Callback<const protocol::challenge::UserChallengeProgressTopResponse*> callback = {});
};

}  // namespace mg::challenge
