// The animations that one figure can play: those of its rig and its own, tied to its bones (docs/animation.md).
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/motion.hpp"
#include "engine/assets/figure.hpp"
#include "engine/math/color.hpp"
#include "engine/math/curve.hpp"
#include "engine/math/geometry.hpp"

namespace mg::inline engine {

// How far a bone and its slot are from the setup pose.
struct BonePose {
    enum Channel { kX, kY, kRotation, kScaleX, kScaleY, kRed, kGreen, kBlue, kAlpha, kVisible, kChannelCount };

    std::array<float, kChannelCount> values{0, 0, 0, 1, 1, 1, 1, 1, 1, 1};

    Affine Matrix(Vec2 setupOffset) const;
    Color Tint() const;
};

// One for each part of the figure, and last the root that carries them all.
using Pose = std::vector<BonePose>;

// Moves a pose by that share of the way to another.
void Mix(Pose& pose, const Pose& towards, float weight);

struct RigAnimation : Motion {
    struct BoneCurve {
        std::size_t bone;
        BonePose::Channel channel;
        Curve curve;
    };
    std::vector<BoneCurve> curves;

    // Writes the channels that the animation has keys for, and leaves the others.
    void Sample(float time, Pose& pose) const;
};

class Rig {
public:
    static constexpr std::string_view kRootBone = "root";

    // Loaded at first use and kept for the run. Throws AssetError. A figure without a rig has no animations.
    static const Rig& Of(Figure figure);

    std::span<const RigAnimation> Animations() const { return _animations; }
    const RigAnimation* Find(std::string_view name) const;
    // The figure's parts, every parent before its children.
    std::span<const std::size_t> ParentsFirst() const { return _parentsFirst; }

private:
    explicit Rig(Figure figure);

    void ReadAnimation(const XmlElement& element, Figure figure);

    std::vector<RigAnimation> _animations;
    std::vector<std::size_t> _parentsFirst;
};

}  // namespace mg::inline engine
