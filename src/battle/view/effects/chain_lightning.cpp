/*
 * Builds a jagged bolt, plays it out point by point and strikes the spell's targets as it reaches
 * them. A blast fills the pending queue; each step of AdvanceLightningBolt moves a point to the
 * active queue, reports it through the hit callback and trims the tail, until both queues are
 * empty. The spell launches the blast in OnEffectCompleted, advances it in OnUpdate and keeps a
 * list of targets still to be struck, so that none is struck twice by one bolt.
 */
#include "battle/view/effects/chain_lightning.hpp"

#include <glm/geometric.hpp>

#include "battle/view/effects/effect_targets.hpp"
#include "engine/async/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_RECORD(ChainLightning, Line, SegmentsCount, ChaosFactor, LightningLength, Speed);
MG_COMPONENT(ChainLightningVFX, SpellVFX, _chainLightning);

// --- The bolt

void ChainLightning::GenerateLightningBolt(std::span<const Vec2> points) {
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < points.size(); ++i) segments.push_back({points[i - 1], points[i]});
    GenerateLightningBolt(segments);
}

void ChainLightning::GenerateLightningBolt(const std::vector<Segment>& segments) {
    ResetLightingBolt();
    for (const Segment& leg : segments) {
        _work.assign(1, leg);
        std::size_t first = 0;
        float offset = glm::length(leg.End - leg.Start) * ChaosFactor;
        // Each pass splits the segments of the pass before and appends the halves, so first marks
        // where the newest generation begins. Five passes turn one leg into 32 segments; a leg of
        // length 400 with a factor of 0.15 gets kinks of at most 60, 30, 15, 7.5 and 3.75.
        for (int pass = 0; pass < SegmentsCount; ++pass) {
            const std::size_t end = _work.size();
            for (std::size_t i = first; i < end; ++i) {
                // A copy, since push_back may move the storage that a reference would point into.
                const Segment split = _work[i];
                Vec2 kink;
                RandomVector(split.Start, split.End, offset, kink);
                const Vec2 middle = (split.Start + split.End) / 2.f + kink;
                _work.push_back({split.Start, middle});
                _work.push_back({middle, split.End});
            }
            first = end;
            offset /= 2;
        }
        // Only the last generation is kept. Its 32 segments give 33 points, and the next leg
        // repeats the joint as its own first point.
        AddPointsFromSegments(_pending, _work, first);
    }
    IsDone = false;
    UpdateLightingBoltVisuals();
}

void ChainLightning::RandomVector(Vec2 start, Vec2 end, float offsetAmount, Vec2& result) {
    const Vec2 line = end - start;
    const float length = glm::length(line);
    // A leg of almost no length gets a zero direction and so no kink, which avoids dividing by
    // zero.
    const Vec2 direction = length <= 0.00001f ? Vec2{} : line / length;
    const float distance = Random::Current().Value() * 2 * offsetAmount - offsetAmount;
    result = {-direction.y * distance, direction.x * distance};
}

void ChainLightning::AddPointsFromSegments(std::deque<Vec2>& points, const std::vector<Segment>& segments,
                                           std::size_t startSegmentIndex) {
    if (startSegmentIndex >= segments.size()) return;
    points.push_back(segments[startSegmentIndex].Start);
    for (std::size_t i = startSegmentIndex; i < segments.size(); ++i) points.push_back(segments[i].End);
}

void ChainLightning::AdvanceLightningBolt(float time) {
    // The fraction carries over between frames: at speed 240, a frame of 0.01 seconds adds 2.4, so
    // two steps are taken and 0.4 is left.
    _pointsToProcess += float(Speed) * time;
    while (_pointsToProcess >= 1) {
        _pointsToProcess -= 1;
        if (!_pending.empty()) {
            const Vec2 point = PlacePointToCurve();
            // What it strikes may end the bolt's owner and so the bolt.
            if (_hit) _hit(point);
        }
        // Goes on after the last point has appeared, removing one per step: 33 points with a
        // length of 24 are spent after 57 steps. If the hit callback has just reset the bolt, both
        // queues are empty and this does nothing.
        ShrinkCurveIfNeeded();
    }
    UpdateLightingBoltVisuals();
    if (_pending.empty() && _active.empty()) IsDone = true;
}

Vec2 ChainLightning::PlacePointToCurve() {
    const Vec2 point = _pending.front();
    _pending.pop_front();
    _active.push_back(point);
    return point;
}

void ChainLightning::ShrinkCurveIfNeeded() {
    if (!_active.empty() && (int(_active.size()) > LightningLength || _pending.empty())) _active.pop_front();
}

void ChainLightning::UpdateLightingBoltVisuals() {
    if (!Line) return;
    Line->points.clear();
    for (const Vec2 point : _active) Line->points.push_back(Line->worldSpace ? point : Line->Object().ToLocal(point));
}

void ChainLightning::ResetLightingBolt() {
    _pending.clear();
    _active.clear();
    _pointsToProcess = 0;
    IsDone = true;
    UpdateLightingBoltVisuals();
}

// --- The spell

void ChainLightningVFX::OnAwake() {
    SpellVFX::OnAwake();
    if (!_chainLightning.Line) {
        if (auto* line = Object().Find<Polyline>()) _chainLightning.Line = line;
    }
    _chainLightning.SetCheckTargetForHitDelegate([this](Vec2 point) { CheckTargetUnitsForHit(point); });
}

void ChainLightningVFX::OnEffectCompleted() {
    if (!IsPlaying()) return;
    _remainingTargets.clear();
    std::vector<Vec2> path{Object().WorldPosition()};
    int missing = 0;
    for (IUnitPresenter* target : Targets()) {
        if (!target) {
            ++missing;
            continue;
        }
        _remainingTargets.emplace_back(target);
        path.push_back(CenterPositionOf(*target));
    }
    // With nobody left to strike, the effect is over rather than waiting for a bolt that never comes.
    if (_remainingTargets.empty()) return FinishEffect();
    _blasted = true;
    _chainLightning.Blast(path);
    // These targets have no place in the path, so their call, with null, comes as soon as the bolt
    // is launched.
    for (int i = 0; i < missing; ++i) PlaySubEffect(nullptr);
}

void ChainLightningVFX::OnUpdate() {
    // A bolt under way is the battle's; the test bolt waits until nothing plays.
    if (Input::Current().KeyReleased(KeyCode::A) && !IsPlaying()) {
        std::vector<Vec2> points;
        for (const Vec2 point : TestPoints) points.push_back(point * core::kWorldUnit);
        _chainLightning.Blast(points);
    }
    if (_chainLightning.IsDone) return;
    _chainLightning.AdvanceLightningBolt(Clock::Current().Delta());
    // The flag is taken only once the bolt is done. A test bolt does not set it, so it stops here.
    if (!_chainLightning.IsDone || !std::exchange(_blasted, false)) return;
    // A target that moved off the bolt's path is struck once the bolt is spent.
    for (const std::vector<Handle<IUnitPresenter>> missed = std::exchange(_remainingTargets, {});
         IUnitPresenter * target : missed) {
        // A strike may end the effect, and the rest are then skipped. The loop runs over a local
        // list, so a reset that clears the member cannot disturb it.
        if (!IsPlaying()) return;
        PlaySubEffect(target);
    }
}

void ChainLightningVFX::CheckTargetUnitsForHit(Vec2 point) {
    for (auto target = _remainingTargets.begin(); target != _remainingTargets.end(); ++target) {
        if (*target && Reached(CenterPositionOf(**target), point, 0.1f)) {
            IUnitPresenter* hit = *target;
            // Erased before the call, so that later points cannot strike it again and a reset
            // inside the call meets no iterator in use. One point strikes at most one target.
            _remainingTargets.erase(target);
            PlaySubEffect(hit);
            return;
        }
    }
}

void ChainLightningVFX::ResetEffect() {
    _chainLightning.ResetLightingBolt();
    _remainingTargets.clear();
    _blasted = false;
    SpellVFX::ResetEffect();
}

}  // namespace mg::battle
