/*
 * Links one player's widgets to the battle model on one side and, for the human, to the move input
 * on the other. OnAwake binds the gestures, while Construct rebuilds cards, secret icons and model
 * subscriptions after ResetAll has cleared them. A new card waits in the preview place, then joins
 * the opened hand or the one at rest, and Card::Use plays it and takes over the completion. Secret
 * icons are matched by card number, which lets a presentation add one before the model reports it.
 */
#include "battle/view/players/interface/player_ui.hpp"

#include "app/localization/l10n.hpp"
#include "app/services/all_services.hpp"
#include "app/sound/sound_service.hpp"
#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/engine/services/battle_hint_service.hpp"
#include "battle/view/players/hand/card.hpp"
#include "battle/view/players/hand/card_place.hpp"
#include "battle/view/players/interface/action_arrow.hpp"
#include "battle/view/players/interface/hero.hpp"
#include "battle/view/players/interface/player_mana.hpp"
#include "battle/view/players/interface/secret_ui.hpp"
#include "battle/view/players/move_controller.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {
namespace {

}  // namespace

MG_COMPONENT(PlayerUI, Component, _isHuman, _playerName, _mana, _hero, _idleCardPlace, _activeCardPlace, _showCardPlace,
             _actionArrow, _unitActionArrow, _actionArrowOrigin, _secrets, _firstMove, _playerSecretPrefab,
             _spellCardsFactory, OnMoveCardsToActive, MoveCardsToActive, MoveCardsToIdle, OnNewCardCreated, OnCardDrag,
             OnUseCardFailed, HandleDragCardCancelled, HideArrow, HideUnitActionArrow, ShowHeroAbilityArrow,
             OnMoveCanceled);

// Without a MoveController above it in the scene, the human's interface stays unbound too.
void PlayerUI::OnAwake() {
    if (!_isHuman) return;
    if (MoveController* moveController = Object().FindInParents<MoveController>()) BindMoveInput(*moveController);
}

// The human's gestures on the hero and the units go to the move input, and the arrow follows them. The hand's are
// bound in the template.
void PlayerUI::BindMoveInput(MoveController& moveController) {
    // Kept as a handle and tested at each call, since the subscriptions can outlive the
    // controller.
    Handle<MoveController> input = &moveController;
    _hero->OnAbilityStart.Subscribe(this, &PlayerUI::ShowHeroAbilityArrow);
    _hero->OnAbilityDrag.Subscribe(this, [this, input](Vec2 position) {
        _actionArrow->Draw(GetHeroAbilityPosition(), position);
        if (input) input->OnHeroAbilityDrag(position);
    });
    _hero->OnAbilityUse.Subscribe(this, [this, input](Vec2 position) {
        HideArrow();
        if (input) input->OnHeroAbilityUse(position);
    });
    _hero->OnAbilityEnd.Subscribe(this, [this] { HideArrow(); });

    Player* player = Object().FindInParents<Player>();
    if (!player) return;
    // Inactive places are included because they are bound just this once: a place switched on
    // later would otherwise deliver no drags.
    for (UnitPlace* place : player->Object().FindAllInChildren<UnitPlace>(Inactive::Include)) {
        place->OnUnitDrag.Subscribe(this, [this, input](UnitPlace& from, Vec2 position) {
            OnUnitDrag(from, position);
            if (input) input->OnUnitActionDrag(from, position);
        });
        place->UseUnitEvent.Subscribe(this, [this, input](UnitPlace& from, Vec2 position) {
            HideUnitActionArrow();
            if (input) input->OnUnitAction(from, position);
        });
        place->UseUnitFailedEvent.Subscribe(this, [this](UnitPlace&) { HideUnitActionArrow(); });
    }
}

// Does nothing outside a battle or without the hint service. The key names a localized text and is
// not shown itself.
void PlayerUI::ShowSimpleHint(std::string_view key) const {
    const auto* controller = Object().FindInParents<BattleController>();
    if (auto* hints = controller ? controller->GetMicroService<BattleHintService>() : nullptr) {
        hints->ShowHint(BattleHintType::Simple, app::L10n(key));
    }
}

void PlayerUI::HideArrow() {
    if (_actionArrow) _actionArrow->Hide();
}

void PlayerUI::HideUnitActionArrow() {
    if (_unitActionArrow) _unitActionArrow->Hide();
}

// Both ends start at the same point, so the arrow has no length until OnAbilityDrag moves its far
// end.
void PlayerUI::ShowHeroAbilityArrow() {
    _actionArrow->Draw(GetHeroAbilityPosition(), GetHeroAbilityPosition());
}

void PlayerUI::OnUnitDrag(UnitPlace& unitPlace, Vec2 position) {
    if (_unitActionArrow) _unitActionArrow->Draw(unitPlace.GetPlatform().Object().WorldPosition(), position);
}

void PlayerUI::PlaySound(app::SoundId sound) const {
    if (auto* sounds = app::AllServices::Find<app::ISoundService>()) sounds->PlaySound(sound);
}

void PlayerUI::ResetAll() {
    _activeCardPlace->DestroyCards();
    _showCardPlace->DestroyCards();
    _idleCardPlace->DestroyCards();
    // Icons are destroyed at once and not at the end of the frame, so Construct can follow
    // directly without old icons among the children. Children that carry no SecretUI are left
    // alone.
    if (_secrets) {
        for (SceneObject* icon : _secrets->Children()) {
            if (icon->Find<SecretUI>()) icon->DestroyNow();
        }
    }
    // Construct adds a full set of subscriptions on each run, so the old set has to go, or one
    // mana change would be handled twice.
    _modelSubscriptions.clear();
    HideArrow();
    HideUnitActionArrow();
}

// The name is the player's to write, which keeps it back early in the battle tutorial.
void PlayerUI::Construct(PlayerModel& playerModel) {
    _hero->Init(playerModel.heroModel);
    // The ability stays locked until SetActiveHeroAbility reports a possible hero move.
    _hero->SetCanUse(false);
    SetMana(playerModel.Mana());
    SetFirstMove(playerModel.isFirstMovingPlayer);
    // These cards go straight to the hand at rest and skip the preview place that AddNewCard uses.
    for (const SpellStatePtr& state : playerModel.spellHand) {
        Card& card = _spellCardsFactory->CreateCard(playerModel.cardBackId, state, false, &_idleCardPlace->Object());
        card.UpdateSiblingIndex(CardPlace::NextCardIndex());
        _idleCardPlace->AddCardInstantly(card);
    }
    AddSecrets(playerModel.ActiveSpellSecrets());

    // The card places' events are kept together with the model's, so that ResetAll drops them as
    // well.
    _modelSubscriptions.push_back(
        _activeCardPlace->OnDragCardCanceled.Subscribe([this](Card& card) { HandleDragCardCancelled(card); }));
    _modelSubscriptions.push_back(
        _idleCardPlace->OnDragCardCanceled.Subscribe([this](Card& card) { HandleDragCardCancelled(card); }));
    _modelSubscriptions.push_back(playerModel.OnManaChanged.Subscribe([this](int mana) { SetMana(mana); }));
    _modelSubscriptions.push_back(playerModel.OnSecretAdded.Subscribe([this](const SpellStatePtr& secret) {
        // PresentThrowSpellCard may have added the icon already, still hidden at scale 0. A second
        // one would stay behind when RemoveSecret takes the first.
        if (!HasSecretIcon(*secret)) AddSecret(secret);
    }));
    _modelSubscriptions.push_back(
        playerModel.OnSecretRemoved.Subscribe([this](const SpellStatePtr& secret) { RemoveSecret(*secret); }));
}

void PlayerUI::SetPlayerName(const std::string& name) {
    _playerName->SetLiteral(name);
}

void PlayerUI::SetMana(int mana) {
    _mana->SetMana(mana);
}

void PlayerUI::SetFirstMove(bool isFirstMove) {
    if (_firstMove) _firstMove->SetActive(isFirstMove);
}

void PlayerUI::SetActiveHeroAbility(bool isActive) {
    _hero->SetCanUse(isActive);
}

Vec2 PlayerUI::HeroPosition() const {
    return _hero->Object().WorldPosition();
}

Vec2 PlayerUI::GetHeroAbilityPosition() const {
    return _actionArrowOrigin ? _actionArrowOrigin->WorldPosition() : _hero->AbilityPosition();
}

CardPlace& PlayerUI::GetActiveCardPlace() const {
    return _activeCardPlace->HasCards() ? *_activeCardPlace : *_idleCardPlace;
}

Card* PlayerUI::GetCard(int cardNumber) const {
    return GetActiveCardPlace().GetCard(cardNumber);
}

bool PlayerUI::HasCardInPreview() const {
    return _showCardPlace->HasCards();
}

void PlayerUI::AddNewCard(const SpellStatePtr& state, int cardBackId, bool isDealingInStartTurn) {
    Card& card = _spellCardsFactory->CreateCard(cardBackId, state, true, &_showCardPlace->Object());
    _showCardPlace->AddCardInstantly(card);
    if (!isDealingInStartTurn) return;
    PlaySound(app::SoundId::GameplayNewCardsAppearing);
    // A one-shot subscription: the callback shares ownership of it and so can end it after the
    // sound. Without the reset, a later completed move of the same card would play the sound
    // again.
    auto arrived = std::make_shared<Subscription>();
    *arrived = card.OnCardMoveComplete.Subscribe([this, arrived] {
        PlaySound(app::SoundId::GameplayNewCardsInHand);
        arrived->Reset();
    });
}

// AddCard comes first, so that RepositionCards lays out the hand with the new card in it.
void PlayerUI::OnNewCardCreated(Card& card) {
    CardPlace& place = GetActiveCardPlace();
    place.AddCard(card);
    card.UpdateSiblingIndex(CardPlace::NextCardIndex());
    place.RepositionCards(false);
}

// The event follows the move, so listeners find the cards in the opened hand. An empty hand at
// rest raises nothing.
void PlayerUI::MoveCardsToActive() {
    if (!_idleCardPlace->HasCards()) return;
    _idleCardPlace->MoveCardsTo(*_activeCardPlace);
    OnMoveCardsToActive.Raise();
}

void PlayerUI::MoveCardsToIdle() {
    if (!_activeCardPlace->HasCards()) return;
    _activeCardPlace->MoveCardsTo(*_idleCardPlace);
    if (_isHuman) PlaySound(app::SoundId::GameplayCardsPreviewClosed);
}

void PlayerUI::OnCardDrag(Vec2 position, Card& card) {
    // Over the card itself the pointer is not aiming at anything yet, and the arrow is left as it
    // is.
    if (card.Object().WorldBounds().Contains(position)) return;
    _actionArrow->Draw(card.ActionArrowStartPosition(), position);
}

void PlayerUI::OnUseCardFailed(Card& card) {
    // With 3 mana, a card that costs 4 gives the hint. One that costs 3 failed for another reason,
    // which gets no hint here.
    if (_mana->ManaValue() < card.SpellCardStateModel()->cost) ShowSimpleHint("player_hint_not_enough_mana");
}

void PlayerUI::HandleDragCardCancelled(Card&) {
    PlaySound(app::SoundId::GameplayCardsPreviewClosed);
}

// GetCard looks in the opened hand if that holds cards, else in the hand at rest. A missing card
// is logged and completes at once, so that whoever waits for the completion is not left hanging.
void PlayerUI::PresentThrowSpellCard(const SpellStatePtr& state, bool isHumanPlayer, bool isSecretSpellCard,
                                     Completion onComplete) {
    Card* card = GetCard(state->cardNumber);
    if (!card) {
        LogError("Can't find card {} in player {}", state->SpellCard() ? state->SpellCard()->name : "?",
                 _playerName ? _playerName->PlainText() : std::string());
        return onComplete();
    }
    Handle<SecretUI> icon;
    // The icon has to exist before Card::Use, which receives it, but at scale 0 it stays unseen
    // until the use completes.
    if (isSecretSpellCard) {
        icon = &AddSecret(state);
        icon->Object().scale = Vec2{0};
    }
    // The icon is tested in the callback because ResetAll or RemoveSecret can destroy it while the
    // card is still being used.
    card->Use(state, isSecretSpellCard, false, isHumanPlayer, icon.Get(), [icon, onComplete = std::move(onComplete)] {
        if (icon) icon->Object().scale = Vec2{1};
        onComplete();
    });
}

void PlayerUI::PresentRevealSecretSpellCard(const SpellStatePtr& state, bool isHumanPlayer, int cardBackId,
                                            Completion onComplete) {
    // The card is made anew from the secret's state and put in the preview place, not looked up in
    // the hand.
    Card& card = _spellCardsFactory->CreateCard(cardBackId, state, false, &_showCardPlace->Object());
    _showCardPlace->AddCard(card);
    card.Move({}, true);
    card.SetVisible(false);
    _showCardPlace->RepositionCards(true);
    card.Object().SetLocalPosition({});
    // Looked up before RemoveSecret, since GetSecretIcon passes over doomed icons. The removed
    // icon lasts until the end of the frame, so Use is still given an existing object, or null if
    // the secret had no icon.
    SecretUI* icon = GetSecretIcon(*state);
    RemoveSecret(*state);
    card.Use(state, false, true, isHumanPlayer, icon, std::move(onComplete));
}

// An empty completion is accepted; a given one runs before this returns.
void PlayerUI::CancelHumanSecretCard(const SpellCardStateModel& secret, const Completion& onComplete) {
    LogInfo("CancelHumanSecretCard: {}", secret.SpellCard() ? secret.SpellCard()->name : "?");
    RemoveSecret(secret);
    if (onComplete) onComplete();
}

SecretUI& PlayerUI::AddSecret(const SpellStatePtr& secret) {
    SecretUI& icon = _playerSecretPrefab.Instantiate<SecretUI>(_secrets);
    icon.spellCardState = secret;
    return icon;
}

std::vector<SecretUI*> PlayerUI::AddSecrets(const std::vector<SpellStatePtr>& secrets) {
    std::vector<SecretUI*> icons;
    for (const SpellStatePtr& secret : secrets) icons.push_back(&AddSecret(secret));
    return icons;
}

SecretUI* PlayerUI::GetSecretIcon(const SpellCardStateModel& secret) const {
    if (!_secrets) return nullptr;
    for (SceneObject* child : _secrets->Children()) {
        SecretUI* icon = child->Find<SecretUI>();
        // A doomed icon stays among the children until the frame ends. Skipping it lets a secret
        // with the same card number get a new icon within that frame.
        if (icon && !child->Doomed() && icon->spellCardState && icon->spellCardState->cardNumber == secret.cardNumber) {
            return icon;
        }
    }
    return nullptr;
}

// A secret without an icon is ignored, so a repeated removal does no harm.
void PlayerUI::RemoveSecret(const SpellCardStateModel& secret) {
    if (SecretUI* icon = GetSecretIcon(secret)) icon->Object().Destroy();
}

// Both hands are told because the aimed card may lie in either, and both arrows are hidden
// whichever aim was under way.
void PlayerUI::OnMoveCanceled() {
    _activeCardPlace->CancelCardAction();
    _idleCardPlace->CancelCardAction();
    _hero->OnMoveCanceled();
    HideArrow();
    HideUnitActionArrow();
}

}  // namespace mg::battle
