/*
 * Takes a server description or a battle result into the stored run and tells the listeners in a
 * fixed order. Each InitState writes the run's fields first, then raises an event through which
 * subscribers bring in their parts, and raises OnStateChanged last. The Change methods store one
 * list and raise its event; for cards, one event per record comes before it. The time-out is kept
 * as received, beside the clock reading of that moment, so what is left is worked out on request
 * and nothing has to tick.
 */
#include "challenge/net/data/challenge_state.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/async/clock.hpp"

namespace mg::challenge {

ChallengeState::ChallengeState(core::UserProperty<std::int64_t>& coinsUserProperty,
                               std::shared_ptr<ChallengeDeck> userDeck, std::shared_ptr<ChallengeDeck> enemyDeck)
    : _coins(coinsUserProperty), _userDeck(std::move(userDeck)), _enemyDeck(std::move(enemyDeck)) {
    // Tests the members, as the parameters have been moved from. UserDeck and EnemyDeck
    // dereference them without a check of their own.
    if (!_userDeck || !_enemyDeck) throw std::invalid_argument("A challenge state needs both decks");
}

void ChallengeState::InitState(const ChallengeInfo& challengeInfo) {
    _checkpoints = challengeInfo.checkpoints;
    _isRunning = challengeInfo.isRunning;
    SetStateChangeTimeout(challengeInfo.stateChangeTimeout);
    _difficulty = challengeInfo.difficulty;
    _currentCheckpoint = challengeInfo.currentCheckpoint;
    OnCheckpointsListChanged.Raise();
    ApplyNewState.Raise(challengeInfo);
    // Set only after the subscribers have run: during the first description the state still counts
    // as uninitialized, and the deck service's collection handlers skip their work until then.
    _isInitialized = true;
    OnStateChanged.Raise();
}

void ChallengeState::InitState(const ChallengeBattleResultNotify& result) {
    _currentCheckpoint = result.currentCheckpoint;
    // With neither flag set, the checkpoint reached is the only field changed here.
    if (result.isNewDifficultyReached) {
        // A run that ends on a new difficulty goes on there, with its flag and time-out as they were.
        _checkpoints = result.checkpoints;
        _difficulty = result.difficulty;
        OnCheckpointsListChanged.Raise();
    } else if (result.isFinished) {
        _isRunning = false;
        SetStateChangeTimeout(result.startTimeout);
    }
    ApplyNewStateFromBattleResult.Raise(result);
    OnStateChanged.Raise();
}

void ChallengeState::ChangeUserHeroes(ChallengeCards heroes) {
    _userHeroes = std::move(heroes);
    NotifyChallengeCardsChanged(ChallengeCards(*_userHeroes));  // a listener may replace the list
}

void ChallengeState::ChangeUserUnits(ChallengeCards units) {
    _userUnits = std::move(units);
    NotifyChallengeCardsChanged(ChallengeCards(*_userUnits));  // a listener may replace the list
}

void ChallengeState::ChangeUserSpells(ChallengeCards spells) {
    _userSpells = std::move(spells);
    NotifyChallengeCardsChanged(ChallengeCards(*_userSpells));  // a listener may replace the list
}

void ChallengeState::NotifyChallengeCardsChanged(const ChallengeCards& changedCards) {
    for (const auto& card : changedCards) {
        // A throw here or below stops the batch midway: the records before it have had their
        // events, and the list event is not raised.
        if (!card) throw std::out_of_range("An absent record among the changed challenge cards");
        switch (card->CardType) {
        // The continue goes on with the next record, so only a type outside the three reaches the
        // throw after the switch.
        case CardType::SPELL: OnUserSpellChallengeCardDataChanged.Raise(card); continue;
        case CardType::UNIT: OnUserUnitChallengeCardDataChanged.Raise(card); continue;
        case CardType::HERO: OnUserHeroChallengeCardDataChanged.Raise(card); continue;
        }
        throw std::out_of_range(card->ToString() + " has no card type that a run knows");
    }
    OnUserChallengeCardsListChanged.Raise(changedCards);
}

void ChallengeState::ChangeCoinsPriceList(CoinPriceList coinsPriceList) {
    _coinsPriceList = std::move(coinsPriceList);
    OnCoinsPriceListChanged.Raise();
}

void ChallengeState::ChangeProductsList(ProductList products) {
    _products = std::move(products);
    OnProductsListChanged.Raise();
}

void ChallengeState::ChangeCheckpointsList(CheckpointList checkpoints) {
    _checkpoints = std::move(checkpoints);
    OnCheckpointsListChanged.Raise();
}

void ChallengeState::SetStateChangeTimeout(std::int64_t milliseconds) {
    _stateChangeTimeout = milliseconds;
    _stateChangeTimeoutReceivedAt = Clock::Current().RealTime();
}

std::int64_t ChallengeState::StateChangeTimeoutLeft() const {
    if (_stateChangeTimeout <= 0) return _stateChangeTimeout;
    // A clock reading earlier than the stored one counts as no time passed, so the result never
    // exceeds the stored value.
    const double passed = std::max(0.0, (Clock::Current().RealTime() - _stateChangeTimeoutReceivedAt) * 1000.0);
    // Subtracting from the stored value cannot overflow, also when it is "never", the largest value there is.
    if (passed >= double(_stateChangeTimeout)) return 0;
    // With 5000 stored at second 100.0 and the question asked at 101.5, 1500 have passed and 3500
    // are left.
    return _stateChangeTimeout - static_cast<std::int64_t>(passed);
}

}  // namespace mg::challenge
