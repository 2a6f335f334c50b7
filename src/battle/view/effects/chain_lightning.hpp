// A jagged bolt along a path of points that travels from its start to its end: the path is split with random
// sideways kinks, its points come into view one at a time, only the newest stay lit, and each one is reported as it
// appears, so that its owner can strike whatever the bolt has reached.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "battle/view/effects/spell_vfx.hpp"
#include "engine/render/polyline.hpp"

namespace mg::battle {

class ChainLightning {
public:
    using CheckTargetForHitDelegate = std::function<void(Vec2)>;
    struct Segment {
        Vec2 Start;
        Vec2 End;
    };

    Handle<Polyline> Line;      // its owner gives it the one on its own object if this is unset
    int SegmentsCount = 5;      // passes of splitting, 1 to 10
    float ChaosFactor = 0.15f;  // the first pass's largest kink, as a share of the leg's length
    int LightningLength = 24;   // points in view at once
    int Speed = 240;            // points that come into view in a second
    bool IsDone = true;

    void Blast(std::span<const Vec2> points) { GenerateLightningBolt(points); }
    void GenerateLightningBolt(std::span<const Vec2> points);
    void GenerateLightningBolt(const std::vector<Segment>& segments);
    void AdvanceLightningBolt(float time);
    void ResetLightingBolt();
    void SetCheckTargetForHitDelegate(CheckTargetForHitDelegate callback) { _hit = std::move(callback); }

    // A kink of up to the offset either way, square to the line from start to end.
    static void RandomVector(Vec2 start, Vec2 end, float offsetAmount, Vec2& result);
    // The start of the first segment from the index on, then the end of each.
    static void AddPointsFromSegments(std::deque<Vec2>& points, const std::vector<Segment>& segments,
                                      std::size_t startSegmentIndex);

    const std::deque<Vec2>& PendingPoints() const { return _pending; }
    const std::deque<Vec2>& ActivePoints() const { return _active; }

private:
    Vec2 PlacePointToCurve();
    void ShrinkCurveIfNeeded();
    void UpdateLightingBoltVisuals();

    std::deque<Vec2> _pending;
    std::deque<Vec2> _active;
    std::vector<Segment> _work;
    CheckTargetForHitDelegate _hit;
    float _pointsToProcess = 0;
};

// A bolt that leaps from where the spell begins through each of its targets, striking each as it gets there.
class ChainLightningVFX : public SpellVFX {
public:
    // Key A sends a bolt along these while nothing plays, to look at its settings.
    static constexpr Vec2 TestPoints[] = {{-7.74f, -3.29f}, {2.62f, 1.86f}, {5.57f, -2.28f}};

    ChainLightning& Bolt() { return _chainLightning; }
    void OnEffectCompleted() override;
    void ResetEffect() override;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void CheckTargetUnitsForHit(Vec2 point);

    ChainLightning _chainLightning;
    std::vector<Handle<IUnitPresenter>> _remainingTargets;
    bool _blasted = false;
};

}  // namespace mg::battle
