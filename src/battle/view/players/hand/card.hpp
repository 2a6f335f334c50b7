// A spell card on the battle screen. It lies in one of its player's card places, glides to where the place puts it,
// follows the pointer while dragged, and once used is handed to a card effect that plays it off the board.
#pragma once

#include <string>
#include <vector>

#include "battle/engine/battle_presentation.hpp"
#include "battle/engine/core/card_models.hpp"
#include "battle/engine/core/presenters.hpp"
#include "battle/view/effects/card_vfx.hpp"
#include "engine/assets/template.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ClipPlayer;
class Group;
class Image;
class ParticleSystem;
}  // namespace mg::inline engine

namespace mg::ui {
class SpellCardView;
}

namespace mg::battle {

class CardPlace;
class SecretUI;

// The card's glow, which says that it can be played now, and its clips.
class CardSelection : public Component {
public:
    Handle<ParticleSystem> HideParticles;
    Handle<Image> Highlight;
    // The glow's look for each of plain, combo, gold and gold combo.
    Color HighlightNormal;
    Color HighlightCombo;
    Color HighlightNormalGold;
    Color HighlightComboGold;
    Handle<Image> SkeletImage;
    Handle<ClipPlayer> Animation;
    Handle<Group> MainCanvasGroup;

    void SetCombo(bool isCombo);
    void SetGold(bool isGold);
    void SetActive(bool isActive);
    void SetVisible(bool isVisible);
    void PlayNewCardAnimation(bool isFaceShown);
    void SetAlpha(float alpha);
    void EmitHideParticles();

private:
    void ApplyMaterial();

    bool _isCombo = false;
    bool _isGold = false;
};

class Card : public Component, public ISpellCard, public IFlyingCard {
public:
    // The effects that a card may play as it leaves the hand.
    static std::vector<std::string> DeactivationKeys();

    Handle<CardSelection> CardSelection;
    Handle<ui::SpellCardView> SpellCardView;
    // From the pointer to the card's pivot while it is dragged, in the card's own space.
    Vec2 DragPivotOffset{};

    // Raised when a glide reaches its spot.
    Event<> OnCardMoveComplete;

    // A new card plays its arrival clip, and one whose face was up turns it down until the clip shows it.
    void Init(SpellStatePtr spellCardStateModel, bool isNewCard);

    const SpellStatePtr& SpellCardStateModel() const override { return _model; }
    void SetSpellCardStateModel(SpellStatePtr model) override { _model = std::move(model); }
    int CardNumber() const { return _model->cardNumber; }
    bool IsVisible() const { return _model && _model->isVisible; }
    bool IsFaceShown() const;
    void SetCardBackId(int cardBackId);
    bool IsUsed() const { return _isUsed; }
    bool IsMoving() const override { return _isMoving; }
    int SiblingIndex() const { return _siblingIndex; }
    std::string ToString() const;

    // Points are in the world.
    Vec2 Position() const { return Object().WorldPosition(); }
    void SetPosition(Vec2 position) { Object().SetWorldPosition(position); }
    Vec2 ActionArrowStartPosition() const;
    CardPlace* GetCardPlace() const;

    void Move(Vec2 position, bool instantly);
    void Drag(Vec2 dragPosition);
    void Rotate(float angle);
    void Scale(float scale);
    void ResetPosition(float scale);
    void UpdateSiblingIndex(int index);
    void ShowPreview();
    void Show();
    void SetVisible(bool isVisible) override;

    // Called by the card's clips.
    void EmitHide();
    void NewCardAnimationOnCardFaceShown();
    void NewCardAnimationOnCardCreated();

    // Completes once, also when the card was used already.
    void Use(SpellStatePtr state, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer, SecretUI* secretCardIcon,
             Completion onComplete);
    void Use(SpellStatePtr state, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer,
             Completion onComplete) override;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void HandleCanUseChanged(bool value);
    void HandleComboChanged(bool value);
    void RestoreDrawOrder();
    Routine UseSpellCoroutine(bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer, Completion onComplete);
    Routine Deactivate(bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer);
    Routine FadeAway();

    Handle<SceneObject> _actionArrowStartPosition;

    SpellStatePtr _model;
    Handle<BattleController> _battleController;
    Handle<IBattleEffects> _vfxController;
    Handle<SecretUI> _secretCardIcon;
    Subscription _canUseChanged;
    Subscription _comboChanged;
    Vec2 _movePosition{};
    float _moveSpeed = 0;
    int _siblingIndex = 0;
    bool _isMoving = false;
    bool _isUsed = false;
};

// Makes the cards of a hand from the one card template.
class SpellCardsFactory : public Component {
public:
    Template CardPrefab;

    // The caller puts the card into a place.
    Card& CreateCard(int cardBackId, SpellStatePtr spellCardStateModel, bool isNewCard, SceneObject* parent);
};

}  // namespace mg::battle
