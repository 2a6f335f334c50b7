// One unit on the board. The battle's calls become parameters of its animator, whose states and events call back at
// each moment of an action; until the last of them the unit is busy, and the battle waits.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/engine/core/card_models.hpp"
#include "battle/view/units/place/platform.hpp"
#include "battle/view/units/unit_seams.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Animator;
class Skeleton;
}  // namespace mg::inline engine

namespace mg::core {
template <class T>
class LazyRxProperty;
}

namespace mg::ui {
class BattleUnitSkin;
class BattleUnitSkinSwitcher;
struct BattleUnitSkinData;
}  // namespace mg::ui

namespace mg::battle {

class UnitPlace;

class Unit : public Component, public IUnitPresenter {
public:
    static constexpr Color AbleToMakeMoveColor{1, 1, 1, 1};
    static constexpr Color NotAbleToMakeMoveColor{0.5f, 0.5f, 0.5f, 1};

    static constexpr char AttackTrigger[] = "Attack";
    static constexpr char DamagedTrigger[] = "Damaged";
    static constexpr char UseAbilityTrigger[] = "UseAbility";
    static constexpr char ReadyToAttackTrigger[] = "ReadyToAttack";
    static constexpr char ReadyToAbilityTrigger[] = "ReadyToAbility";
    static constexpr char ReadyToActionTrigger[] = "ReadyToAction";
    static constexpr char DeadTrigger[] = "IsDead";

    Unit();
    ~Unit() override;

    Event<Unit&, int> OnUnitSkinChanged;
    Event<> OnUnitDeadEvent;
    Event<Unit&> DestroyCallback;

    Event<const UnitList&> ActionPrepareToAttack;
    Event<> ActionAttack;
    Event<const UnitList&> ActionPrepareToAbility;
    Event<> ActionUseAbility;
    Event<const UnitEffect&, bool /*isInitState*/> ActionAddEffect;
    Event<const UnitEffect&> ActionChangeEffect;
    Event<const UnitEffect&> ActionRemoveEffect;
    Event<int /*health*/, int /*healthDelta*/, int /*ownerNumber*/, bool /*isOwnerSpell*/> ActionSetHealth;
    Event<> ActionUpdateHealth;
    Event<> ActionUpdateStats;
    Event<> ActionOnAnimStartAttack;
    Event<> ActionOnAnimAttackTarget;
    Event<> ActionOnAnimEndAttack;
    Event<> ActionOnAnimAbilityEnded;

    // The pointer, with positions in the world.
    Event<Unit&> OnUnitClick;
    Event<Unit&> OnUnitLongClick;
    Event<Unit&, Vec2> OnUnitCanDrag;
    Event<Unit&, Vec2> OnUnitDrag;
    Event<Unit&, Vec2> OnUnitPointerDown;
    Event<Unit&, Vec2> OnUnitPointerUp;
    Event<Unit&> OnUnitPointerCancel;

    int weaponIndex = 0;  // of the weapon that fired the current hit

    // Comes after the unit was placed, and before everything else.
    void Init(UnitStatePtr model);

    // The model's figures. A hidden unit has no card, and reads 0 for what a card would tell.
    const UnitStatePtr& UnitCardStateModel() const override { return _unitCardStateModel; }
    std::string Alias() const override { return _alias; }
    std::string ToString() const { return _alias; }
    int PlaceNumber() const { return _unitCardStateModel->PlaceNumber(); }
    int Health() const { return _unitCardStateModel->currentHealthValue; }
    int HealthDelta() const { return _unitCardStateModel->healthDelta; }
    int MaxHealth() const { return _unitCardStateModel->currentMaxHealthValue; }
    int AttackValue() const { return _unitCardStateModel->currentAttackValue; }
    int DefaultHealth() const { return Card().healthValue; }
    int DefaultAttackValue() const { return Card().attackValue; }
    int AbilityValue() const { return Card().abilityValue; }
    int DefaultAbilityValue() const { return Card().abilityValue; }
    UnitAttackType AttackType() const { return Card().attackType; }
    UnitAbilityType AbilityType() const { return Card().abilityType; }
    bool IsAlive() const { return Health() != 0; }
    int Poison() const;
    bool CanMove() const { return _unitCardStateModel->IsCanMove(); }
    void SetCanMove(bool canMove) { _unitCardStateModel->SetCanMove(canMove); }
    virtual bool IsHidden() const { return false; }

    // Where it stands and how it looks. Points are in the world.
    UnitPlace* GetUnitPlace() const;
    Vec2 CenterPosition() const;
    Vec2 GroundPosition() const { return Object().WorldPosition(); }
    Vec2 HomePosition() const;
    Vec2 HomeScale() const;
    ui::BattleUnitSkin& CurrentUnitSkin() const;
    ui::BattleUnitSkinData& CurrentSkinData() const;
    Skeleton* GetSkeleton() const;
    Animator& GetAnimator() const;
    bool IsFlipped() const { return _isFlipped; }
    // 1 if it faces right, else -1.
    float Direction() const { return _isFlipped ? -1.f : 1.f; }
    virtual void Flip(bool flip);
    virtual int SortingOrder() const;
    void SetSortingOrder(int order) override;
    // Null in a scene without a battle.
    BattleController* GetBattleController() const;
    IUnitEffects* Effects() const { return _vfxEffectsController; }

    // The battle logic only makes an action ready; FinishAction starts it.
    void PerformAttack(const PlaceNumbers& targets) override;
    void UseAbility(const PlaceNumbers& targets) override;
    virtual void PrepareToAttack(const UnitList& targets);
    virtual void PrepareToAbility(const UnitList& targets);
    bool FinishAction() override;
    virtual void Attack();
    virtual void UseAbility();
    const UnitList& AttackTargets() const { return _attackTargets; }
    const UnitList& AbilityTargets() const { return _abilityTargets; }

    bool IsInAction() const final { return IsPlaying() || HealthDelta() != 0 || HasUnshownDeath(); }
    bool IsPlaying() const override;

    // Health and figures on the platform.
    void ChangeHealth(int health, int healthDelta, int ownerNumber, bool isOwnerSpell) override;
    void SetDamaged() override;
    void ShowPendingHealthChange() override;
    void UpdateHealth();
    void UpdateAttack();
    void UpdateStats() override { PerformUpdateStats(false); }
    void InitStats() { PerformUpdateStats(true); }
    void PerformUpdateStats(bool isInitialization);
    void OnHealthChangeShown();

    // Lasting effects. An id that is added twice throws.
    void AddEffect(const UnitEffect& effect, bool isInitState) override;
    void ChangeEffect(const UnitEffect& effect) override;
    void RemoveEffect(const UnitEffect& effect) override;
    void RemoveAllEffects();
    std::vector<UnitEffect> GetActiveEffects(UnitEffectType type) const;
    // By the effect's id.
    const std::map<int, UnitEffect>& ActiveEffects() const { return _activeEffects; }

    // Whether it may act. The greying follows the model only when it is applied.
    void ApplyMovedInRound(bool force) override;
    bool CheckUnitAbleToMakeMove() const;
    void ForceUpdateUnitAbleToMakeMoveVisuals() { UpdateUnitAbleToMakeMoveVisuals(); }
    void SetSelection(Platform::Selection selection);
    void SetReadyToAction(bool isReady);
    bool IsCurrentMoveUnit() const;

    // The animator's calls.
    virtual void OnAnimStartAttack();
    virtual void OnAnimAttackTarget();
    virtual void OnAnimEndAttack();
    virtual void OnAnimAbilityStarted();
    virtual void OnAnimAbilityEnded();
    virtual void OnAnimDamaged();
    virtual void OnAnimDead();
    virtual void OnActionEnded();

    // The pointer handler's calls.
    void OnClick() { OnUnitClick.Raise(*this); }
    void OnLongTap() { OnUnitLongClick.Raise(*this); }
    void OnDrag(Vec2 position);
    void OnPointerDown(Vec2 position) { OnUnitPointerDown.Raise(*this, position); }
    void OnPointerUp(Vec2 position) { OnUnitPointerUp.Raise(*this, position); }
    void OnPointerCanceled() { OnUnitPointerCancel.Raise(*this); }

protected:
    void OnAwake() override;
    void OnDestroy() override;
    virtual void OnSkinChanged(int skinNumber);

    // Forgets the targets that are gone, and gives the first of the others, or null.
    Unit* FirstAttackTarget();
    // Those of them that are still there.
    int LiveAttackTargets() const {
        return int(std::ranges::count_if(_attackTargets, [](Unit* unit) { return unit; }));
    }
    void PlayAttackVFX() const;
    IAbilityEffect* AbilityEffect() const;

    UnitList _attackTargets;
    UnitList _abilityTargets;
    Handle<IUnitVFX> _attackVFX;
    Handle<IUnitEffects> _vfxEffectsController;
    bool _isInAction = false;  // an attack or an ability is playing

private:
    const UnitCardModel& Card() const;
    Platform& GetPlatform() const;
    UnitList UnitsAt(const PlaceNumbers& places) const;
    bool HasUnshownDeath() const;
    void FindCollaborators();
    void OnGameStateInitialized();
    void OnBattleEventCanMoveChanged(bool canMove);
    void OnBattleEventPlayerMoveReset();
    void UpdateUnitAbleToMakeMoveVisuals();
    Routine PlayAbilityEffect(UnitList targets);
    Routine Die();

    std::string _alias;
    float _deadEventDelay = 0;  // in real seconds

    UnitStatePtr _unitCardStateModel;
    Handle<BattleController> _battleController;
    Handle<IUnitSelection> _moveController;
    Handle<ui::BattleUnitSkinSwitcher> _skinSwitcher;
    std::unique_ptr<core::LazyRxProperty<bool>> _movedInRoundRxProperty;
    std::map<int, UnitEffect> _activeEffects;
    RoutineHandle _abilityEffectDelay;
    bool _isFlipped = false;
    bool _isHit = false;  // until its flinch begins
    bool _isShowingAbility = false;
    bool _isDying = false;
};

}  // namespace mg::battle
