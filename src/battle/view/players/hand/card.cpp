/*
 * Carries a card from its creation in the hand to its removal after use. The factory makes it and
 * Init ties it to a state model, whose events then drive the highlight. Move only sets a goal, and
 * OnUpdate glides there frame by frame. Use starts a routine that reveals a hidden card, awaits
 * its leaving effect or a plain fade, destroys the object and reports back. Init must come first,
 * because most methods read the model without a check.
 */
#include "battle/view/players/hand/card.hpp"

#include <algorithm>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_model.hpp"
#include "battle/view/effects/vfx_effects_controller.hpp"
#include "battle/view/players/hand/card_place.hpp"
#include "battle/view/players/interface/secret_ui.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/group.hpp"
#include "engine/render/image.hpp"
#include "ui/kit/cards/spell_card_view.hpp"

namespace mg::battle {
namespace {

// Every glide covers its length in a fifth of a second; the snap ends it a little sooner.
constexpr float kMoveSpeedPerLength = 5;
// Compared with a squared length, so the snap happens within about 0.32 units of the goal.
constexpr float kSnapSquaredDistance = 0.1f;
constexpr float kPreviewScale = 1.2f;
constexpr double kPreviewSeconds = 1;
constexpr float kFadeSeconds = 0.35f;

std::string CardName(const SpellCardStateModel* state) {
    return state && state->SpellCard() ? state->SpellCard()->name : std::string("?");
}

constexpr char kDeactivate[] = "CardDeactivate";
constexpr char kAddSecretPlayer[] = "CardAddSecretPlayer";
constexpr char kAddSecretOpponent[] = "CardAddSecretOpponent";
constexpr char kPlaySecretPlayer[] = "CardPlaySecretPlayer";
constexpr char kPlaySecretOpponent[] = "CardPlaySecretOpponent";

// Adding a secret takes precedence over playing one: with both flags set, the opponent's card gets
// CardAddSecretOpponent. For an ordinary card the owner makes no difference.
std::string DeactivationKey(bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer) {
    if (isSecretAdd) return isHumanPlayer ? kAddSecretPlayer : kAddSecretOpponent;
    if (isSecretPlay) return isHumanPlayer ? kPlaySecretPlayer : kPlaySecretOpponent;
    return kDeactivate;
}

}  // namespace

MG_COMPONENT(CardSelection, Component, HideParticles, Highlight, HighlightNormal, HighlightCombo, HighlightNormalGold,
             HighlightComboGold, SkeletImage, Animation, MainCanvasGroup);
MG_COMPONENT(Card, Component, CardSelection, SpellCardView, _actionArrowStartPosition, DragPivotOffset,
             OnCardMoveComplete, EmitHide, NewCardAnimationOnCardFaceShown, NewCardAnimationOnCardCreated);
MG_COMPONENT(SpellCardsFactory, Component, CardPrefab);

// Lists each key that DeactivationKey can return. A key added there belongs here too, or callers
// that rely on this list will miss it.
std::vector<std::string> Card::DeactivationKeys() {
    return {kDeactivate, kAddSecretPlayer, kAddSecretOpponent, kPlaySecretPlayer, kPlaySecretOpponent};
}

void CardSelection::SetCombo(bool isCombo) {
    _isCombo = isCombo;
    ApplyMaterial();
}

void CardSelection::SetGold(bool isGold) {
    _isGold = isGold;
    ApplyMaterial();
}

// Gold and combo are set separately, and each setter comes here to pick one of four colours from
// both flags. Whether the highlight shows at all is up to SetActive.
void CardSelection::ApplyMaterial() {
    if (!Highlight) return;
    Highlight->color =
        _isGold ? (_isCombo ? HighlightComboGold : HighlightNormalGold) : (_isCombo ? HighlightCombo : HighlightNormal);
}

void CardSelection::SetActive(bool isActive) {
    if (Highlight) Highlight->Object().SetActive(isActive);
}

void CardSelection::SetVisible(bool isVisible) {
    if (!isVisible) {
        if (Animation) Animation->Play("UseCardAnimation");
        return;
    }
    // A clip cut short does not reach its own end, so the skeleton image is switched off by hand,
    // and the alpha below returns to 1 wherever the clip had got to.
    if (Animation && Animation->IsPlaying()) {
        Animation->Stop();
        if (SkeletImage) SkeletImage->SetEnabled(false);
    }
    SetAlpha(1);
}

void CardSelection::PlayNewCardAnimation(bool isFaceShown) {
    if (Animation) Animation->Play(isFaceShown ? "NewCardWithFaceShownAnimation" : "NewCardAnimation");
}

void CardSelection::SetAlpha(float alpha) {
    if (MainCanvasGroup) MainCanvasGroup->alpha = alpha;
}

void CardSelection::EmitHideParticles() {
    if (HideParticles) HideParticles->Play();
}

Card& SpellCardsFactory::CreateCard(int cardBackId, SpellStatePtr spellCardStateModel, bool isNewCard,
                                    SceneObject* parent) {
    Card& card = CardPrefab.Instantiate<Card>(parent);
    // The back is set before Init, so that the view already holds it when Init fills it in.
    card.SetCardBackId(cardBackId);
    card.Init(std::move(spellCardStateModel), isNewCard);
    return card;
}

void Card::OnAwake() {
    _battleController = Object().FindInParents<BattleController>();
}

void Card::Init(SpellStatePtr spellCardStateModel, bool isNewCard) {
    _model = std::move(spellCardStateModel);
    _model->isVisible = true;
    // A card whose face is known goes by its spell's name, so that a tutorial's step can point at that very card.
    if (_model->SpellCard()) Object().name = _model->SpellCard()->name;
    SpellCardView->Init(*_model, false);
    // These tell of later changes only, so the present values are applied by hand below.
    _canUseChanged = _model->OnCanUseChanged.Subscribe([this](bool value) { HandleCanUseChanged(value); });
    _comboChanged = _model->OnComboChanged.Subscribe([this](bool value) { HandleComboChanged(value); });
    _isUsed = false;
    CardSelection->SetGold(_model->isGoldSkinSelected);
    CardSelection->SetCombo(_model->IsCombo());
    CardSelection->SetActive(_model->CanUse());
    if (!isNewCard) return;
    const bool isFaceShown = SpellCardView->IsFaceShown();
    CardSelection->PlayNewCardAnimation(isFaceShown);
    if (isFaceShown) {
        // A new card with a known face starts with its back showing.
        // NewCardAnimationOnCardFaceShown later fills the view from the model again.
        SpellCardView->SetFaceShown(false);
        SpellCardView->UpdateCardTheme(true);
    }
}

bool Card::IsFaceShown() const {
    return SpellCardView->IsFaceShown();
}

void Card::SetCardBackId(int cardBackId) {
    SpellCardView->cardBackId = cardBackId;
}

std::string Card::ToString() const {
    if (!_model) return "Card";
    return fmt::format("Card number {}, name: {}, target type: {}, isVisible: {}", _model->cardNumber,
                       CardName(_model.get()), int(_model->targetType), _model->isVisible);
}

Vec2 Card::ActionArrowStartPosition() const {
    return _actionArrowStartPosition ? _actionArrowStartPosition->WorldPosition() : Position();
}

CardPlace* Card::GetCardPlace() const {
    return Object().FindInParents<CardPlace>();
}

void Card::HandleCanUseChanged(bool value) {
    LogInfo("Card {} set CanUse to {}", CardName(_model.get()), value);
    // Read again here, since the model's gold choice is not among the events that the card listens
    // to.
    CardSelection->SetGold(_model->isGoldSkinSelected);
    CardSelection->SetActive(value);
}

void Card::HandleComboChanged(bool value) {
    CardSelection->SetCombo(value);
}

// An instant move cancels a glide under way and does not raise OnCardMoveComplete. Calling this
// during a glide starts a new one from where the card is now.
void Card::Move(Vec2 position, bool instantly) {
    if (instantly) {
        _isMoving = false;
        SetPosition(position);
        return;
    }
    _movePosition = position;
    _isMoving = true;
    // A distance of 4 gives a speed of 20 units a second, and so a glide of 0.2 seconds.
    _moveSpeed = glm::length(position - Position()) * kMoveSpeedPerLength;
}

void Card::OnUpdate() {
    if (!_isMoving) return;
    const Vec2 now = Position();
    const Vec2 toGo = _movePosition - now;
    const float length = glm::length(toGo);
    // The spot is in the world, so a hand that is shaken or moved can take the card farther from it than the move was
    // long; the move then starts again from there, instead of creeping for ever.
    _moveSpeed = std::max(_moveSpeed, length * kMoveSpeedPerLength);
    const float step = float(Clock::Current().Delta()) * _moveSpeed;
    // The last step lands on the goal instead of passing it. With 0.5 to go, a speed of 20 and a
    // frame of 0.016 seconds, the step is 0.32; the 0.18 left over is within the snap distance, so
    // the glide ends in this frame.
    const Vec2 next = length <= step || length == 0 ? _movePosition : now + toGo * (step / length);
    SetPosition(next);
    const Vec2 left = _movePosition - next;
    if (glm::dot(left, left) <= kSnapSquaredDistance) {
        SetPosition(_movePosition);
        // Cleared before the event is raised, so that a listener can start another Move without
        // having it cancelled here.
        _isMoving = false;
        OnCardMoveComplete.Raise();
    }
}

void Card::Drag(Vec2 dragPosition) {
    _isMoving = false;
    // Subtracting the transformed origin removes the translation and leaves the pivot offset
    // turned and scaled as the card is. With an offset of (0, -1) and an unrotated card at a world
    // scale of 1.2, the card's y ends up 1.2 above the pointer's.
    const Vec2 offset = Object().WorldMatrix() * DragPivotOffset - Object().WorldMatrix() * Vec2{};
    SetPosition(dragPosition - offset);
}

void Card::Rotate(float angle) {
    Object().rotation = angle;
}

void Card::Scale(float scale) {
    // Comparing x alone is enough while both axes are given the same value. Differences up to 0.01
    // are ignored.
    if (std::abs(Object().scale.x - scale) > 0.01f) Object().scale = {scale, scale};
}

// Undoes the scale, the tilt and the draw order of a preview. The position itself stays as it is;
// Move takes care of that.
void Card::ResetPosition(float scale) {
    Scale(scale);
    Rotate(0);
    RestoreDrawOrder();
}

void Card::UpdateSiblingIndex(int index) {
    _siblingIndex = index;
    RestoreDrawOrder();
}

// Cards lie among their siblings in the order in which they came into the hand, after anything else there.
void Card::RestoreDrawOrder() {
    SceneObject* parent = Object().Parent();
    if (!parent) return;
    std::vector<SceneObject*> cards;
    for (SceneObject* sibling : parent->Children()) {
        if (sibling->Find<Card>()) cards.push_back(sibling);
    }
    // Stable, so cards with equal indexes keep the order they have now.
    std::ranges::stable_sort(cards, {}, [](const SceneObject* card) { return card->Get<Card>()._siblingIndex; });
    // With seven children of which three are cards, the cards take indexes 4, 5 and 6. They were
    // gathered into a separate list because each SetSiblingIndex reorders the parent's children.
    const int first = parent->ChildCount() - int(cards.size());
    for (std::size_t k = 0; k < cards.size(); ++k) cards[k]->SetSiblingIndex(first + int(k));
}

void Card::ShowPreview() {
    CardSelection->SetAlpha(1);
    Scale(kPreviewScale);
    Rotate(0);
    if (const CardPlace* place = GetCardPlace()) Move(place->ShowCardPosition(*this), false);
    // In front of its siblings only until the next RestoreDrawOrder puts it back among the cards.
    Object().SetAsLastSibling();
}

void Card::Show() {
    Scale(1);
    Rotate(0);
}

void Card::SetVisible(bool isVisible) {
    if (SpellCardView) SpellCardView->Object().SetActive(isVisible);
    // The model remembers the last state, so repeated calls with the same value do not start the
    // hiding clip again.
    if (isVisible != _model->isVisible) {
        _model->isVisible = isVisible;
        CardSelection->SetVisible(isVisible);
    }
}

void Card::EmitHide() {
    CardSelection->EmitHideParticles();
}

void Card::NewCardAnimationOnCardFaceShown() {
    SpellCardView->Init(*_model, false);
}

void Card::NewCardAnimationOnCardCreated() {
    if (auto* place = dynamic_cast<ShowCardPlace*>(GetCardPlace())) place->OnCardCreated(*this);
}

void Card::Use(SpellStatePtr state, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer, SecretUI* secretCardIcon,
               Completion onComplete) {
    _secretCardIcon = secretCardIcon;
    Use(std::move(state), isSecretAdd, isSecretPlay, isHumanPlayer,
        [this, card = Handle<Card>(this), onComplete = std::move(onComplete)] {
            // The routine destroys the card before it calls this, so the member may be touched
            // only if the handle still finds the card. The caller's own callback runs either way.
            if (card) _secretCardIcon = nullptr;
            if (onComplete) onComplete();
        });
}

void Card::Use(SpellStatePtr state, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer, Completion onComplete) {
    // A state passed in replaces the one from Init, so the reveal shows that state's spell. Null
    // keeps the present one.
    if (state) _model = std::move(state);
    StartRoutine(UseSpellCoroutine(isSecretAdd, isSecretPlay, isHumanPlayer, std::move(onComplete)));
}

Routine Card::UseSpellCoroutine(bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer, Completion onComplete) {
    LogInfo(">>> UseSpellCoroutine");
    if (_isUsed) {
        LogError("Card already used, skipping: {}", _model->ToString());
        // A second use still reports completion, so that whoever waits for it is not held up.
        if (onComplete) onComplete();
        co_return;
    }
    _isUsed = true;
    CardSelection->SetActive(false);
    BattleState* battleState = _battleController ? &_battleController->Model().battleState : nullptr;
    if (battleState) battleState->cardsInUse.emplace_back(this);

    if (!IsFaceShown()) {
        // The opponent's card turns face up, a secret shows the secret's face.
        SpellCardView->Init(*_model, isSecretAdd);
        // A played secret turns its face up but skips the preview and its one-second wait.
        if (!isSecretPlay) {
            ShowPreview();
            co_await Seconds(kPreviewSeconds);
        }
    }
    co_await Deactivate(isSecretAdd, isSecretPlay, isHumanPlayer);

    if (battleState) {
        // Also drops handles to cards that no longer exist.
        std::erase_if(battleState->cardsInUse,
                      [this](const Handle<ISpellCard>& card) { return !card || card == this; });
    }
    LogInfo("<<< UseSpellCoroutine");
    _model->isVisible = false;
    // Looked up before Destroy, since the search starts from the card's own object.
    CardPlace* place = GetCardPlace();
    Object().Destroy();
    if (place) place->RepositionCards(false);
    if (onComplete) onComplete();
}

Routine Card::Deactivate(bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer) {
    const std::string key = DeactivationKey(isSecretAdd, isSecretPlay, isHumanPlayer);
    // Searched for once and then kept. Without a controller the card fades away by itself.
    if (!_vfxController && _battleController) {
        _vfxController = _battleController->Object().FindInChildren<VFXEffectsController>();
    }
    if (!_vfxController) co_return co_await FadeAway();

    IBattleEffect& effect = _vfxController->PrepareVFX(key, 0, false, {});
    // Null when the key fell back to an effect of another kind. The card then fades by itself
    // below, and the wait still covers the effect that is playing.
    auto* cardEffect = dynamic_cast<CardVFX*>(&effect);
    if (cardEffect) {
        cardEffect->SetCard(Object());
        cardEffect->SetSecretCardIcon(_secretCardIcon.Get());
        cardEffect->ApplySecretCardIconTransformToTarget();
    }
    const Handle<Tracked> alive = dynamic_cast<Tracked*>(&effect);
    // Shared, because the effect's callback may outlive this routine's own variables.
    auto playing = std::make_shared<bool>(true);
    LogInfo("Start CardDeactivating effect");
    effect.Play(
        [playing] {
            LogInfo("CardDeactivating effect completed callback");
            *playing = false;
        },
        {});
    // Until the card effects are in place, the card leaves the board by itself.
    if (!cardEffect) co_await FadeAway();
    while (*playing && alive) co_await NextFrame();
    LogInfo("Start CardDeactivating effect completed");
}

Routine Card::FadeAway() {
    // Out of the hand, so that the hand's layout lets go of it.
    if (CardPlace* place = GetCardPlace()) {
        // Keeping the world transform prevents the card from jumping as it changes parent.
        Object().SetParent(place->Object().Parent(), Keep::World);
        place->RepositionCards(false);
    }
    // A glide begun by ShowPreview may still be running, and OnUpdate would pull the card back
    // against the positions set below.
    _isMoving = false;
    const Vec2 from = Position();
    // An added or played secret flies to its icon if one was given; any other card fades where it
    // is.
    const Vec2 to = _secretCardIcon ? _secretCardIcon->Object().WorldPosition() : from;
    const float fromScale = Object().scale.x;
    for (float time = 0; time < kFadeSeconds; time += float(Clock::Current().Delta())) {
        // Halfway, at t = 0.5, the card has 0.7 of its starting scale and an alpha of 0.5. The
        // loop stops before t reaches 1, and UseSpellCoroutine then destroys the card.
        const float t = time / kFadeSeconds;
        SetPosition(from + (to - from) * t);
        Object().scale = Vec2{fromScale * (1 - 0.6f * t)};
        CardSelection->SetAlpha(1 - t);
        co_await NextFrame();
    }
}

}  // namespace mg::battle
