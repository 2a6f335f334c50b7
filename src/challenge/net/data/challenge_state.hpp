// The client's mirror of the player's challenge run: whether the server has described it yet, whether it is going on
// and how long until that changes, the ladder of checkpoints and the one reached, the player's cards, both decks, the
// boosters and coin packs on sale, and the coins. The server owns all of it; the micro-services write it when a
// description or a battle result comes, and the windows read it and redraw on its events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "challenge/net/data/challenge_deck.hpp"
#include "core/reactive/user_property.hpp"

namespace mg::challenge {

using protocol::challenge::ChallengeBattleResultNotify;
using protocol::challenge::ChallengeCheckpointInfo;
using protocol::challenge::ChallengeInfo;
using protocol::challenge::ChallengeProduct;
using protocol::challenge::CoinPrice;

using CheckpointList = protocol::List<ChallengeCheckpointInfo>;
using ProductList = protocol::List<ChallengeProduct>;
using CoinPriceList = protocol::List<CoinPrice>;

class IChallengeState {
public:
    virtual ~IChallengeState() = default;

    Event<> OnStateChanged;
    Event<> OnCoinsPriceListChanged;
    Event<> OnProductsListChanged;
    Event<> OnCheckpointsListChanged;
    Event<const ChallengeCardDataPtr&> OnUserHeroChallengeCardDataChanged;
    Event<const ChallengeCardDataPtr&> OnUserUnitChallengeCardDataChanged;
    Event<const ChallengeCardDataPtr&> OnUserSpellChallengeCardDataChanged;
    // Once after a batch of the three above, with the records that changed.
    Event<const ChallengeCards&> OnUserChallengeCardsListChanged;

    // A description has been applied at least once.
    virtual bool IsInitialized() const = 0;
    virtual bool IsRunning() const = 0;
    // Milliseconds until the run ends (running) or the next begins, as the server sent it. Negative: none is coming.
    virtual std::int64_t StateChangeTimeout() const = 0;
    // What is left of it now: the stored value less the real time passed since it came, never below 0 (a negative
    // value stays as it came). Countdowns start from this.
    virtual std::int64_t StateChangeTimeoutLeft() const = 0;

    // The lists are empty until their first message; the Has... tests tell an empty list from one never sent.
    virtual const ChallengeCards& UserHeroes() const = 0;
    virtual const ChallengeCards& UserUnits() const = 0;
    virtual const ChallengeCards& UserSpells() const = 0;
    virtual bool HasUserCards() const = 0;
    virtual IChallengeDeck& UserDeck() = 0;
    virtual IChallengeDeck& EnemyDeck() = 0;
    virtual const IChallengeDeck& UserDeck() const = 0;
    virtual const IChallengeDeck& EnemyDeck() const = 0;
    virtual int Coins() const = 0;
    virtual const CoinPriceList& CoinsPriceList() const = 0;
    virtual bool HasCoinsPriceList() const = 0;
    virtual const ProductList& Products() const = 0;
    virtual bool HasProducts() const = 0;
    virtual const CheckpointList& Checkpoints() const = 0;
    virtual bool HasCheckpoints() const = 0;
    virtual int CurrentCheckpoint() const = 0;
    virtual int Difficulty() const = 0;
};

class ChallengeState : public IChallengeState {
public:
    // The coins live in the profile's property; the decks are the state's for good.
    explicit ChallengeState(core::UserProperty<std::int64_t>& coinsUserProperty,
                            std::shared_ptr<ChallengeDeck> userDeck = std::make_shared<ChallengeDeck>(),
                            std::shared_ptr<ChallengeDeck> enemyDeck = std::make_shared<ChallengeDeck>());

    // For the micro-services alone: the store's, the deck's and the money's, subscribed in that order, bring their
    // parts of a description or a result in.
    Event<const ChallengeInfo&> ApplyNewState;
    Event<const ChallengeBattleResultNotify&> ApplyNewStateFromBattleResult;

    // A description: the ladder and the run's flags, then the micro-services' parts, then OnStateChanged with
    // IsInitialized set.
    void InitState(const ChallengeInfo& challengeInfo);
    // A battle result: the checkpoint reached, a new ladder with a new difficulty, or the run's end.
    void InitState(const ChallengeBattleResultNotify& battleResultNotify);

    // Store the list and notify each of its records as changed.
    void ChangeUserHeroes(ChallengeCards heroes);
    void ChangeUserUnits(ChallengeCards units);
    void ChangeUserSpells(ChallengeCards spells);
    // Each record's own event by its type, then the list event once. A type outside the three throws
    // std::out_of_range.
    void NotifyChallengeCardsChanged(const ChallengeCards& changedCards);
    void ChangeCoinsPriceList(CoinPriceList coinsPriceList);
    void ChangeProductsList(ProductList products);
    void ChangeCheckpointsList(CheckpointList checkpoints);

    bool IsInitialized() const override { return _isInitialized; }
    bool IsRunning() const override { return _isRunning; }
    std::int64_t StateChangeTimeout() const override { return _stateChangeTimeout; }
    std::int64_t StateChangeTimeoutLeft() const override;
    const ChallengeCards& UserHeroes() const override { return Listed(_userHeroes); }
    const ChallengeCards& UserUnits() const override { return Listed(_userUnits); }
    const ChallengeCards& UserSpells() const override { return Listed(_userSpells); }
    bool HasUserCards() const override { return _userHeroes && _userUnits && _userSpells; }
    ChallengeDeck& UserDeck() override { return *_userDeck; }
    ChallengeDeck& EnemyDeck() override { return *_enemyDeck; }
    const ChallengeDeck& UserDeck() const override { return *_userDeck; }
    const ChallengeDeck& EnemyDeck() const override { return *_enemyDeck; }
    int Coins() const override { return static_cast<std::int32_t>(_coins.Value()); }
    const CoinPriceList& CoinsPriceList() const override { return Listed(_coinsPriceList); }
    bool HasCoinsPriceList() const override { return _coinsPriceList.has_value(); }
    const ProductList& Products() const override { return Listed(_products); }
    bool HasProducts() const override { return _products.has_value(); }
    const CheckpointList& Checkpoints() const override { return Listed(_checkpoints); }
    bool HasCheckpoints() const override { return _checkpoints.has_value(); }
    int CurrentCheckpoint() const override { return _currentCheckpoint; }
    int Difficulty() const override { return _difficulty; }

    // Plain setters: they raise nothing of the state's own (the coins' property raises its change on every set).
    void SetIsInitialized(bool value) { _isInitialized = value; }
    void SetIsRunning(bool value) { _isRunning = value; }
    // Notes the real time at which it came, for StateChangeTimeoutLeft.
    void SetStateChangeTimeout(std::int64_t milliseconds);
    void SetCheckpoints(CheckpointList checkpoints) { _checkpoints = std::move(checkpoints); }
    void SetCurrentCheckpoint(int value) { _currentCheckpoint = value; }
    void SetUserHeroes(ChallengeCards heroes) { _userHeroes = std::move(heroes); }
    void SetUserUnits(ChallengeCards units) { _userUnits = std::move(units); }
    void SetUserSpells(ChallengeCards spells) { _userSpells = std::move(spells); }
    void SetProducts(ProductList products) { _products = std::move(products); }
    void SetCoins(int coins) { _coins.SetValue(coins); }
    void SetDifficulty(int value) { _difficulty = value; }
    void SetCoinsPriceList(CoinPriceList prices) { _coinsPriceList = std::move(prices); }

private:
    template <class L>
    static const L& Listed(const std::optional<L>& list) {
        static const L kNone;
        return list ? *list : kNone;
    }

    core::UserProperty<std::int64_t>& _coins;
    std::shared_ptr<ChallengeDeck> _userDeck;
    std::shared_ptr<ChallengeDeck> _enemyDeck;
    bool _isInitialized = false;
    bool _isRunning = false;
    std::int64_t _stateChangeTimeout = 0;
    double _stateChangeTimeoutReceivedAt = 0;  // real seconds
    std::optional<CheckpointList> _checkpoints;
    int _currentCheckpoint = 0;
    std::optional<ChallengeCards> _userHeroes;
    std::optional<ChallengeCards> _userUnits;
    std::optional<ChallengeCards> _userSpells;
    std::optional<ProductList> _products;
    int _difficulty = 0;
    std::optional<CoinPriceList> _coinsPriceList;
};

}  // namespace mg::challenge
