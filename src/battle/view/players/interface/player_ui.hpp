// One player's share of the battle's interface: name, hero, mana, hand, secrets and the aiming arrows.
#pragma once

#include <string>

#include "battle/engine/core/battle_types.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::battle {

class ActionArrow;
class BattleHintService;
class Card;
class CardPlace;
class Hero;
class PlayerMana;
class SecretUI;
class SpellCardsFactory;
class UnitPlace;
struct HeroModel;

class PlayerUI : public Component {
public:
    Event<> OnMoveCardsToActive;

    // These two run for every game state: the first clears away what the second built.
    void ResetAll();
    void Construct(PlayerModel& playerModel, BattleHintService& battleHintService);

    void SetPlayerName(const std::string& name);
    void SetMana(int mana);
    void SetHero(const HeroModel& hero);
    void SetFirstMove(bool isFirstMove) { _firstMove->SetActive(isFirstMove); }
    void SetActiveHeroAbility(bool isActive);
    void ShowSimpleHint(const std::string& message);

    Hero& GetHero() const { return *_hero; }
    PlayerMana& Mana() const { return *_mana; }
    // In the world.
    Vec2 HeroPosition() const;
    Vec2 GetHeroAbilityPosition() const { return _actionArrowOrigin->WorldPosition(); }

    // The hand. A card that is still being shown as new is not in it yet.
    CardPlace& GetIdleCardPlace() const { return *_idleCardPlace; }
    CardPlace& GetOpenedCardPlace() const { return *_activeCardPlace; }
    // The one of the two that holds the cards.
    CardPlace& GetActiveCardPlace() const;
    Card* GetCard(int cardNumber) const;
    bool HasCardInPreview() const;
    void AddNewCard(const SpellStatePtr& state, int cardBackId, bool isDealingInStartTurn);
    void MoveCardsToActive();
    void MoveCardsToIdle();

    // Each of these completes once, also if the card is missing.
    void PresentThrowSpellCard(const SpellStatePtr& state, bool isHumanPlayer, bool isSecretSpellCard,
                               Completion onComplete);
    void PresentRevealSecretSpellCard(const SpellStatePtr& state, bool isHumanPlayer, int cardBackId,
                                      Completion onComplete);
    void CancelHumanSecretCard(const SpellCardStateModel& secret, const Completion& onComplete);

    // Icons are matched to secrets by card number. A removed one lasts until the end of the frame.
    SecretUI& AddSecret(const SpellStatePtr& secret);
    void AddSecrets(const std::vector<SpellStatePtr>& secrets);
    SecretUI* GetSecretIcon(const SpellCardStateModel& secret) const;
    bool HasSecretIcon(const SpellCardStateModel& secret) const { return GetSecretIcon(secret) != nullptr; }
    SecretUI* RemoveSecret(const SpellCardStateModel& secret);
    void CancelSecret(const SpellCardStateModel& secret) { RemoveSecret(secret); }

    // Drops the card or the ability that is being aimed.
    void OnMoveCanceled();

private:
    void InitFromModel(const PlayerModel& model);

    void OnNewCardCreated(Card& card);
    void OnUseCardFailed(Card& card);
    void HandleDragCardCancelled();
    void OnCardDrag(Vec2 position, Card& card);
    void OnUnitDrag(UnitPlace& unitPlace, Vec2 position);
    void HideUnitActionArrow();
    void ShowHeroAbilityArrow() { OnHeroAbilityDrag(GetHeroAbilityPosition()); }
    void OnHeroAbilityDrag(Vec2 position);
    void OnHeroAbilityUse(Vec2) { HideHeroAbilityArrow(); }
    void HideHeroAbilityArrow();

    Handle<Text> _playerName;
    Handle<PlayerMana> _mana;
    Handle<Hero> _hero;
    Handle<CardPlace> _idleCardPlace;
    Handle<CardPlace> _activeCardPlace;
    Handle<CardPlace> _showCardPlace;
    Handle<ActionArrow> _actionArrow;  // of cards and of the hero's ability
    Handle<ActionArrow> _unitActionArrow;
    Handle<SceneObject> _actionArrowOrigin;
    Handle<SceneObject> _secrets;
    Handle<SceneObject> _firstMove;
    Template _playerSecretPrefab;

    Handle<BattleHintService> _battleHintService;
    Handle<SpellCardsFactory> _spellCardsFactory;
    std::vector<Subscription> _subscriptions;
    bool _isHuman = false;
};

}  // namespace mg::battle
