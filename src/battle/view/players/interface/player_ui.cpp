#include "battle/view/players/interface/player_ui.hpp"

#include "app/localization/l10n.hpp"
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
#include "core/logging/log_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/PLAYER_UI");

// Where a played card shows itself, a little above the middle of the board.
constexpr Vec2 kShowCardPosition{0, 120};

}  // namespace

MG_COMPONENT(PlayerUI, Component, _isHuman, _playerName, _mana, _hero, _hand, _actionArrow, _secrets, _firstMove,
             _playerSecretPrefab, _cardPrefab);

void PlayerUI::OnAwake() {
    if (!_isHuman) return;
    if (MoveController* moveController = Object().FindInParents<MoveController>()) BindMoveInput(*moveController);
}

// The human's gestures on the hand, the hero and the units go to the move input, and the arrow follows them.
void PlayerUI::BindMoveInput(MoveController& moveController) {
    Handle<MoveController> input = &moveController;
    _hand->OnDragEvent.Subscribe(this, [this, input](Vec2 position, Card& card) {
        _actionArrow->Draw(card.Position(), position);
        if (input) input->OnCardDrag(position, card);
    });
    _hand->OnUseCardEvent.Subscribe(this, [this, input](Card& card, Vec2 position) {
        HideArrow();
        if (input) input->OnUseCard(card, position);
    });
    _hand->OnUseCardFailed.Subscribe(this, [this](Card& card) {
        HideArrow();
        if (card.SpellCardStateModel()->cost > _mana->ManaValue()) ShowSimpleHint("player_hint_not_enough_mana");
    });
    _hand->OnCardMoveCanceled.Subscribe(this, [this, input](Card&) {
        HideArrow();
        if (input) input->UpdateActivePlayerMoves();
    });
    moveController.OnCardMoveCanceled.Subscribe(this, [this](Card&) { _hand->CancelCardAction(); });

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
    for (UnitPlace* place : player->Object().FindAllInChildren<UnitPlace>(Inactive::Include)) {
        place->OnUnitDrag.Subscribe(this, [this, input](UnitPlace& from, Vec2 position) {
            OnUnitDrag(from, position);
            if (input) input->OnUnitActionDrag(from, position);
        });
        place->UseUnitEvent.Subscribe(this, [this, input](UnitPlace& from, Vec2 position) {
            HideArrow();
            if (input) input->OnUnitAction(from, position);
        });
        place->UseUnitFailedEvent.Subscribe(this, [this](UnitPlace&) { HideArrow(); });
    }
}

void PlayerUI::ShowSimpleHint(std::string_view key) const {
    const auto* controller = Object().FindInParents<BattleController>();
    if (auto* hints = controller ? controller->GetMicroService<BattleHintService>() : nullptr) {
        hints->ShowHint(BattleHintType::Simple, app::L10n(key));
    }
}

void PlayerUI::HideArrow() {
    if (_actionArrow) _actionArrow->Hide();
}

void PlayerUI::OnUnitDrag(UnitPlace& unitPlace, Vec2 position) {
    if (const Unit* unit = unitPlace.GetUnit()) _actionArrow->Draw(unit->CenterPosition(), position);
}

void PlayerUI::ResetAll() {
    _hand->ResetCards();
    if (_secrets) {
        for (SceneObject* icon : _secrets->Children()) {
            if (icon->Find<SecretUI>()) icon->DestroyNow();
        }
    }
    _modelSubscriptions.clear();
    HideArrow();
}

void PlayerUI::Construct(PlayerModel& playerModel) {
    _placeNumber = playerModel.placeNumber;
    SetPlayerName(playerModel.name);
    _hero->Init(playerModel.heroModel);
    _hero->SetCanUse(false);
    SetMana(playerModel.Mana());
    SetFirstMove(playerModel.isFirstMovingPlayer);
    for (const SpellStatePtr& card : playerModel.spellHand) {
        Card& shown = _cardPrefab.Instantiate<Card>(&_hand->Object());
        shown.Init(card, playerModel.cardBackId, false);
    }
    _hand->RepositionCards(true);
    for (const SpellStatePtr& secret : playerModel.ActiveSpellSecrets()) AddSecret(secret);

    _modelSubscriptions.push_back(playerModel.OnManaChanged.Subscribe([this](int mana) { SetMana(mana); }));
    _modelSubscriptions.push_back(playerModel.OnSecretAdded.Subscribe([this](const SpellStatePtr& secret) {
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
    return _hero->AbilityPosition();
}

Card* PlayerUI::GetCard(int cardNumber) const {
    return _hand->GetCard(cardNumber);
}

bool PlayerUI::HasCardInPreview() const {
    return _hand->HeldCard() != nullptr;
}

void PlayerUI::AddNewCard(const SpellStatePtr& state, int cardBackId, bool) {
    Card& card = _cardPrefab.Instantiate<Card>(&_hand->Object());
    card.Init(state, cardBackId, true);
    _hand->AddCard(card, false);
}

void PlayerUI::PresentThrowSpellCard(const SpellStatePtr& state, bool isHumanPlayer, bool isSecretSpellCard,
                                     Completion onComplete) {
    Card* card = GetCard(state->cardNumber);
    // The opponent's hand may be unknown: its card then comes from behind its hero.
    if (!card && !isHumanPlayer) {
        card = &_cardPrefab.Instantiate<Card>(&Object());
        card->Init(state, 0, false);
        card->Object().SetWorldPosition(HeroPosition());
        card->Object().scale = {0.2f, 0.2f};
    }
    if (!card) {
        kLog.LogError("Can't find card {} in player {}", state->cardNumber, _placeNumber);
        return onComplete();
    }
    if (isSecretSpellCard && _secrets) {
        card->FlyTo(_secrets->WorldPosition());
    } else if (!isHumanPlayer) {
        card->FlyTo(kShowCardPosition);
    }
    // It leaves the hand for the board, at its present size.
    card->Object().SetParent(&Object(), Keep::World);
    card->Use(state, isSecretSpellCard, false, isHumanPlayer, std::move(onComplete));
    _hand->RepositionCards(false);
}

void PlayerUI::PresentRevealSecretSpellCard(const SpellStatePtr& state, bool isHumanPlayer, int cardBackId,
                                            Completion onComplete) {
    const SecretUI* icon = GetSecretIcon(*state);
    Card& card = _cardPrefab.Instantiate<Card>(&Object());
    card.Init(state, cardBackId, false);
    card.Object().SetWorldPosition(icon ? icon->Object().WorldPosition() : HeroPosition());
    card.Object().scale = {0.4f, 0.4f};
    card.FlyTo(kShowCardPosition);
    RemoveSecret(*state);
    card.Use(state, false, true, isHumanPlayer, std::move(onComplete));
}

void PlayerUI::CancelHumanSecretCard(const SpellCardStateModel& secret, const Completion& onComplete) {
    RemoveSecret(secret);
    onComplete();
}

SecretUI& PlayerUI::AddSecret(const SpellStatePtr& secret) {
    SecretUI& icon = _playerSecretPrefab.Instantiate<SecretUI>(_secrets);
    icon.spellCardState = secret;
    return icon;
}

SecretUI* PlayerUI::GetSecretIcon(const SpellCardStateModel& secret) const {
    if (!_secrets) return nullptr;
    for (SceneObject* child : _secrets->Children()) {
        SecretUI* icon = child->Find<SecretUI>();
        if (icon && !child->Doomed() && icon->spellCardState &&
            icon->spellCardState->cardNumber == secret.cardNumber) {
            return icon;
        }
    }
    return nullptr;
}

void PlayerUI::RemoveSecret(const SpellCardStateModel& secret) {
    if (SecretUI* icon = GetSecretIcon(secret)) icon->Object().Destroy();
}

void PlayerUI::OnMoveCanceled() {
    _hand->CancelCardAction();
    _hero->OnMoveCanceled();
    HideArrow();
}

}  // namespace mg::battle
