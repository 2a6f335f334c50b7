// A spell card on the battle screen. It lies in a hand until it is used, and then flies off and fades.
#pragma once

#include <string>

#include "battle/engine/core/card_models.hpp"
#include "battle/engine/core/presenters.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {
class SpellCardView;
}

namespace mg::battle {

class CardPlace;

class Card : public Component, public ISpellCard {
public:
    // A new card slides in from the side of the board.
    void Init(SpellStatePtr model, int cardBackId, bool isNewCard);

    const SpellStatePtr& SpellCardStateModel() const override { return _model; }
    void SetSpellCardStateModel(SpellStatePtr model) override;
    int CardNumber() const { return _model->cardNumber; }
    bool IsFaceShown() const;
    bool IsUsed() const { return _isUsed; }
    std::string ToString() const;

    // Points are in the world. A card moves towards its spot by itself.
    Vec2 Position() const { return Object().WorldPosition(); }
    void Move(Vec2 position, bool instantly);
    void SetLift(bool lifted) { _lifted = lifted; }
    void Drag(Vec2 position);
    bool IsDragged() const { return _dragged; }
    void EndDrag() { _dragged = false; }
    CardPlace* GetCardPlace() const;

    // Flies to the target point, shows its face on the way, and is gone when it calls back.
    void Use(SpellStatePtr model, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer,
             Completion onComplete) override;
    void FlyTo(Vec2 target) { _flightTarget = target; }

private:
    void OnUpdate() override;
    void HandleCanUseChanged(bool canUse);
    Routine UseSpellCoroutine(Completion onComplete);

    Handle<ui::SpellCardView> _spellCardView;
    Handle<SceneObject> _highlight;
    Handle<SceneObject> _combo;

    SpellStatePtr _model;
    Handle<BattleController> _battleController;
    Subscription _canUseChanged;
    Subscription _comboChanged;
    Vec2 _spot{};
    Vec2 _flightTarget{};
    bool _hasSpot = false;
    bool _lifted = false;
    bool _dragged = false;
    bool _isUsed = false;
    int _cardBackId = 0;
};

}  // namespace mg::battle
