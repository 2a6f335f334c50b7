// One side of the battle on the screen. It turns the battle logic's calls into work on its interface and its places.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/battle_presentation.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class PlayerAssistant;
class PlayerSessionParameters;
class PlayerUI;
class Unit;
class UnitFactory;
class UnitPlace;
struct SessionParameterAutoMove;

class Player : public Component, public IPlayerPresenter {
public:
    Player();
    ~Player() override;

    Event<UnitPlace&, Unit&> OnUnitCreatedAtPlace;

    // A battle window's controller has no other kind of presenter.
    static Player& Of(IPlayerPresenter& presenter) { return static_cast<Player&>(presenter); }

    void Construct(BattleController& controller) override;
    void InitState(const PlayerState& playerState, const PlaceInfo* placeInfo, const GameState& gameState) override;

    PlayerUI& UI() const { return *_ui; }
    Vec2 HeroPosition() const;
    Vec2 GetHeroAbilityPosition() const;
    void UpdateNick(const std::string& nickname);

    // Both are false until the table has said otherwise.
    bool AutoMove() const override;
    bool BotSpeed() const;
    void SetAutoMove(bool isEnabled) override;
    void SetBotSpeed(bool isEnabled) override;
    // Null before the first game state.
    SessionParameterAutoMove* GetAutoMoveSessionParameter() const;

    // Units. A model for a place that is not this player's throws.
    std::vector<IUnit*> CreateUnits(const std::vector<UnitStatePtr>& models) override;
    IUnit& ShowUnit(const UnitStatePtr& model) override;
    UnitPlace* GetUnitPlace(int placeNumber) const;
    Unit& CreateUnitAtPlace(UnitPlace& unitPlace, const UnitStatePtr& model);
    void DestroyUnitAtPlace(UnitPlace& unitPlace);

    // Cards. A throw and a reveal hold the battle back until the card has been played.
    ISpellCard* GetCard(int cardNumber) const override;
    bool CanUseCard() const;
    void AddCardToHand(const SpellStatePtr& card, bool isDealingInStartTurn) override;
    void ThrowSpellCard(const SpellStatePtr& card, bool addSpellToSecret) override;
    void ThrowHumanSpellCard(int cardNumber) override;
    void RevealSecretSpellCard(const SpellStatePtr& secretCard) override;
    void CancelSecretSpellCard(const SpellStatePtr& secretCard) override;
    void ApplySpellEffect(const std::string& spellCardName, SpellEffectType effectType, int ownerNumber,
                          const PlaceNumbers& targets) override;

    void SetActiveHeroAbility(bool isActive) override;
    void UseHeroAbility(const PlaceNumbers& targetUnitPlaceNumbers) override;
    void OnMoveCanceled() override;

private:
    void OnAwake() override;
    void OnDestroy() override;

    bool IsNamelessTutorial() const;
    void InitName();
    Completion CloseGate();
    Routine ThrowWhenCardsAreReady(SpellStatePtr card, bool addSpellToSecret, Completion onComplete);
    void PresentThrow(const SpellStatePtr& card, bool addSpellToSecret, const Completion& release);

    bool _isHuman = false;
    Handle<PlayerUI> _ui;

    Handle<BattleController> _battleController;
    Handle<UnitFactory> _unitFactory;
    std::vector<Handle<UnitPlace>> _unitsPlaces;
    std::unique_ptr<PlayerAssistant> _playerAssistant;
    std::unique_ptr<PlayerSessionParameters> _playerSessionParameters;
};

}  // namespace mg::battle
