// A challenge card's view: it holds one card, follows that card's changes in the run's state and hands it to its
// presenter. The three kinds differ in the presenter and in the state's event that they follow.
#pragma once

#include "challenge/net/data/challenge_card_data.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace mg::challenge {

class HeroChallengeCardPresenter;
class IChallengeState;
class SpellChallengeCardPresenter;
class UnitChallengeCardPresenter;

class ChallengeCardController : public Component {
public:
    // Beforehand, where the window has the state; a view made on its own takes the game's state at its first card.
    void Construct(IChallengeState& challengeState);
    // None shows an empty view.
    void Init(ChallengeCardDataPtr card);
    // Stops following the card and forgets it.
    void CleanUp();

    const ChallengeCardDataPtr& ChallengeCard() const { return _challengeCard; }
    void SetChallengeCard(ChallengeCardDataPtr card) { Init(std::move(card)); }

protected:
    virtual void Show() = 0;
    virtual Event<const ChallengeCardDataPtr&>& CardChanged(IChallengeState& state) const = 0;
    virtual bool Follows(const ChallengeCardData&) const { return true; }

    void OnDestroy() override { CleanUp(); }

private:
    void EnsureConstructed();
    void SubscribeToEvents();
    void UnsubscribeFromEvents() { _cardChanged.Reset(); }
    void HandleCardDataChanged(const ChallengeCardDataPtr& changed);

    bool _isConstructed = false;
    IChallengeState* _challengeState = nullptr;  // lives with the main scene, as every window does
    ChallengeCardDataPtr _challengeCard;
    Subscription _cardChanged;
};

class HeroChallengeCardController : public ChallengeCardController {
public:
    HeroChallengeCardPresenter& Presenter() const { return *_presenter; }

private:
    void Show() override;
    Event<const ChallengeCardDataPtr&>& CardChanged(IChallengeState& state) const override;

    Handle<HeroChallengeCardPresenter> _presenter;
};

// Follows only the player's own units: the opponent's come from the server's messages alone.
class UnitChallengeCardController : public ChallengeCardController {
public:
    UnitChallengeCardPresenter& Presenter() const { return *_presenter; }

private:
    void Show() override;
    Event<const ChallengeCardDataPtr&>& CardChanged(IChallengeState& state) const override;
    bool Follows(const ChallengeCardData& card) const override { return card.IsHumanOwned; }

    Handle<UnitChallengeCardPresenter> _presenter;
};

class SpellChallengeCardController : public ChallengeCardController {
public:
    SpellChallengeCardPresenter& Presenter() const { return *_presenter; }

private:
    void Show() override;
    Event<const ChallengeCardDataPtr&>& CardChanged(IChallengeState& state) const override;

    Handle<SpellChallengeCardPresenter> _presenter;
};

}  // namespace mg::challenge
