/*
 * Finds objects in the scene by path, keeps those that can be seen, and tells whether the pointer
 * would get through to them. A path is followed one step at a time through the active objects, and
 * visibility is judged only on what the last step found. Reach is then tested by real hit tests at
 * several points of the object and its parts, each giving either nothing or the reason it fails.
 * No result is kept between calls, so pointers and points hold only for the scene as it is now;
 * after the game has run on, ask again.
 */
#include "drive/screen.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "drive/command.hpp"
#include "engine/input/collider.hpp"
#include "engine/input/hit_test.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/control.hpp"

namespace mg::drive {
namespace {

using Objects = std::vector<SceneObject*>;

// Fractions of an object's box: its middle, then places that may stick out from behind a neighbour.
constexpr std::array<Vec2, 9> kAimPoints{
    {{.5f, .5f}, {.5f, .8f}, {.5f, .2f}, {.15f, .5f}, {.85f, .5f}, {.1f, .9f}, {.9f, .9f}, {.1f, .1f}, {.9f, .1f}}};

// Goes depth first, a parent before its children, which gives the order of the tree. An inactive
// child cuts off everything below it. The recursion gets the object itself and not the slot in the
// vector, so the vector may grow meanwhile.
void AddActiveDescendants(const SceneObject& object, Objects& found) {
    for (SceneObject* child : object.Children()) {
        if (child->Active()) AddActiveDescendants(*found.emplace_back(child), found);
    }
}

Objects ActiveDescendants(const SceneObject& object) {
    Objects found;
    AddActiveDescendants(object, found);
    return found;
}

// Walks the draw order once to collect what is visible, then filters the list in place, which
// keeps its order. An object that has no placement in the draw order counts as not visible.
void KeepVisible(Objects& objects) {
    const Rect view = Camera::Current().View();
    std::unordered_set<const SceneObject*> visible;
    for (const Placement& placement : DrawOrder(World::Current().Root())) {
        const Rect box = placement.toWorld.Bounds(placement.rect);
        // What is left of the box within both the screen and the mask. Without a mask the view
        // stands in for it and cuts nothing more.
        const Rect shown = box.Intersection(view).Intersection(placement.state->clip.value_or(view));
        // An object without a size, as most on the board are, counts by its place.
        const bool inView = box.Empty() ? shown.min.x <= shown.max.x && shown.min.y <= shown.max.y : !shown.Empty();
        // A determinant of zero means that the object is scaled flat in some direction, so nothing
        // of it shows even though its tint is opaque.
        if (inView && placement.state->tint.a > 0 && placement.toWorld.Determinant() != 0)
            visible.insert(placement.object);
    }
    std::erase_if(objects, [&](const SceneObject* object) { return !visible.contains(object); });
}

// A plain name must match in full, while "~Pla" is found in a label that reads "Play".
bool Matches(const SceneObject& object, std::string_view name) {
    if (!name.starts_with('~')) return object.name == name;
    const auto* label = object.Find<Text>();
    return label && label->PlainText().find(name.substr(1)) != std::string::npos;
}

// Follows one step of a path, looking at all depths below each parent. The index counts through
// the finds of all parents together, not within each one.
Objects Below(const Objects& parents, std::string_view step) {
    std::optional<std::size_t> index;
    if (const std::size_t open = step.rfind('['); step.ends_with(']') && open != step.npos) {
        // For "Name[2]" the bracket is at 4 and the size is 7, so one character from 5 on is read,
        // the 2.
        index = ParseNumber<std::size_t>(step.substr(open + 1, step.size() - open - 2));
        step = step.substr(0, open);
    }
    Objects found;
    for (const SceneObject* parent : parents) {
        for (SceneObject* object : ActiveDescendants(*parent)) {
            // Two parents may lie one inside the other and so share descendants. Each object is
            // taken once, or the index would count it twice.
            if (Matches(*object, step) && std::ranges::count(found, object) == 0) found.push_back(object);
        }
    }
    if (!index) return found;
    // An index past the end finds nothing and is no error, so a wait can go on until enough
    // objects are there.
    return *index < found.size() ? Objects{found[*index]} : Objects{};
}

// The nearest object, from this one upwards, that answers to the pointer, or null if there is
// none. Null may also be passed in.
SceneObject* Receiver(SceneObject* object) {
    while (object && !TakesPointer(*object)) object = object->Parent();
    return object;
}

// Gives an empty string if a press at the point gets through, or else words that complete a
// sentence after the object's name.
std::string ObstacleAt(Vec2 point, SceneObject& object) {
    if (!Camera::Current().View().Contains(point)) return "is off the screen";
    SceneObject* hit = HitTest(point);
    if (!hit) return "lets the pointer through";

    SceneObject* receiver = Receiver(hit);
    // Reached if the pointer hits the object or something inside it. It also counts if the object
    // lies inside what was hit and both pass the press to the same receiver: a label on a button
    // is reached when the button behind it is hit.
    const bool reached = hit->IsWithin(object) || (receiver && receiver == Receiver(&object) && object.IsWithin(*hit));
    if (!reached) return fmt::format("is covered: the pointer would hit {}", hit->Path());
    if (!receiver) return "does not answer to the pointer";
    // A button inside a panel is no way of tapping the panel.
    if (TakesPointer(object) && receiver != &object && receiver->Find<IPointerClickHandler>()) {
        return fmt::format("is covered by its own {}", receiver->name);
    }
    // Comes last, so that "is disabled" is said only of an object that the pointer does reach.
    const auto* control = receiver->Find<Control>();
    return control && !control->Usable() ? "is disabled" : "";
}

}  // namespace

Objects VisibleObjects() {
    Objects objects = ActiveDescendants(World::Current().Root());
    KeepVisible(objects);
    return objects;
}

Objects FindVisible(std::string_view path) {
    const auto steps = SplitList(path, '/');
    if (steps.empty()) throw Failure("the path is empty");
    // The root is where the search starts and is never itself a match, as each step looks only
    // below.
    Objects found{&World::Current().Root()};
    for (const std::string_view step : steps) found = Below(found, step);
    // Filtering waits until the last step, so indexes count active objects whether or not they can
    // be seen. "Row[0]" finds nothing while the first row is scrolled away, even if the second one
    // shows. Likewise, an unseen parent can still lead to a visible child.
    if (!found.empty()) KeepVisible(found);
    return found;
}

SceneObject& RequireVisible(std::string_view path) {
    const Objects found = FindVisible(path);
    if (found.empty()) throw Failure(fmt::format("{} is not on the screen", path));
    return *found.front();
}

// Disabled labels are passed over. The object's own label ends the search even if it is blank,
// while a blank one further down is only remembered. An empty string thus means that there are
// labels but no text, and no value that no label is enabled.
std::optional<std::string> ShownText(const SceneObject& object) {
    std::optional<std::string> shown;
    for (const Text* label : object.FindAllInChildren<Text>()) {
        if (label->Enabled()) shown = label->PlainText();
        if (shown && (!shown->empty() || &label->Object() == &object)) break;
    }
    return shown;
}

// A component that is disabled does not count, so an object can stop taking the pointer while it
// remains visible.
bool TakesPointer(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const auto& owned) {
        const Component* component = owned.get();
        return component->ActiveAndEnabled() &&
               (dynamic_cast<const IPointerDownHandler*>(component) ||
                dynamic_cast<const IPointerUpHandler*>(component) ||
                dynamic_cast<const IPointerClickHandler*>(component) || dynamic_cast<const IDragHandler*>(component));
    });
}

Reach ReachOf(SceneObject& object) {
    Objects parts = ActiveDescendants(object);
    // The object's own box may be empty or a poor target, so the parts below it that take the
    // pointer or have a collider are tried too.
    std::erase_if(parts, [](const SceneObject* part) { return !TakesPointer(*part) && !part->Find<Collider>(); });
    // The object goes first, so the first obstacle noted below is the one at its own middle.
    parts.insert(parts.begin(), &object);

    std::string firstObstacle;
    // The aims are the outer loop: the middle of every part is tried before any place nearer an
    // edge.
    for (const Vec2 aim : kAimPoints) {
        for (const SceneObject* part : parts) {
            const Vec2 point = part->ToWorld(part->LocalRect().At(aim));
            const std::string obstacle = ObstacleAt(point, object);
            if (obstacle.empty()) return {.point = point};
            // Only the first reason is kept, as the later points are fallbacks and would explain
            // less.
            if (firstObstacle.empty()) firstObstacle = obstacle;
        }
    }
    return {.obstacle = firstObstacle};
}

Reach ReachOf(std::string_view path) {
    // This reason stands if the path finds nothing. Otherwise each object replaces it, so if none
    // can be reached, the reason is that of the last one.
    Reach reach{.obstacle = "is not on the screen"};
    for (SceneObject* object : FindVisible(path)) {
        reach = ReachOf(*object);
        if (reach.point) break;
    }
    return reach;
}

}  // namespace mg::drive
