#include "drive/legibility.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/services/all_services.hpp"
#include "drive/screen.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/render/image.hpp"
#include "engine/render/polyline.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "engine/widgets/text_field.hpp"
#include "ui/kit/hint.hpp"
#include "ui/kit/lists/scroller.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::drive {
namespace {

using ui::Hint;

// A label drawn at less of its colour than this is fading in or out, and is not yet meant to be read.
constexpr float kShownAlpha = 0.9f;
// Something drawn over a label at least this strongly gets in its way, or, over all of it, puts it out of play.
constexpr float kCoveringAlpha = 0.35f;
// A plain colour laid over at less than this is a dimming veil, as a tutorial's sheet around what it points at: what
// it lies over in part stays readable through it, and is judged by its contrast like any other label.
constexpr float kVeilAlpha = 0.7f;
// Boxes that share less than this, in window pixels, only touch.
constexpr float kTouch = 1;
// A pixel that changes by more than this when the labels go belongs to one of them.
constexpr int kInkDifference = 24;
// Letters show in at least this many pixels, and over this share of the lines that they are set in.
constexpr std::size_t kFewestInkPixels = 24;
constexpr float kLeastInkShare = 0.01f;
// The contrast ratio, from 1 to 21, below which letters no longer stand out from what lies around and over them.
constexpr double kLeastContrast = 2.2;
// A glow over a label that leaves less than this between its letters and their outline, and takes away more than
// this share of what there was, has washed it out.
constexpr double kWashedOutContrast = 7;
constexpr double kWashedOutShare = 0.6;
// Neighbouring controls may tuck their edges under one another; one that lies over more of another than this hides it.
constexpr float kLeastCoveredShare = 0.1f;
// The round blur under glows and shades.
constexpr std::string_view kSoftSprite = "ui/halo";
// A picture that fills this much of a control's box is the control's look.
constexpr float kFilledShare = 0.5f;
// A control over more of the screen than this catches taps anywhere, and is no button to keep clear.
constexpr float kLargestControlShare = 0.25f;
// An icon no wider and no higher than this many lines of the letters on it makes a badge with them; a wider one is a
// plate, which may tuck under its neighbours.
constexpr float kLargestBadgeLines = 2.5f;
// The frame of a nine-slice panel or plate, with the air that letters keep from it, takes up about this share of its
// border; letters that reach into it crowd or cross the frame.
constexpr float kFrameShare = 0.5f;
// Only a border at least this wide, in reference pixels, has a frame drawn in it; a narrower one rounds the corners of a
// plate, whose words may come close to its edge.
constexpr float kFramedBorder = 40;
// A button's or a tab's caption is set by the kit, and may come close to its rim.
constexpr std::array<std::string_view, 2> kCaptionedSprites{"ui/button_", "ui/tab_"};
// A picture of the screen beneath a popup may differ from it where something has come or changed since, as a badge or a
// name that the server sent later; beyond this share it shows another screen.
constexpr float kMostChangedBackdrop = 0.1f;

// Something seen, in window pixels with y downward, and where it comes in the order of drawing.
struct Drawn {
    const SceneObject* object;
    Rect rect;
    std::size_t order;
};

struct Label : Drawn {
    Text* text;
    // The letters with the little plate or icon that they stand on, as a badge's number does.
    Rect mark;
    bool cut = false;  // by a mask or the screen's edge, as a row of a list that is scrolled half out of sight
    bool scrolled = false;  // and it may be, since it moves within a list or a field that slides to its caret
    bool offScreen = false;
    bool hidden = false;
    bool reported = false;
    bool veiled = false;  // dimmed on purpose, and so not judged by its contrast
};

struct Cover : Drawn {
    // Only its colour is written to, and back, while the screen is taken without the glows.
    Graphic* graphic = nullptr;
    bool image = false;
    bool glow = false;  // added light, which washes out rather than hides
    bool veil = false;  // a plain colour that dims rather than hides, unless it lies over all of a label
    // A line is only where its ribbon runs: the points in window pixels and its half width.
    std::vector<Vec2> line;
    float reach = 0;
    // Of a nine-slice picture that is no button: its rectangle within the frame, in window pixels.
    std::optional<Rect> inside;
};

// Nothing stays nothing: a box that the masks leave empty must not turn into the gap between its edges.
Rect ToWindow(const Rect& world) {
    if (world.Empty()) return {};
    const Camera& camera = Camera::Current();
    const Vec2 a = camera.WorldToWindow(world.min);
    const Vec2 b = camera.WorldToWindow(world.max);
    return {glm::min(a, b), glm::max(a, b)};
}

bool Share(const Rect& a, const Rect& b) {
    const Rect common = a.Intersection(b);
    return common.Size().x > kTouch && common.Size().y > kTouch;
}

bool Holds(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x + 1 && outer.min.y <= inner.min.y + 1 && outer.max.x >= inner.max.x - 1 &&
           outer.max.y >= inner.max.y - 1;
}

bool Related(const SceneObject& a, const SceneObject& b) {
    return a.IsWithin(b) || b.IsWithin(a);
}

// The nearest object at or above that answers to the pointer: a card of a fanned hand is part of its hand.
const SceneObject* Widget(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (TakesPointer(*at)) return at;
    }
    return nullptr;
}

bool OneWidget(const SceneObject& a, const SceneObject& b) {
    const SceneObject* widget = Widget(a);
    return widget && widget == Widget(b);
}

std::string Quoted(const Label& label) {
    std::string text = label.text->PlainText();
    std::ranges::replace(text, '\n', ' ');
    return fmt::format("{} \"{}\"", label.object->Path(), text);
}

double Luminance(const Pixel& pixel) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel.r) + 0.7152 * linear(pixel.g) + 0.0722 * linear(pixel.b);
}

double Contrast(double lighter, double darker) {
    if (lighter < darker) std::swap(lighter, darker);
    return (lighter + 0.05) / (darker + 0.05);
}

double Quantile(std::vector<double>& values, double fraction) {
    const auto at = values.begin() + std::ptrdiff_t(fraction * double(values.size() - 1));
    std::ranges::nth_element(values, at);
    return *at;
}

int Difference(const Pixel& a, const Pixel& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The pixels of a label: those that change when the labels go.
struct Ink {
    std::vector<glm::ivec2> pixels;
};

Ink InkOf(const Label& label, const Bitmap& with, const Bitmap& without) {
    const glm::ivec2 size = with.Size();
    const int left = std::max(0, int(std::floor(label.rect.min.x)));
    const int top = std::max(0, int(std::floor(label.rect.min.y)));
    const int right = std::min(size.x, int(std::ceil(label.rect.max.x)));
    const int bottom = std::min(size.y, int(std::ceil(label.rect.max.y)));
    Ink ink;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (Difference(with.At(x, y), without.At(x, y)) > kInkDifference) ink.pixels.emplace_back(x, y);
        }
    }
    return ink;
}

std::vector<double> Luminances(const Ink& ink, const Bitmap& screen) {
    std::vector<double> values;
    values.reserve(ink.pixels.size());
    for (const glm::ivec2 at : ink.pixels) values.push_back(Luminance(screen.At(at.x, at.y)));
    return values;
}

// How far apart a label's letters stand: their lightest and darkest pixels (letters against their outline).
double ContrastWithin(const Ink& ink, const Bitmap& screen) {
    std::vector<double> values = Luminances(ink, screen);
    return Contrast(Quantile(values, 0.9), Quantile(values, 0.1));
}

// That, or the letters against what lay under them, whichever sets them apart more.
double ContrastOf(const Ink& ink, const Bitmap& with, const Bitmap& without) {
    std::vector<double> letters = Luminances(ink, with);
    std::vector<double> ground = Luminances(ink, without);
    return std::max(ContrastWithin(ink, with), Contrast(Quantile(letters, 0.5), Quantile(ground, 0.5)));
}

float DistanceToRect(Vec2 point, const Rect& rect) {
    const Vec2 nearest = glm::clamp(point, rect.min, rect.max);
    return glm::length(point - nearest);
}

bool Crosses(const Cover& cover, const Rect& rect) {
    if (cover.line.empty()) return Share(cover.rect, rect) && !Holds(cover.rect, rect);
    for (std::size_t k = 0; k + 1 < cover.line.size(); ++k) {
        const Vec2 from = cover.line[k];
        const Vec2 to = cover.line[k + 1];
        const int steps = std::max(1, int(glm::length(to - from) / std::max(cover.reach, 1.f)));
        for (int step = 0; step <= steps; ++step) {
            if (DistanceToRect(glm::mix(from, to, float(step) / float(steps)), rect) < cover.reach - kTouch)
                return true;
        }
    }
    return false;
}

// The parts of one card or button may tuck their plates under one another and graze its words, but one that lies over
// a letter's breadth and half the height of a line of them hides what it covers.
bool LiesOverLetters(const Rect& plate, const Label& label) {
    const float line = label.rect.Size().y / float(std::max(label.text->LineCount(), 1));
    const Vec2 common = plate.Intersection(label.rect).Size();
    return common.x >= line && common.y >= line / 2;
}

class Survey {
public:
    Survey() : _order(World::Current().Root()) {
        const Camera& camera = Camera::Current();
        _view = ToWindow(camera.View());
        for (const Placement& placement : _order) {
            const std::size_t order = _count++;
            if (placement.toWorld.Determinant() == 0 || placement.state->tint.a <= 0) continue;
            const Rect shown = placement.state->clip.value_or(camera.View()).Intersection(camera.View());
            for (const Graphic* graphic : _order.GraphicsOf(placement)) {
                if (!graphic->Enabled()) continue;
                const float alpha = placement.state->tint.a * graphic->color.a;
                if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                    AddLabel(placement, *text, alpha, shown, order);
                } else {
                    AddCover(placement, *graphic, alpha, shown, order);
                }
            }
            AddControl(placement, shown, order);
        }
        for (Label& label : _labels) {
            label.mark = BadgeOf(label);
            label.hidden = IsHidden(label, label.mark);
        }
    }

    std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        FindCutLabels(faults);
        FindOverlaps(faults);
        FindCovers(faults);
        FindCoveredControls(faults);
        FindFaintLabels(faults);
        return faults;
    }

private:
    void AddLabel(const Placement& placement, const Text& text, float alpha, const Rect& shown, std::size_t order) {
        if (alpha < kShownAlpha || text.CharacterCount() == 0 || text.maxVisibleCharacters <= 0) return;
        const Rect whole = placement.toWorld.Bounds(text.TextBounds());
        const Rect world = whole.Intersection(shown);
        if (world.Empty()) return;
        // Only the label's own component is written to, and back, while the screen is taken without labels.
        _labels.push_back({{placement.object, ToWindow(world), order}, const_cast<Text*>(&text)});
        Label& label = _labels.back();
        label.cut = world != whole;
        // Drawn grey, as an award out of reach, it is still laid out to be read.
        label.veiled = placement.state->grey;
        label.offScreen = !Holds(Camera::Current().View(), whole);
        const SceneObject& object = *placement.object;
        const auto* field = object.Parent() ? object.Parent()->FindInParents<TextField>() : nullptr;
        label.scrolled = object.FindInParents<ScrollView>() || object.FindInParents<ui::Scroller>() ||
                         (field && field->Focused());
    }

    void AddCover(const Placement& placement, const Graphic& graphic, float alpha, const Rect& shown,
                  std::size_t order) {
        if (alpha < kCoveringAlpha) return;
        Cover cover{{placement.object, {}, order}, const_cast<Graphic*>(&graphic)};
        if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
            const Sprite sprite = image->Shown();
            // A soft light or shade shows far less than its box; only the light that it adds is judged.
            if (image->blend != Blend::Additive && sprite && sprite.Name() == kSoftSprite) return;
            Rect area = placement.rect;
            // A sprite on an object without a size has its own, about its pivot.
            if (sprite && area.Size() == Vec2(0)) {
                area = {-sprite.Pivot() * sprite.Size(), (1.f - sprite.Pivot()) * sprite.Size()};
            }
            cover.rect = ToWindow(placement.toWorld.Bounds(area).Intersection(shown));
            cover.image = true;
            const SpriteBorder border = sprite ? sprite.Border() : SpriteBorder{};
            const bool captioned = sprite && std::ranges::any_of(kCaptionedSprites, [&](std::string_view prefix) {
                return sprite.Name().starts_with(prefix);
            });
            const float widest = std::max({border.left, border.top, border.right, border.bottom});
            if (widest >= kFramedBorder && image->borderScale > 0 && !image->preserveAspect && !captioned) {
                const Vec2 low(border.left, border.bottom), high(border.right, border.top);
                const float scale = std::min(
                    {image->borderScale * kFrameShare, area.Size().x / (low.x + high.x), area.Size().y / (low.y + high.y)});
                const Rect within{area.min + low * scale, area.max - high * scale};
                if (!within.Empty()) cover.inside = ToWindow(placement.toWorld.Bounds(within));
            }
            cover.glow = image->blend == Blend::Additive;
            cover.veil = !sprite && !cover.glow && alpha < kVeilAlpha;
        } else if (const auto* line = dynamic_cast<const Polyline*>(&graphic)) {
            if (line->points.size() < 2) return;
            const Camera& camera = Camera::Current();
            for (const Vec2 point : line->points) {
                cover.line.push_back(camera.WorldToWindow(line->worldSpace ? point : placement.toWorld * point));
            }
            const float scale = line->worldSpace ? 1 : glm::length(placement.toWorld.x);
            cover.reach = line->width * scale / 2 * std::abs(ToWindow({{0, 0}, {1, 1}}).Size().x);
            cover.rect = {cover.line.front(), cover.line.front()};
            for (const Vec2 point : cover.line) cover.rect = cover.rect.Union({point, point});
            cover.glow = line->blend == Blend::Additive;
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&graphic)) {
            // Sparks come and go; only the light that they add counts, and only for naming what washed a label out.
            if (particles->blend != Blend::Additive || particles->Particles().empty()) return;
            Rect world{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
            for (const Particle& each : particles->Particles()) {
                const Vec2 at = particles->worldSpace ? each.position : placement.toWorld * each.position;
                const float size = each.size * (particles->worldSpace ? 1 : glm::length(placement.toWorld.x));
                world = world.Union(Rect::Around(at, Vec2(size)));
            }
            cover.rect = ToWindow(world.Intersection(shown));
            cover.glow = true;
            _glows.push_back(std::move(cover));
            return;
        } else {
            return;
        }
        if (!cover.rect.Empty() || !cover.line.empty()) _covers.push_back(std::move(cover));
    }

    // A button, a switch, anything with a look of its own that answers to the pointer.
    void AddControl(const Placement& placement, const Rect& shown, std::size_t order) {
        if (!TakesPointer(*placement.object) || placement.rect.Empty()) return;
        // Its look is on its own object, or on a picture right below it that fills the most of it, as a round
        // button's disc; a figure's shadow on the ground is no button.
        const auto shows = [&](const Image* image) {
            return image && image->Enabled() && placement.state->tint.a * image->color.a >= kCoveringAlpha;
        };
        const Rect box = placement.object->WorldBounds();
        const bool seen =
            std::ranges::any_of(_order.GraphicsOf(placement),
                                [&](const Graphic* graphic) { return shows(dynamic_cast<const Image*>(graphic)); }) ||
            std::ranges::any_of(placement.object->Children(), [&](const SceneObject* child) {
                const Vec2 common = child->WorldBounds().Intersection(box).Size();
                return child->Active() && shows(child->Find<Image>()) && common.x > 0 && common.y > 0 &&
                       common.x * common.y >= kFilledShare * box.Size().x * box.Size().y;
            });
        if (!seen) return;
        const Rect rect = ToWindow(placement.toWorld.Bounds(placement.rect).Intersection(shown));
        const Vec2 size = rect.Size();
        const Vec2 screen = _view.Size();
        if (rect.Empty() || size.x * size.y > kLargestControlShare * screen.x * screen.y) return;
        _controls.push_back({placement.object, rect, order});
    }

    // Behind a panel, a card or the veil under a popup, wholly, or behind several together, as a dimmed sheet laid in
    // pieces around what it leaves open; a badge is so only with its plate.
    bool IsHidden(const Drawn& drawn, const Rect& rect) const {
        std::vector<const Rect*> over;
        for (const Cover& cover : _covers) {
            if (cover.glow || cover.order <= drawn.order || !cover.line.empty() ||
                Related(*cover.object, *drawn.object) || DimsItsOwn(cover, drawn))
                continue;
            if (Holds(cover.rect, rect)) return true;
            if (Share(cover.rect, rect)) over.push_back(&cover.rect);
        }
        if (over.size() < 2) return false;
        constexpr int kSamples = 8;
        for (int i = 0; i <= kSamples; ++i) {
            for (int j = 0; j <= kSamples; ++j) {
                const Vec2 point = glm::mix(rect.min + 1.f, rect.max - 1.f, Vec2(float(i), float(j)) / float(kSamples));
                if (std::ranges::none_of(over, [&](const Rect* piece) { return piece->Contains(point); })) return false;
            }
        }
        return true;
    }
    bool IsHidden(const Drawn& drawn) const { return IsHidden(drawn, drawn.rect); }

    // A veil that an item lays over its own content, as an award of a level not yet reached, leaves it in play.
    static bool DimsItsOwn(const Cover& cover, const Drawn& drawn) {
        return cover.veil && cover.object->Parent() && drawn.object->IsWithin(*cover.object->Parent());
    }

    // A hint or a popup brings its own panel, which may lie over a button for a while.
    bool IsOnPanelOver(const Label& label, const Drawn& below) const {
        return std::ranges::any_of(_covers, [&](const Cover& cover) {
            const Vec2 size = cover.rect.Size();
            return cover.image && !cover.glow && cover.order > below.order && label.object->IsWithin(*cover.object) &&
                   Holds(cover.rect, label.rect) && std::max(size.x, size.y) > kLargestBadgeLines * label.rect.Size().y;
        });
    }

    Rect BadgeOf(const Label& label) const {
        Rect mark = label.rect;
        const SceneObject* parent = label.object->Parent();
        const Vec2 letters = label.rect.Size();
        for (const Cover& cover : _covers) {
            if (!cover.image || cover.glow || cover.object == label.object) continue;
            if (cover.object != parent && cover.object->Parent() != parent) continue;
            const Vec2 size = cover.rect.Size();
            if (TakesPointer(*cover.object) || std::max(size.x, size.y) > kLargestBadgeLines * letters.y ||
                !Share(cover.rect, label.rect))
                continue;
            mark = mark.Union(cover.rect);
        }
        return mark;
    }

    // A label that a mask or the screen's edge cuts, and that no list or field moves back into view, shows only a
    // part of what it says; one that is cut to its own box ends in an ellipsis instead.
    void FindCutLabels(std::vector<std::string>& faults) {
        for (Label& label : _labels) {
            if (!label.cut || label.scrolled || label.hidden) continue;
            faults.push_back(fmt::format("{} is cut off at the edge of {}", Quoted(label),
                                         label.offScreen ? "the screen" : "a mask"));
            label.reported = true;
        }
    }

    void FindOverlaps(std::vector<std::string>& faults) {
        for (std::size_t i = 0; i < _labels.size(); ++i) {
            Label& first = _labels[i];
            if (first.hidden) continue;
            for (std::size_t j = i + 1; j < _labels.size(); ++j) {
                Label& second = _labels[j];
                if (second.hidden || !Share(first.mark, second.mark) || Related(*first.object, *second.object) ||
                    (OneWidget(*first.object, *second.object) && !LiesOverLetters(first.mark, second) &&
                     !LiesOverLetters(second.mark, first)))
                    continue;
                faults.push_back(fmt::format("{} and {} are drawn over one another", Quoted(first), Quoted(second)));
                first.reported = second.reported = true;
            }
            for (const Drawn& control : _controls) {
                if (!Share(first.mark, control.rect) || Related(*first.object, *control.object) ||
                    OneWidget(*first.object, *control.object) || IsHidden(control) || IsOnPanelOver(first, control))
                    continue;
                faults.push_back(fmt::format("{} runs into {}", Quoted(first), control.object->Path()));
                first.reported = true;
            }
        }
    }

    void FindCovers(std::vector<std::string>& faults) {
        for (Label& label : _labels) {
            if (label.hidden || label.reported) continue;
            for (const Cover& cover : _covers) {
                // What a button or a hand lays over a label is found as a label running into a control, and an
                // opened hand may rest on the board for a while. A glow is judged by what it leaves of the letters.
                if (cover.order <= label.order || cover.glow || Related(*cover.object, *label.object)) continue;
                if (cover.veil) {
                    label.veiled |= Share(cover.rect, label.rect);
                    continue;
                }
                if (Widget(*cover.object) || !Crosses(cover, label.rect)) continue;
                faults.push_back(fmt::format("{} is partly under {}", Quoted(label), cover.object->Path()));
                label.reported = true;
                break;
            }
        }
    }

    // A button that another control lies over in part, as the cards of a hand, or a smaller picture that is no part
    // of it and so reads as its own, as a marker over a unit's head.
    void FindCoveredControls(std::vector<std::string>& faults) const {
        for (const Drawn& control : _controls) {
            if (IsHidden(control)) continue;
            const Vec2 whole = control.rect.Size();
            for (const Cover& cover : _covers) {
                const SceneObject* widget = Widget(*cover.object);
                const Vec2 size = cover.rect.Size();
                const bool smaller = size.x < whole.x && size.y < whole.y;
                // A hint points at what was tapped.
                if (cover.order <= control.order || widget == control.object || (!widget && !smaller) || cover.veil ||
                    cover.object->FindInParents<Hint>() || Related(*cover.object, *control.object) ||
                    !cover.line.empty() || cover.glow || !Share(cover.rect, control.rect) ||
                    Holds(cover.rect, control.rect))
                    continue;
                const Vec2 common = cover.rect.Intersection(control.rect).Size();
                if (common.x * common.y < kLeastCoveredShare * whole.x * whole.y) continue;
                faults.push_back(fmt::format("{} lies partly under {}", control.object->Path(), cover.object->Path()));
                break;
            }
        }
    }

    // Screenshots with the labels and without them, and both again without the glows that are drawn over them.
    void FindFaintLabels(std::vector<std::string>& faults) {
        std::vector<Label*> judged;
        for (Label& label : _labels) {
                if (!label.hidden && !label.reported && !label.cut &&
                label.text->maxVisibleCharacters >= label.text->CharacterCount())
                judged.push_back(&label);
        }
        if (judged.empty()) return;
        std::vector<const Cover*> glows;
        for (const auto* list : {&_covers, &_glows}) {
            for (const Cover& cover : *list) {
                if (cover.glow &&
                    std::ranges::any_of(judged, [&](const Label* label) { return IsOver(cover, *label); }))
                    glows.push_back(&cover);
            }
        }
        Display& display = *Display::Current();
        const auto screens = [&] {
            std::array<Bitmap, 2> taken{display.Screenshot()};
            std::vector<int> kept;
            for (Label* label : judged) kept.push_back(std::exchange(label->text->maxVisibleCharacters, 0));
            taken[1] = display.Screenshot();
            for (std::size_t k = 0; k < judged.size(); ++k) judged[k]->text->maxVisibleCharacters = kept[k];
            return taken;
        };
        const auto [with, without] = screens();
        std::array<Bitmap, 2> unlit;
        if (!glows.empty()) {
            std::vector<Color> colours;
            for (const Cover* glow : glows) colours.push_back(std::exchange(glow->graphic->color, Color{0, 0, 0, 0}));
            unlit = screens();
            for (std::size_t k = 0; k < glows.size(); ++k) glows[k]->graphic->color = colours[k];
        }

        for (const Label* label : judged) {
            const auto glow = std::ranges::find_if(glows, [&](const Cover* cover) { return IsOver(*cover, *label); });
            if (label->veiled) {
                if (const Cover* plate = FrameUnder(*label, InkOf(*label, with, without)))
                    faults.push_back(fmt::format("{} runs onto the frame of {}", Quoted(*label), plate->object->Path()));
                continue;
            }
            if (glow != glows.end()) {
                const Ink letters = InkOf(*label, unlit[0], unlit[1]);
                if (letters.pixels.size() >= kFewestInkPixels) {
                    const double lit = ContrastWithin(letters, with);
                    const double clear = ContrastWithin(letters, unlit[0]);
                    if (lit < kWashedOutContrast && lit < clear * kWashedOutShare) {
                        faults.push_back(
                            fmt::format("{} is washed out by the glow of {}: its letters stand out by "
                                        "{:.1f} to 1 instead of {:.1f}",
                                        Quoted(*label), (*glow)->object->Path(), lit, clear));
                        continue;
                    }
                }
            }
            const Ink ink = InkOf(*label, with, without);
            if (const Cover* plate = FrameUnder(*label, ink)) {
                faults.push_back(fmt::format("{} runs onto the frame of {}", Quoted(*label), plate->object->Path()));
                continue;
            }
            const Vec2 size = label->rect.Size();
            if (ink.pixels.size() < std::max(kFewestInkPixels, std::size_t(size.x * size.y * kLeastInkShare))) {
                faults.push_back(fmt::format("{} can hardly be read: its letters barely show", Quoted(*label)));
            } else if (const double contrast = ContrastOf(ink, with, without); contrast < kLeastContrast) {
                faults.push_back(fmt::format("{} can hardly be read: it stands out from its ground by only {:.1f} to 1",
                                             Quoted(*label), contrast));
            }
        }
    }

    // The nearest panel or plate that the label stands on, if its letters reach into that one's frame.
    const Cover* FrameUnder(const Label& label, const Ink& ink) const {
        if (ink.pixels.size() < kFewestInkPixels) return nullptr;
        Rect letters{Vec2(ink.pixels.front()), Vec2(ink.pixels.front()) + 1.f};
        for (const glm::ivec2 at : ink.pixels) letters = letters.Union({Vec2(at), Vec2(at) + 1.f});
        const Cover* nearest = nullptr;
        for (const Cover& cover : _covers) {
            if (!cover.image || cover.glow || cover.order >= label.order || !label.object->IsWithin(*cover.object) ||
                !Share(cover.rect, letters) || (nearest && !cover.object->IsWithin(*nearest->object)))
                continue;
            nearest = &cover;
        }
        // Without the pixel of slack that boxes get elsewhere: the frame is drawn where the border says.
        const auto within = [](const Rect& outer, const Rect& inner) {
            return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.max.x >= inner.max.x &&
                   outer.max.y >= inner.max.y;
        };
        if (!nearest || !nearest->inside || within(*nearest->inside, letters)) return nullptr;
        // A number on its pill or a bar's words are set across the plate by design, as a badge's are.
        const float line = label.rect.Size().y / float(std::max(label.text->LineCount(), 1));
        const Vec2 size = nearest->rect.Size();
        return std::min(size.x, size.y) > kLargestBadgeLines * line ? nearest : nullptr;
    }

    static bool IsOver(const Cover& cover, const Label& label) {
        return cover.order > label.order && Share(cover.rect, label.rect) && !Related(*cover.object, *label.object);
    }

    DrawOrder _order;
    std::size_t _count = 0;
    Rect _view;
    std::vector<Label> _labels;
    std::vector<Cover> _covers;
    std::vector<Cover> _glows;
    std::vector<Drawn> _controls;
};

// A popup over windows that go on being drawn may show a picture of them that it took as it opened. That picture has
// to be the screen that the player comes back to, and not one that was not yet laid out or filled in.
void FindStaleBackdrops(std::vector<std::string>& faults) {
    auto* manager = app::AllServices::Find<ui::WindowsManager>();
    if (!manager) return;
    const std::vector<Handle<ui::Window>> windows = manager->OpenedWindows();
    for (std::size_t k = 1; k < windows.size(); ++k) {
        const ui::Window* window = windows[k].Get();
        const ui::Window* below = windows[k - 1].Get();
        if (!window || !below || !window->Active() || !below->Active()) continue;
        const RawImage* snapshot = window->BackgroundSnapshot();
        if (!snapshot || !snapshot->texture || !snapshot->Object().ActiveInHierarchy()) continue;

        // Folded to nothing rather than switched off, so that no hook of theirs runs.
        std::vector<std::pair<SceneObject*, Vec2>> folded;
        for (std::size_t above = k; above < windows.size(); ++above) {
            if (windows[above]) folded.emplace_back(&windows[above]->Object(), windows[above]->Object().scale);
        }
        for (const auto& [object, scale] : folded) object->scale = Vec2(0);
        const std::shared_ptr<Texture> now = RenderToTexture(manager->Object(), snapshot->texture->Size());
        for (const auto& [object, scale] : folded) object->scale = scale;

        const Bitmap& taken = snapshot->texture->Pixels();
        const Bitmap& beneath = now->Pixels();
        std::size_t changed = 0;
        for (int y = 0; y < taken.Size().y; ++y) {
            for (int x = 0; x < taken.Size().x; ++x) changed += Difference(taken.At(x, y), beneath.At(x, y)) > kInkDifference;
        }
        const float share = float(changed) / float(std::max(taken.Size().x * taken.Size().y, 1));
        if (share > kMostChangedBackdrop) {
            faults.push_back(fmt::format("{} shows a picture of another screen than the one beneath it: {:.0f}% of it "
                                         "differs",
                                         window->Object().Path(), share * 100));
        }
    }
}

}  // namespace

std::vector<std::string> LegibilityFaults() {
    if (!Display::Current()) return {};
    std::vector<std::string> faults = Survey().Faults();
    FindStaleBackdrops(faults);
    return faults;
}

}  // namespace mg::drive
