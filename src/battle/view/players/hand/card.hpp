// A spell card on the battle screen. It lies in a card place until it is used, and an effect takes it away.
#pragma once

#include <string>

#include "battle/engine/core/card_models.hpp"
#include "battle/engine/core/presenters.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {
class SpellCardView;
}

namespace mg::battle {

class CardPlace;
class CardSelection;
class SecretUI;

class Card : public Component, public ISpellCard {
public:
    Event<> OnCardMoveComplete;

    // A new card plays its arrival, at the end of which it tells the show place that it lies in.
    void Init(SpellStatePtr model, bool isNewCard);
    void SetCardBackId(int cardBackId);

    const SpellStatePtr& SpellCardStateModel() const override { return _model; }
    void SetSpellCardStateModel(SpellStatePtr model) override { _model = std::move(model); }
    int CardNumber() const { return _model->cardNumber; }
    bool IsVisible() const { return _model->isVisible; }
    bool IsFaceShown() const;
    bool IsUsed() const { return _isUsed; }
    std::string ToString() const;

    // Points are in the world.
    Vec2 Position() const { return Object().WorldPosition(); }
    float Width() const { return Object().WorldBounds().Size().x; }
    Vec2 ActionArrowStartPosition() const { return _actionArrowStartPosition->WorldPosition(); }
    // Null while an effect carries the card.
    CardPlace* GetCardPlace() const;

    void Move(Vec2 position, bool instantly);
    bool IsMoving() const { return _isMoving; }
    void Drag(Vec2 dragPosition);
    void Rotate(float angle);
    void Scale(float scale);
    void ResetPosition(float scale);
    // Its rank in the hand, which it keeps while it is drawn above the others.
    int SiblingIndex() const { return _siblingIndex; }
    void UpdateSiblingIndex(int index);

    void Show();
    void ShowPreview();
    void SetVisible(bool isVisible);

    void Use(SpellStatePtr model, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer,
             Completion onComplete) override;
    // The effect flies to the icon of a new secret, or from that of a revealed one.
    void Use(SpellStatePtr model, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer, SecretUI* secretCardIcon,
             Completion onComplete);

private:
    struct Usage {
        bool isSecretAdd = false;
        bool isSecretPlay = false;
        bool isHumanPlayer = false;

        std::string EffectKey() const;
    };

    void OnUpdate() override;
    void HandleCanUseChanged(bool canUse);
    void EmitHide();
    void NewCardAnimationOnCardFaceShown();
    void NewCardAnimationOnCardCreated();
    Routine UseSpellCoroutine(SpellStatePtr model, Usage usage, Completion onComplete);
    Routine Deactivate(Usage usage);

    Handle<CardSelection> _cardSelection;
    Handle<ui::SpellCardView> _spellCardView;
    Handle<SceneObject> _actionArrowStartPosition;
    Handle<SceneObject> _pose;  // holds the picture, and trails behind the card's own size and angle
    Vec2 _dragPivotOffset{};

    SpellStatePtr _model;
    Handle<BattleController> _battleController;
    Handle<SecretUI> _secretCardIcon;
    Subscription _canUseChanged;
    Subscription _comboChanged;
    int _siblingIndex = 0;
    Vec2 _movePosition{};
    float _moveSpeed = 0;
    bool _isMoving = false;
    bool _isUsed = false;
};

// It stands on the battle controller's object, or below it.
class SpellCardsFactory : public Component {
public:
    // The caller puts the card into a place.
    Card& CreateCard(int cardBackId, SpellStatePtr model, bool isNewCard);

private:
    Template _cardPrefab;
};

}  // namespace mg::battle
