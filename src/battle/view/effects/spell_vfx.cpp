/*
 * Makes units show what a spell has done, at the effect's action moment or after a flight. The
 * simple effects override OnEffectAction, call the base and then walk the targets. The travelling
 * ones hold back the base's completion instead: the bomb and the ricochet move a little in each
 * OnUpdate while a flag is set and complete on arrival, and the projectile effect completes
 * through the callback it gives its shot. With nothing to fly to, each of these completes at once,
 * so that nobody waits for an end that cannot come.
 */
#include "battle/view/effects/spell_vfx.hpp"

#include <algorithm>
#include <utility>

#include "battle/engine/battle_controller.hpp"
#include "battle/view/effects/effect_targets.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/async/clock.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(SpellVFX, BaseVFX);
MG_COMPONENT(DefaultVFX, BaseVFX);
MG_COMPONENT(DamageVFX, BaseVFX);
MG_COMPONENT(HealVFX, BaseVFX);
MG_COMPONENT(StunningVFX, BaseVFX);
MG_COMPONENT(UpdateStatsVFX, BaseVFX);
MG_COMPONENT(UpdateMovedInRoundVFX, BaseVFX, _movedInRoundValue);
MG_COMPONENT(UpdateAndDamageVFX, BaseVFX);
MG_COMPONENT(ShieldVFX, BaseVFX);
MG_COMPONENT(BombVFX, SpellVFX, Bomb, BombSpeed);
MG_COMPONENT(ProjectileVFX, BaseVFX, Projectile);
MG_COMPONENT(RicochetVFX, SpellVFX, HitsAudioSource, HitSounds, FinalHitSound, RandomizeHitSounds, Speed, Sparks);

namespace {

// Each target that is still there, in order; one that has gone since the effect was prepared is passed over.
template <class Act>
void ForEachTarget(const BaseVFX& effect, Act act) {
    // The loop runs over a copy of the list, so an act that changes the effect's targets cannot
    // upset it.
    for (const std::vector<Handle<IUnitPresenter>> targets = effect.Targets(); IUnitPresenter * target : targets) {
        if (target) act(*target);
    }
}

// Narrows the walk to targets that AsUnit resolves to a Unit; other presenters are passed over, as
// the calls made here exist on Unit.
template <class Act>
void ForEachUnit(const BaseVFX& effect, Act act) {
    ForEachTarget(effect, [&](IUnitPresenter& target) {
        if (Unit* unit = AsUnit(&target)) act(*unit);
    });
}

}  // namespace

void DefaultVFX::OnEffectAction() {
    BaseVFX::OnEffectAction();
    ForEachTarget(*this, [](IUnitPresenter& target) {
        // Showing the new health forgets the change, so it is read first.
        const int delta = target.UnitCardStateModel()->healthDelta;
        // A change of -3 updates the health and makes the target flinch, +2 updates the health
        // alone, and 0 leaves only the stats to refresh.
        if (delta != 0) {
            if (Unit* unit = AsUnit(&target)) unit->UpdateHealth();
            if (delta < 0) target.SetDamaged();
        }
        target.UpdateStats();
    });
}

void DamageVFX::OnEffectAction() {
    BaseVFX::OnEffectAction();
    ForEachTarget(*this, [](IUnitPresenter& target) { target.SetDamaged(); });
}

void HealVFX::OnEffectAction() {
    BaseVFX::OnEffectAction();
    ForEachUnit(*this, [](Unit& unit) { unit.UpdateHealth(); });
}

void StunningVFX::OnEffectAction() {
    BaseVFX::OnEffectAction();
    ForEachUnit(*this, [](Unit& unit) { unit.ForceUpdateUnitAbleToMakeMoveVisuals(); });
}

void UpdateStatsVFX::OnEffectAction() {
    BaseVFX::OnEffectAction();
    ForEachTarget(*this, [](IUnitPresenter& target) { target.UpdateStats(); });
}

void UpdateMovedInRoundVFX::OnEffectAction() {
    BaseVFX::OnEffectAction();
    ForEachTarget(*this, [&](IUnitPresenter& target) {
        // Unlike its neighbours this effect writes to the model, and does so before the presenter
        // is told to apply the value. The false below is passed whichever value was set.
        target.UnitCardStateModel()->SetMovedInRound(_movedInRoundValue);
        target.ApplyMovedInRound(false);
    });
}

void UpdateAndDamageVFX::Play(Completion endCallback, Completion actionCallback) {
    BaseVFX::Play(std::move(endCallback), std::move(actionCallback));
    OnEffectAction();
}

void UpdateAndDamageVFX::OnEffectAction() {
    BaseVFX::OnEffectAction();
    ForEachTarget(*this, [](IUnitPresenter& target) {
        if (Unit* unit = AsUnit(&target)) unit->UpdateAttack();
        target.SetDamaged();
    });
}

// --- The bomb

void BombVFX::OnEffectCompleted() {
    // Completion is taken over here: the base's version waits until Land, unless there is no
    // target or no bomb object.
    IUnitPresenter* first = Targets().empty() ? nullptr : Targets().front().Get();
    // With nobody to land on, the effect ends where it stands.
    if (!first || !Bomb) return BaseVFX::OnEffectCompleted();
    Bomb->SetActive(true);
    // Read once, so the bomb flies to where the target stood at this moment, even if the target
    // moves or goes.
    _targetPosition = CenterPositionOf(*first);
    _flying = true;
    if (auto* clips = Object().Find<ClipPlayer>()) clips->PlayDefault();
}

void BombVFX::OnUpdate() {
    if (!_flying || !Bomb) return;
    // At a BombSpeed of 10, a frame of 0.02 seconds moves the bomb 0.2 board units.
    const float step = BombSpeed * core::kWorldUnit * Clock::Current().Delta();
    Bomb->SetWorldPosition(MoveTowards(Bomb->WorldPosition(), _targetPosition, step));
    if (Reached(Bomb->WorldPosition(), _targetPosition, 0.1f)) Land();
}

void BombVFX::Land() {
    _flying = false;
    Bomb->SetLocalPosition({});
    Bomb->SetActive(false);
    // The base version is named because this class's own would throw the bomb again. It comes
    // last, when the bomb is already back and hidden, so whoever hears of the completion finds the
    // effect at rest.
    BaseVFX::OnEffectCompleted();
}

void BombVFX::ResetEffect() {
    // Breaks off a flight without completing the effect, and puts the bomb back as Land does.
    _flying = false;
    if (Bomb) {
        Bomb->SetLocalPosition({});
        Bomb->SetActive(false);
    }
    BaseVFX::ResetEffect();
}

// --- The projectile

void ProjectileVFX::Play(Completion endCallback, Completion actionCallback) {
    BaseVFX::Play(std::move(endCallback), std::move(actionCallback));
    OnEffectAction();
}

void ProjectileVFX::OnEffectAction() {
    BaseVFX::OnEffectAction();
    Unit* first = Targets().empty() ? nullptr : AsUnit(Targets().front());
    // Nothing to shoot at: the effect is over at once, rather than never.
    if (!first || !Projectile) return OnEffectCompleted();
    // A shot of the effect's own leaves from the effect, wherever the last one landed.
    if (auto* shot = dynamic_cast<Component*>(Projectile.Get()); shot && shot->Object().Parent() == &Object()) {
        // A shot that hangs elsewhere, such as on a weapon, keeps its place.
        shot->Object().SetLocalPosition({});
    }
    // If the shot passes its callback on to an impact effect, as Projectile::Damage can, this
    // effect completes when that impact calls it and not at the arrival.
    Projectile->Attack(first, Bound(this, [this] { OnEffectCompleted(); }));
}

// --- The ricochet

void RicochetVFX::OnAwake() {
    BaseVFX::OnAwake();
    // May find nothing, in which case Play builds its board from the targets.
    if (auto* found = Object().FindInParents<BattleController>()) _battleController = found;
}

void RicochetVFX::Play(Completion endCallback, Completion actionCallback) {
    BaseVFX::Play(std::move(endCallback), std::move(actionCallback));
    _ricochetPlaces.clear();
    std::vector<Handle<IUnitPresenter>> targets = Targets();
    std::vector<UnitPlace*> board;
    if (_battleController && !_battleController->Places().empty()) {
        for (IUnitPlace* place : _battleController->Places()) {
            if (auto* unitPlace = dynamic_cast<UnitPlace*>(place)) board.push_back(unitPlace);
        }
    } else if (!targets.empty()) {
        // Without a board, the other targets' places stand in for it and only the first target is struck.
        for (std::size_t i = 1; i < targets.size(); ++i) {
            // A null place may enter the list here; the candidate loop below filters it out.
            if (Unit* unit = AsUnit(targets[i])) board.push_back(unit->GetUnitPlace());
        }
        targets.resize(1);
        SetTargets({targets.front().Get()});
    }
    std::vector<std::pair<int, UnitPlace*>> candidates;
    for (UnitPlace* place : board) {
        for (IUnitPresenter* target : targets) {
            // A place enters once for each target that stands elsewhere. With 9 places and one
            // target on them that gives 8 candidates; with two targets on different places it
            // gives 16, so a place can be drawn twice and a target's own place can be drawn as
            // well.
            if (place && target && target->UnitCardStateModel()->PlaceNumber() != place->Place()) {
                candidates.emplace_back(Random::Current().Range(0, 1 << 30), place);
            }
        }
    }
    // Sorting by the random keys shuffles the candidates, and the first three, or fewer if there
    // are not so many, become the bounces.
    std::ranges::stable_sort(candidates, {}, &std::pair<int, UnitPlace*>::first);
    for (std::size_t i = 0; i < std::min<std::size_t>(3, candidates.size()); ++i) {
        _ricochetPlaces.emplace_back(candidates[i].second);
    }
    // The targets' places go in last and in target order, so the final hit falls on the last
    // target that has a place.
    for (IUnitPresenter* target : targets) {
        if (Unit* unit = AsUnit(target); unit && unit->GetUnitPlace())
            _ricochetPlaces.emplace_back(unit->GetUnitPlace());
    }
    std::erase(_ricochetPlaces, nullptr);
    // No place to fly to: it is over before it began.
    if (_ricochetPlaces.empty()) return BaseVFX::OnEffectCompleted();
    // The first leg goes to the place itself, without the sideways offset of PositionOf. Taking it
    // off the queue keeps a rule the rest relies on: _ricochetPlaces holds only the places after
    // the one being flown to.
    _nextPos = _ricochetPlaces.front()->Object().WorldPosition();
    _ricochetPlaces.pop_front();
    _playing = true;
}

Vec2 RicochetVFX::PositionOf(const UnitPlace& place) const {
    // An empty queue means this is the last stop, so the shot goes for the unit's centre. That
    // holds only if the caller has already taken the place off the queue. A last place with no
    // unit on it gets a sideways bounce like the others.
    if (_ricochetPlaces.empty() && place.GetUnit()) return place.GetUnit()->CenterPosition();
    const float side = Random::Current().Range(0, 2) == 0 ? -Offset : Offset;
    // The x is measured from the world's centre line, not from the place: 1.4 units left or right
    // of it, at the place's height.
    return {side * core::kWorldUnit, place.Object().WorldPosition().y};
}

void RicochetVFX::OnUpdate() {
    if (!_playing) return;
    const float step = float(Speed) * core::kWorldUnit * Clock::Current().Delta();
    Object().SetWorldPosition(MoveTowards(Object().WorldPosition(), _nextPos, step));
    if (!Reached(Object().WorldPosition(), _nextPos, 0.01f)) return;
    // Places that have gone during the flight are dropped before asking whether this hit is the
    // last; if none remain, it is.
    std::erase(_ricochetPlaces, nullptr);
    // With three bounces and one target, four places are queued and Play takes the first. The
    // first three arrivals find 3, 2 and 1 places left and play ordinary hits; the fourth finds
    // none and ends the effect.
    if (_ricochetPlaces.empty()) {
        OnHit(true);
        // Cleared before completing, so that an effect played again from the completion is not
        // switched off here.
        _playing = false;
        return BaseVFX::OnEffectCompleted();
    }
    OnHit(false);
    // Copied out as a handle, because pop_front destroys the element and a reference to it would
    // dangle.
    const Handle<UnitPlace> next = _ricochetPlaces.front();
    _ricochetPlaces.pop_front();
    _nextPos = PositionOf(*next);
}

void RicochetVFX::OnHit(bool isFinalHit) {
    if (Sparks) Sparks->Play();
    if (!HitsAudioSource) return;
    if (isFinalHit) {
        if (FinalHitSound) HitsAudioSource->PlayOneShot(FinalHitSound);
        return;
    }
    // Both branches below need at least one clip, either to index or to take the front.
    if (HitSounds.empty()) return;
    if (RandomizeHitSounds) {
        _lastHitSound = HitSounds[std::size_t(Random::Current().Range(0, int(HitSounds.size())))];
    } else {
        // Steps through the clips in order and wraps round: after the last of three comes the
        // first again. A clip that is not in the list, as after a reset, also leads to the first.
        const auto last = std::ranges::find(HitSounds, _lastHitSound);
        _lastHitSound = last == HitSounds.end() || last + 1 == HitSounds.end() ? HitSounds.front() : *(last + 1);
    }
    HitsAudioSource->PlayOneShot(_lastHitSound);
}

void RicochetVFX::ResetEffect() {
    _playing = false;
    _ricochetPlaces.clear();
    // Play does not clear this, so only a reset makes the ordered sounds start again from the
    // first clip.
    _lastHitSound = {};
    BaseVFX::ResetEffect();
}

}  // namespace mg::battle
