/*
 * Turns the battle's calls into animator parameters, and the animator's callbacks into effects,
 * platform updates and events. An action takes two steps: a Prepare method stores the targets and
 * sets a ready flag, then FinishAction starts whichever action is ready. The animation's callbacks
 * clear that flag and refresh the figures, and OnActionEnded releases the unit. Health takes its
 * own path: the model already holds the new value and a delta, the flinch shows them, and a death
 * found there leads through the animator to Die. IsPlaying combines the busy flags these paths
 * leave behind.
 */
#include "battle/view/units/unit.hpp"

#include <cmath>
#include <stdexcept>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "core/reactive/lazy_rx_property.hpp"
#include "core/tasks/behaviour_extensions.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "ui/units/unit_skin_switcher.hpp"

namespace mg::battle {

MG_COMPONENT(Unit, Component, _alias, _attackVFX, _deadEventDelay, OnUnitDeadEvent, ActionOnAnimAttackTarget,
             ActionOnAnimEndAttack, OnClick, OnLongTap, OnDrag, OnPointerDown, OnPointerUp, OnPointerCanceled);

namespace {

// Alpha lost per second: a fade from 1 down to the threshold below takes about two seconds.
constexpr float kFadePerSecond = 0.5f;
constexpr float kInvisibleAlpha = 0.01f;

std::string Aliases(const UnitList& units) {
    return core::ToStringAllSimple(units, [](const Unit* unit) { return unit ? unit->Alias() : ""; }, " - ");
}

}  // namespace

// Both are defined here because the header only declares LazyRxProperty, and the unique_ptr needs
// the complete type to destroy it.
Unit::Unit() = default;
Unit::~Unit() = default;

void Unit::OnAwake() {
    _skinSwitcher = &Object().Get<ui::BattleUnitSkinSwitcher>();
    _skinSwitcher->OnSkinChanged.Subscribe(this, &Unit::OnSkinChanged);
}

void Unit::OnDestroy() {
    if (_movedInRoundRxProperty) _movedInRoundRxProperty->CleanUp();
    DestroyCallback.Raise(*this);
}

// The unit must already stand under its place, since the battle controller is looked up among its
// parents.
void Unit::Init(UnitStatePtr model) {
    _unitCardStateModel = std::move(model);
    FindCollaborators();

    _movedInRoundRxProperty =
        std::make_unique<core::LazyRxProperty<bool>>(fmt::format("MoveInRound#{0}", PlaceNumber()));
    _movedInRoundRxProperty->OnValueApplied.Subscribe(this, &Unit::UpdateUnitAbleToMakeMoveVisuals);
    _movedInRoundRxProperty->Init(_unitCardStateModel->IsMovedInRound(), _unitCardStateModel->OnMovedInRoundChanged);
    // Comes after the property is set up, because OnSkinChanged applies the tint through it, and
    // ApplyMovedInRound does nothing while there is no property.
    _skinSwitcher->ChangeSkin(_unitCardStateModel->skinNumber);

    // Without a battle there is no logic to listen to, and the unit works from its model alone.
    if (!_battleController) return;
    BattleLogic& logic = _battleController->BattleLogic();
    _unitCardStateModel->OnCanMoveChanged.Subscribe(this, &Unit::OnBattleEventCanMoveChanged);
    logic.OnPlayerMoveReset.Subscribe(this, &Unit::OnBattleEventPlayerMoveReset);
    logic.OnGameStateInitialized.Subscribe(this, &Unit::OnGameStateInitialized);
}

// Searches below the battle controller if there is one, otherwise the whole scene. Inactive
// objects count too, and either result may be null, which the users of these handles check.
void Unit::FindCollaborators() {
    _battleController = Object().FindInParents<BattleController>();
    const SceneObject& scene = _battleController ? _battleController->Object() : World::Current().Root();
    _vfxEffectsController = scene.FindInChildren<IUnitEffects>(Inactive::Include);
    _moveController = scene.FindInChildren<IUnitSelection>(Inactive::Include);
}

void Unit::OnSkinChanged(int skinNumber) {
    // The flip belongs to the skeleton, and a new skin brings another one, so the remembered side
    // is set again.
    Flip(_isFlipped);
    // By force, because the new skin has not been tinted yet.
    ApplyMovedInRound(true);
    OnUnitSkinChanged.Raise(*this, skinNumber);
}

void Unit::OnGameStateInitialized() {
    ApplyMovedInRound(true);
    InitStats();
}

// Losing the move only clears the selection and the kill icon. Gaining it also resets the moved
// mark in the model first, so that applying it afterwards takes up the new value.
void Unit::OnBattleEventCanMoveChanged(bool canMove) {
    if (!canMove) return OnBattleEventPlayerMoveReset();
    _unitCardStateModel->SetMovedInRound(false);
    ApplyMovedInRound(false);
    GetUnitPlace()->SetKillIconActive(false);
}

void Unit::OnBattleEventPlayerMoveReset() {
    SetSelection(Platform::Selection::None);
    GetUnitPlace()->SetKillIconActive(false);
}

// A model without a card gets a shared blank one. It is static so that the returned reference
// stays valid.
const UnitCardModel& Unit::Card() const {
    static const UnitCardModel kUnknown;
    return _unitCardStateModel->unitCardModel ? *_unitCardStateModel->unitCardModel : kUnknown;
}

// Several poisons add up: effects of 2 and 3 give 5.
int Unit::Poison() const {
    int poison = 0;
    for (const UnitEffect& effect : GetActiveEffects(UnitEffectType::UE_POISONED)) poison += effect.effectValue;
    return poison;
}

UnitPlace* Unit::GetUnitPlace() const {
    return Object().FindInParents<UnitPlace>();
}

Platform& Unit::GetPlatform() const {
    return Handle(GetUnitPlace())->GetPlatform();
}

BattleController* Unit::GetBattleController() const {
    return _battleController;
}

Vec2 Unit::CenterPosition() const {
    return CurrentUnitSkin().CenterPosition();
}

Vec2 Unit::HomePosition() const {
    return GetUnitPlace()->Object().WorldPosition();
}

Vec2 Unit::HomeScale() const {
    return GetUnitPlace()->Object().scale;
}

ui::BattleUnitSkin& Unit::CurrentUnitSkin() const {
    return *Handle(_skinSwitcher->CurrentUnitSkin());
}

ui::BattleUnitSkinData& Unit::CurrentSkinData() const {
    return CurrentUnitSkin().skinData;
}

// Unlike CurrentUnitSkin, this allows for a missing switcher or skin and returns null, which Flip
// and the tint rely on.
Skeleton* Unit::GetSkeleton() const {
    const ui::BattleUnitSkin* skin = _skinSwitcher ? _skinSwitcher->CurrentUnitSkin() : nullptr;
    return skin ? skin->skeleton.Get() : nullptr;
}

Animator& Unit::GetAnimator() const {
    return *Handle(CurrentUnitSkin().GetAnimator());
}

// Looked up anew at each call, so it follows the current skin. Null means that the skin has no
// ability effect.
IAbilityEffect* Unit::AbilityEffect() const {
    const SceneObject* object = CurrentSkinData().abilityVFX;
    return object ? object->Find<IAbilityEffect>() : nullptr;
}

void Unit::Flip(bool flip) {
    _isFlipped = flip;
    if (Skeleton* skeleton = GetSkeleton()) skeleton->flipped = flip;
}

int Unit::SortingOrder() const {
    return GetSkeleton()->Object().order.value_or(0);
}

void Unit::SetSortingOrder(int order) {
    GetSkeleton()->Object().order = order;
}

// Keeps one entry per place, in order, with null where no unit stands. The cast relies on the
// presenters of the battle being Units.
UnitList Unit::UnitsAt(const PlaceNumbers& places) const {
    UnitList units;
    for (const int place : places) units.emplace_back(static_cast<Unit*>(_battleController->GetUnitPresenter(place)));
    return units;
}

void Unit::PerformAttack(const PlaceNumbers& targets) {
    UnitList units = UnitsAt(targets);
    // An attack drops the empty places, while an ability passes them on, so code that walks the
    // ability targets has to test each entry.
    std::erase(units, nullptr);
    LogInfo("{} attack {}", _alias, Aliases(units));
    PrepareToAttack(units);
}

void Unit::UseAbility(const PlaceNumbers& targets) {
    const UnitList units = UnitsAt(targets);
    LogInfo("{} use ability to {}", _alias, Aliases(units));
    PrepareToAbility(units);
}

// Nothing is struck yet: the targets wait in _attackTargets, and the flag tells FinishAction what
// to start.
void Unit::PrepareToAttack(const UnitList& targets) {
    LogInfo("Prepare to attack {} targets {}", _alias, Aliases(targets));
    _attackTargets = targets;
    GetAnimator().SetBool(ReadyToAttackTrigger, true);
    ActionPrepareToAttack.Raise(targets);
}

void Unit::PrepareToAbility(const UnitList& targets) {
    _abilityTargets = targets;
    SetReadyToAction(false);
    GetAnimator().SetBool(ReadyToAbilityTrigger, true);
    ActionPrepareToAbility.Raise(targets);
}

// Starts the prepared action, with an attack taking precedence over an ability. Returns false if
// neither was ready.
bool Unit::FinishAction() {
    Animator& animator = GetAnimator();
    if (animator.GetBool(ReadyToAttackTrigger)) {
        LogInfo("Finish attack action {}", _alias);
        Attack();
        return true;
    }
    if (!animator.GetBool(ReadyToAbilityTrigger)) return false;

    LogInfo("Finish ability action {}", _alias);
    if (animator.HasParameter(UseAbilityTrigger)) {
        UseAbility();
    } else {
        LogInfo("Unit {} doesn't have ability animation, updating its stats immediately", _alias);
        // With no animation, OnAnimAbilityStarted will not come to clear the flag, so it is
        // cleared here. Otherwise the next FinishAction would find the same ability ready again.
        animator.SetBool(ReadyToAbilityTrigger, false);
        UpdateStats();
    }
    return true;
}

void Unit::Attack() {
    // An empty list is only logged; the animation plays all the same.
    if (_attackTargets.empty()) LogError("No targets for attack");
    GetAnimator().SetTrigger(AttackTrigger);
    // Stays set until OnActionEnded, and keeps IsPlaying true across the gap between the trigger
    // and the animation's first callback.
    _isInAction = true;
    ActionAttack.Raise();
}

void Unit::UseAbility() {
    GetAnimator().SetTrigger(UseAbilityTrigger);
    _isInAction = true;
    ActionUseAbility.Raise();
}

// Handles turn null when their units are destroyed, so the list is cleaned before its front is
// read.
Unit* Unit::FirstAttackTarget() {
    std::erase(_attackTargets, nullptr);
    return _attackTargets.empty() ? nullptr : _attackTargets.front().Get();
}

void Unit::PlayAttackVFX() const {
    if (_attackVFX) _attackVFX->Play({}, {});
}

void Unit::OnAnimStartAttack() {
    // Cleared as soon as the attack begins, so that FinishAction cannot start it a second time.
    GetAnimator().SetBool(ReadyToAttackTrigger, false);
    ActionOnAnimStartAttack.Raise();
}

void Unit::OnAnimAttackTarget() {
    PlayAttackVFX();
    ActionOnAnimAttackTarget.Raise();
}

void Unit::OnAnimEndAttack() {
    ActionOnAnimEndAttack.Raise();
}

void Unit::OnAnimAbilityStarted() {
    GetAnimator().SetBool(ReadyToAbilityTrigger, false);
    // With no effect to wait for, the figures are refreshed at once and no routine is started.
    if (!AbilityEffect()) return UpdateStats();
    _isShowingAbility = true;
    _abilityEffectDelay = StartRoutine(PlayAbilityEffect(_abilityTargets));
}

// Takes the list by value, because OnAnimAbilityEnded may empty _abilityTargets while the routine
// is still waiting.
Routine Unit::PlayAbilityEffect(UnitList targets) {
    if (const float delay = CurrentSkinData().abilityVFXDelay; delay > 0) co_await RealSeconds(delay);
    // Fetched only after the delay, since the skin may have changed in the meantime.
    IAbilityEffect* effect = AbilityEffect();
    if (!effect) co_return;
    effect->Play(targets);
    // The delay is in real time, so at a high game speed the animation may be over first.
    if (!_isShowingAbility) effect->Stop();
}

void Unit::OnAnimAbilityEnded() {
    // The list is moved out before the loop, so the member is already empty while the targets
    // update. Entries without a unit are skipped.
    for (Unit* target : std::exchange(_abilityTargets, {})) {
        if (target) target->UpdateStats();
    }
    // Tells an effect that is still waiting for its delay to stop right after it plays.
    _isShowingAbility = false;
    if (IAbilityEffect* effect = AbilityEffect()) effect->Stop();
    ApplyMovedInRound(false);
    SetReadyToAction(false);
    ActionOnAnimAbilityEnded.Raise();
}

void Unit::OnActionEnded() {
    _isInAction = false;
    ApplyMovedInRound(false);
    _attackTargets.clear();
    _abilityTargets.clear();
}

// Besides a running action, a flinch or a death, an ability effect that still waits for its delay
// keeps the unit busy.
bool Unit::IsPlaying() const {
    return _isInAction || _isHit || _isDying || _abilityEffectDelay.Running();
}

// True from the moment health falls below 1 until OnAnimDamaged sets the animator's death flag.
bool Unit::HasUnshownDeath() const {
    return !IsHidden() && Health() < 1 && !GetAnimator().GetBool(DeadTrigger);
}

void Unit::ChangeHealth(int health, int healthDelta, int ownerNumber, bool isOwnerSpell) {
    GetPlatform().ForceUpdateHealth();
    ActionSetHealth.Raise(health, healthDelta, ownerNumber, isOwnerSpell);
}

void Unit::SetDamaged() {
    LogInfo("SetDamaged() for {}", _alias);
    // Set together with the trigger, so the unit counts as busy before the animator reaches the
    // flinch.
    _isHit = true;
    GetAnimator().SetTrigger(DamagedTrigger);
}

// Leaves the change alone while an effect is playing, as that effect may show it. Otherwise a
// loss, or a death not yet shown, goes through the flinch, and a gain only refreshes the figures.
// With 0 health and a delta of 0 the unit still flinches, because only OnAnimDamaged sets the
// death flag.
void Unit::ShowPendingHealthChange() {
    if (_vfxEffectsController && _vfxEffectsController->IsAnyEffectPlaying()) return;
    if (IsHidden()) {
        OnHealthChangeShown();
    } else if (HealthDelta() < 0 || HasUnshownDeath()) {
        SetDamaged();
    } else if (HealthDelta() > 0) {
        UpdateStats();
    }
}

// The new health is shown before death is checked, and the hit flag falls last, so the unit stays
// busy throughout.
void Unit::OnAnimDamaged() {
    UpdateHealth();
    if (HasUnshownDeath()) {
        LogInfo("Unit {0} is Dead, setting trigger", ToString());
        GetAnimator().SetBool(DeadTrigger, true);
    }
    _isHit = false;
}

void Unit::UpdateHealth() {
    // A hidden unit shows no figures, so its change counts as shown at once.
    if (IsHidden()) return OnHealthChangeShown();
    GetPlatform().UpdateHealth(*this);
    ActionUpdateHealth.Raise();
}

void Unit::UpdateAttack() {
    if (!IsHidden()) GetPlatform().UpdateAttack(*this);
}

void Unit::PerformUpdateStats(bool isInitialization) {
    if (IsHidden()) return;
    GetPlatform().UpdateStats(*this, isInitialization);
    ActionUpdateStats.Raise();
}

// A delta other than 0 keeps IsInAction true, so it has to be cleared once it was shown. In a
// battle the logic does this; elsewhere the model is written directly.
void Unit::OnHealthChangeShown() {
    if (_battleController) {
        _battleController->BattleLogic().ResetUnitHealthDelta(PlaceNumber());
    } else {
        _unitCardStateModel->healthDelta = 0;
    }
}

void Unit::OnAnimDead() {
    // Set before the fade starts, because a tint applied from then on would bring the alpha back
    // to 1.
    _isDying = true;
    StartRoutine(Die());
}

Routine Unit::Die() {
    // The event has a timer of its own, which runs beside the fade and does not wait for it.
    core::ExecuteDelayed(*this, _deadEventDelay, [this] { OnUnitDeadEvent.Raise(); });
    const Handle skeleton = GetSkeleton();
    while (std::abs(skeleton->color.a) > kInvisibleAlpha) {
        // The step follows the frame time: a frame of 0.02 seconds takes 0.01 off the alpha, which
        // never goes below 0.
        skeleton->color.a = std::max(skeleton->color.a - kFadePerSecond * Clock::Current().Delta(), 0.f);
        co_await NextFrame();
    }
    GetPlatform().SetActiveState(false);
    skeleton->color = {0, 0, 0, 0};
    // Effects go while the object still exists, so the effect controller and the subscribers hear
    // of each one.
    RemoveAllEffects();
    Object().Destroy();
}

void Unit::AddEffect(const UnitEffect& effect, bool isInitState) {
    LogInfo("Add effect {0} id={1} to unit {2}", effect.effectType, effect.id, ToString());
    // A duplicate id throws before the controller or any subscriber learns of the effect.
    if (!_activeEffects.emplace(effect.id, effect).second) {
        throw std::invalid_argument(fmt::format("{} already has an effect with the id {}", _alias, effect.id));
    }
    if (_vfxEffectsController) _vfxEffectsController->CreateUnitVFXEffect(effect, *this);
    ActionAddEffect.Raise(effect, isInitState);
}

void Unit::ChangeEffect(const UnitEffect& effect) {
    LogInfo("Change effect {0} id={1} on unit {2}", effect.effectType, effect.id, ToString());
    // Replaces the stored effect, or stores it if the id is new.
    _activeEffects[effect.id] = effect;
    if (_vfxEffectsController) _vfxEffectsController->UpdateUnitVFXEffect(effect, PlaceNumber());
    ActionChangeEffect.Raise(effect);
}

void Unit::RemoveEffect(const UnitEffect& effect) {
    LogInfo("Remove effect {0} id={1} from unit {2}", effect.effectType, effect.id, ToString());
    _activeEffects.erase(effect.id);
    if (_vfxEffectsController) _vfxEffectsController->RemoveUnitVFXEffect(effect, PlaceNumber());
    ActionRemoveEffect.Raise(effect);
}

void Unit::RemoveAllEffects() {
    // Walks a copy, because RemoveEffect erases from _activeEffects and would invalidate the
    // loop's iterator and the effect it was handed.
    for (const auto& [id, effect] : std::map(_activeEffects)) RemoveEffect(effect);
}

std::vector<UnitEffect> Unit::GetActiveEffects(UnitEffectType type) const {
    std::vector<UnitEffect> effects;
    for (const auto& [id, effect] : _activeEffects) {
        if (effect.effectType == type) effects.push_back(effect);
    }
    return effects;
}

void Unit::ApplyMovedInRound(bool force) {
    if (_movedInRoundRxProperty) _movedInRoundRxProperty->Apply(force);
}

// False before Init. Stunning is read from the model's effects, not from _activeEffects, which
// holds those given to this view.
bool Unit::CheckUnitAbleToMakeMove() const {
    return _movedInRoundRxProperty && !_movedInRoundRxProperty->Value() &&
           std::ranges::count(_unitCardStateModel->activeEffects, UnitEffectType::UE_STUNNING,
                              &UnitEffect::effectType) == 0;
}

void Unit::UpdateUnitAbleToMakeMoveVisuals() {
    const bool isAble = CheckUnitAbleToMakeMove();
    LogInfo("UpdateUnitAbleToMakeMoveVisuals {0} at place #{1}: {2}", ToString(), PlaceNumber(), isAble);
    // The tint would undo the fade of a dying unit.
    if (Skeleton* skeleton = GetSkeleton(); skeleton && !_isDying) {
        skeleton->color = isAble ? AbleToMakeMoveColor : NotAbleToMakeMoveColor;
    }
    if (const UnitPlace* place = GetUnitPlace()) place->GetPlatform().SetUnitAbleToMakeMove(isAble);
}

void Unit::SetSelection(Platform::Selection selection) {
    GetPlatform().SetSelection(selection);
    // Only Move touches the ready flag; other selections, None included, leave it as it is.
    if (selection == Platform::Selection::Move) SetReadyToAction(true);
}

void Unit::SetReadyToAction(bool isReady) {
    GetAnimator().SetBool(ReadyToActionTrigger, isReady);
}

bool Unit::IsCurrentMoveUnit() const {
    return _moveController && _moveController->CurrentMoveUnit() == this;
}

// Drags are dropped when there is no move input or it forbids them. Otherwise each position raises
// both events, OnUnitCanDrag first.
void Unit::OnDrag(Vec2 position) {
    if (!_moveController || !_moveController->CanDragUnits()) return;
    OnUnitCanDrag.Raise(*this, position);
    OnUnitDrag.Raise(*this, position);
}

}  // namespace mg::battle
