// One player's share of the battle's interface: name, hero, mana, hand, secrets and the aiming arrow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/sound/sound_id.hpp"
#include "battle/engine/core/battle_types.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::battle {

class ActionArrow;
class Card;
class CardPlace;
class Hero;
class IdleCardPlace;
class ShowCardPlace;
class SpellCardsFactory;
class MoveController;
class PlayerMana;
class SecretUI;
class UnitPlace;
struct HeroModel;

class PlayerUI : public Component {
public:
    // These two run for every game state: the first clears away what the second built.
    void ResetAll();
    void Construct(PlayerModel& playerModel);

    void SetPlayerName(const std::string& name);
    void SetMana(int mana);
    void SetFirstMove(bool isFirstMove);
    void SetActiveHeroAbility(bool isActive);

    Hero& GetHero() const { return *_hero; }
    PlayerMana& Mana() const { return *_mana; }
    // The opened hand while it holds cards, else the hand at rest.
    CardPlace& GetActiveCardPlace() const;
    CardPlace& IdleCardPlace() const { return *_idleCardPlace; }
    CardPlace& ActiveCardPlace() const { return *_activeCardPlace; }
    // In the world.
    Vec2 HeroPosition() const;
    Vec2 GetHeroAbilityPosition() const;

    // The hand. A new card shows itself first and is in the hand only once it has moved there.
    Card* GetCard(int cardNumber) const;
    bool HasCardInPreview() const;
    void AddNewCard(const SpellStatePtr& state, int cardBackId, bool isDealingInStartTurn);

    // Bound in the templates to the card places' events.
    Event<> OnMoveCardsToActive;
    void MoveCardsToActive();
    void MoveCardsToIdle();
    void OnNewCardCreated(Card& card);
    void OnCardDrag(Vec2 position, Card& card);
    void OnUseCardFailed(Card& card);
    void HandleDragCardCancelled(Card& card);
    void HideArrow();
    void HideUnitActionArrow();
    // The arrow's short form, at the hero's ability.
    void ShowHeroAbilityArrow();

    // Each of these completes once, also if the card is missing.
    void PresentThrowSpellCard(const SpellStatePtr& state, bool isHumanPlayer, bool isSecretSpellCard,
                               Completion onComplete);
    void PresentRevealSecretSpellCard(const SpellStatePtr& state, bool isHumanPlayer, int cardBackId,
                                      Completion onComplete);
    void CancelHumanSecretCard(const SpellCardStateModel& secret, const Completion& onComplete);

    // Icons are matched to secrets by card number. A removed one lasts until the end of the frame.
    SecretUI& AddSecret(const SpellStatePtr& secret);
    std::vector<SecretUI*> AddSecrets(const std::vector<SpellStatePtr>& secrets);
    SecretUI* GetSecretIcon(const SpellCardStateModel& secret) const;
    bool HasSecretIcon(const SpellCardStateModel& secret) const { return GetSecretIcon(secret) != nullptr; }
    void RemoveSecret(const SpellCardStateModel& secret);
    void CancelSecret(const SpellCardStateModel& secret) { RemoveSecret(secret); }

    // Drops the card or the ability that is being aimed.
    void OnMoveCanceled();

private:
    void OnAwake() override;
    void BindMoveInput(MoveController& moveController);
    void ShowSimpleHint(std::string_view key) const;
    void PlaySound(app::SoundId sound) const;
    void OnHeroAbilityDrag(Vec2 position);
    void OnUnitDrag(UnitPlace& unitPlace, Vec2 position);

    bool _isHuman = false;
    Handle<Text> _playerName;
    Handle<PlayerMana> _mana;
    Handle<Hero> _hero;
    Handle<CardPlace> _idleCardPlace;
    Handle<CardPlace> _activeCardPlace;
    Handle<ShowCardPlace> _showCardPlace;
    Handle<ActionArrow> _actionArrow;        // of cards and of the hero's ability
    Handle<ActionArrow> _unitActionArrow;    // of units
    Handle<SceneObject> _actionArrowOrigin;  // where the hero's ability is aimed from
    Handle<SceneObject> _secrets;
    Handle<SceneObject> _firstMove;
    Template _playerSecretPrefab;
    Handle<SpellCardsFactory> _spellCardsFactory;

    std::vector<Subscription> _modelSubscriptions;
};

}  // namespace mg::battle
