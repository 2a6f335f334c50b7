// What the battle controller asks of the screen and of the tutorials, so that a whole battle can run without either.
// Whatever the controller finds in the scene is a component.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/core/presenters.hpp"
#include "engine/math/geometry.hpp"

namespace mg::battle {

class BattleGameStateRestoreMicroService;
class BattleSendGameMoveMicroService;
class EndMoveButton;
struct ShakeParameters;

class IUnitPresenter : public IUnit {
public:
    // True while it acts, is hit or has a change of health to show. Steps wait for this to end, without a time-out.
    virtual bool IsInAction() const = 0;
    // The part of that which ends by itself: an animation, a shot or a delay.
    virtual bool IsPlaying() const { return IsInAction(); }
    // Asked once no unit is playing, so that a change of health which nothing has shown cannot hold the battle up.
    virtual void ShowPendingHealthChange() {}
    // Starts the attack or ability that it was made ready for, and tells whether there was one.
    virtual bool FinishAction() = 0;
    virtual void SetDamaged() = 0;
    virtual void UpdateStats() = 0;
    virtual void ApplyMovedInRound(bool force) = 0;
    virtual void SetSortingOrder(int order) = 0;
};

class IUnitPlace {
public:
    virtual ~IUnitPlace() = default;

    virtual int Place() const = 0;
    // Null if the place is empty.
    virtual IUnitPresenter* UnitPresenter() const = 0;
};

class IPlayerPresenter : public IPlayer {
public:
    // Comes before the presenter wakes, and before the controller has its places and micro-services.
    virtual void Construct(BattleController& controller) = 0;

    // Requests: the values change when the server says so.
    virtual void SetAutoMove(bool isEnabled) = 0;
    virtual void SetBotSpeed(bool isEnabled) = 0;

    // Plays the human's card at once, while the move is on its way.
    virtual void ThrowHumanSpellCard(int cardNumber) = 0;
    // Drops the card or hero ability that is being aimed.
    virtual void OnMoveCanceled() = 0;
};

// The human's move input, on the controller's own object.
class IMoveInput {
public:
    virtual ~IMoveInput() = default;

    virtual void Construct(BattleModel& battleModel, BattleLogic& battleLogic, BattleSendGameMoveMicroService& sender,
                           BattleGameStateRestoreMicroService& restorer) = 0;
    virtual void OnMoveCanceled() = 0;
};

class IBattleEffect {
public:
    virtual ~IBattleEffect() = default;

    // An empty place is a null entry.
    virtual void SetTargets(const std::vector<IUnitPresenter*>& targets) = 0;
    virtual void SetLocalScale(Vec2 scale) = 0;
    // The action callback may be empty.
    virtual void Play(Completion endCallback, Completion actionCallback) = 0;
};

class IBattleEffects {
public:
    virtual ~IBattleEffects() = default;

    virtual IBattleEffect& PrepareVFX(const std::string& key, int sourceId, bool isSpell, Vec2 startPosition) = 0;
    // The first effect of that source that is prepared and not playing, or null.
    virtual IBattleEffect* GetActiveVFX(int sourceId, bool isSpell) const = 0;
    // Calls no callbacks.
    virtual void ResetAll() = 0;
};

class IBattleWindow {
public:
    virtual ~IBattleWindow() = default;

    virtual void SetEndMoveBtnActive(bool isEndTurnAvailable) = 0;
    virtual void PerformEndTurnAction() = 0;
};

class IBattleBackground {
public:
    virtual ~IBattleBackground() = default;

    // Shows the profile's location, or its game type's fallback, and returns the profile's alias. Throws for a game
    // type that it does not know.
    virtual std::string InitBackground(const protocol::table::Profile& profile) = 0;
    virtual void SetNextBackground() = 0;
    virtual void SetPrevBackground() = 0;
};

class ILocationFactory {
public:
    virtual ~ILocationFactory() = default;

    virtual std::unique_ptr<IBattleBackground> CreateBackgroundChanger() = 0;
};

class IShaker {
public:
    virtual ~IShaker() = default;

    virtual void Shake(const ShakeParameters& shakeParameters) = 0;
    virtual void Stop() = 0;
};

// The tutorials' side of one battle. The base class is a battle without tutorials.
class BattleTutorial {
public:
    virtual ~BattleTutorial() = default;

    virtual void SubscribeToGameEvents() {}
    virtual void UnsubscribeFromGameEvents() {}
    virtual void ResumeTutorial() {}

    virtual bool IsAdventureTutorialStarted() const { return false; }
    virtual bool NeedHideAutoMoveButton() const { return false; }

    virtual void HandleUnitSelected(IUnitPresenter*) {}
    virtual void HandleUnitDeselected(IUnitPresenter*) {}
    virtual void HandleIdleCardClicked() {}
};

// One for the run, in World::Local. The tutorials set it.
struct BattleTutorialFactory {
    std::function<std::unique_ptr<BattleTutorial>(BattleController&, EndMoveButton*)> create;
};

}  // namespace mg::battle
