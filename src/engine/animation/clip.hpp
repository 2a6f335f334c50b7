// Curves over the fields of an object and of those around it, with events (docs/animation.md).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation_asset.hpp"
#include "engine/animation/keys.hpp"
#include "engine/animation/motion.hpp"

namespace mg::inline engine {

struct ClipCurve {
    std::string path;
    std::string field;  // "scale", "position.x", "color.a", "active"
    Keys keys;
    bool relative = false;  // added to the value that the field had at first
    SourceLocation where;
};

struct Clip : Motion {
    static constexpr std::string_view kFolder = "animation/clips/";

    std::vector<ClipCurve> curves;

    static Clip Read(const XmlElement& element, const ReadContext&);
    // Throws AssetError unless every curve and event finds its target from this object.
    void Check(const ReadContext& context) const;
};

using ClipAsset = DataAsset<Clip>;

// For a component that has to react when a clip has written its fields.
class IAnimationListener {
public:
    virtual void OnAnimationApplied() = 0;

protected:
    ~IAnimationListener() = default;
};

// A clip's curves tied to the fields of living objects.
class ClipBinding {
public:
    // Throws AssetError for a curve that finds no field of its type.
    ClipBinding(const Clip& clip, const ReadContext& context);

    // Moves the fields by that share of the way to their values at this time. What cannot blend changes from one half
    // on.
    void Apply(float time, float weight = 1) const;
    // For a cross-fade: notes the present values, and later moves the fields back towards them.
    void Remember();
    void Recall(float weight) const;
    void NotifyListeners() const;

private:
    struct Number {
        Handle<Tracked> owner;
        float* field;
        Curve curve;
        float base = 0;
        float remembered = 0;
    };
    struct Setting {
        Handle<Tracked> owner;
        Keys keys;
        std::function<void(const std::string&)> set;
    };

    void Bind(const ClipCurve& curve, const ReadContext& context);
    void BindField(const ClipCurve& curve, Tracked& owner, FieldRef field, std::string_view member);

    std::vector<Number> _numbers;
    std::vector<Setting> _settings;
    std::vector<Handle<IAnimationListener>> _listeners;
};

}  // namespace mg::inline engine
