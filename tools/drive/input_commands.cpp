// The verbs that stand in for the mouse and the keyboard.
#include <utility>

#include <fmt/format.h>

#include "drive/driver.hpp"
#include "drive/screen.hpp"
#include "engine/input/hit_test.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/widgets/text_field.hpp"

namespace mg::drive {
namespace {

// Turns verbs into pointer and keyboard input. A place is given either as two window pixels or as
// an object's path, and Target or Place makes a world point of it. Clicks and drags then go
// through the Driver, while wheel turns and text are pushed to Input, after which the verb steps
// or waits so that they take effect. Arguments are consumed from left to right, so each lambda has
// to read them in the order of its usage string.
constexpr double kHoldSeconds = 1;
constexpr double kWheelSeconds = 0.6;

Vec2 WindowPoint(Words& words) {
    // The braces matter: they fix the evaluation from left to right, so the first number is x. As
    // plain function arguments the two could be read in either order.
    return Camera::Current().WindowToWorld({words.Number(), words.Number()});
}

// Something that a press must get through to.
Vec2 Target(Driver& driver, Words& words) {
    return words.NextIsNumber() ? WindowPoint(words) : driver.Aim(words.Word());
}

// Somewhere to take the pointer, whatever is there.
Vec2 Place(Words& words) {
    if (words.NextIsNumber()) return WindowPoint(words);
    const std::string path = words.Word();
    // The argument of value_or is evaluated even when ReachOf has found a point, so RequireVisible
    // gets to object to the path in both cases.
    return ReachOf(path).point.value_or(RequireVisible(path).WorldBounds().Center());
}

void Type(Driver& driver, std::string text) {
    // Without a focused field there is nothing to receive the text, so the verb fails here rather
    // than typing into the void.
    if (!Input::Current().Focus()) throw Failure("no text field has the focus");
    Input::Current().Push(Input::Typed{std::move(text)});
    driver.Step();
}

const Command kTap("tap PATH | X Y", "click an object, or any point in window pixels",
                   [](Driver& driver, Words& words) {
                       // Has to be asked before Target consumes the words that it looks at.
                       const bool anywhere = words.NextIsNumber();
                       const Vec2 point = Target(driver, words);
                       // A point in pixels is passed over once the game has an exit code, so "tap
                       // 640 360" then does nothing and does not fail. A path is tapped in either
                       // case.
                       if (!anywhere || !World::Current().ExitCode()) driver.Tap(point);
                   });

const Command kHold("hold PATH [SECONDS]", "press, wait a second, release", [](Driver& driver, Words& words) {
    driver.Press(Target(driver, words));
    // What is left after the target is the time: "hold 640 360 2" takes two numbers for the point
    // and waits 2 seconds, "hold 640 360" waits 1.
    driver.Wait(words.Empty() ? kHoldSeconds : words.Number());
    driver.Release();
});

const Command kDrag("drag PATH PATH", "drag from one to the other; either may be X Y",
                    [](Driver& driver, Words& words) {
                        // Kept in a local so that the first place is read first; as two arguments
                        // of one call their order would be open.
                        const Vec2 from = Target(driver, words);
                        driver.Drag(from, Place(words));
                    });

const Command kSwipe("swipe PATH DX DY", "flick by so many reference pixels, y up", [](Driver& driver, Words& words) {
    const Vec2 from = Target(driver, words);
    // The offset is added in world space, not window pixels, hence y up: 0 300 ends 300 units
    // above the start.
    const Vec2 to = from + Vec2{words.Number(), words.Number()};
    driver.Press(from);
    driver.Move(to);
    driver.Release();
});

const Command kPress("press PATH", "put the button down and keep it there",
                     [](Driver& driver, Words& words) { driver.Press(Target(driver, words)); });

const Command kMove("move PATH", "hover there, or drag there after a press",
                    [](Driver& driver, Words& words) { driver.Move(Place(words)); });

const Command kRelease("release", "let the button go", [](Driver& driver, Words&) { driver.Release(); });

const Command kScroll("scroll PATH N", "turn the wheel N notches down, or up if negative",
                      [](Driver& driver, Words& words) {
                          const std::string path = words.Word();
                          const Vec2 point = driver.Aim(path);
                          // Checked before any event is pushed, so that a wheel turn that nothing
                          // would answer is reported instead of passing unnoticed.
                          if (!NearestWith<IScrollHandler>(HitTest(point)))
                              throw Failure(fmt::format("{} does not scroll", path));
                          // The wheel event carries no position, so the pointer is first moved
                          // over the target, and taken away again afterwards.
                          Input::Current().Push(Input::Move{point});
                          // The sign is turned: 3 notches down are sent as -3, and a negative N
                          // comes out positive, which is up.
                          Input::Current().Push(Input::Wheel{{0, -words.Number()}});
                          Input::Current().Push(Input::Leave{});
                          driver.Wait(kWheelSeconds);
                      });

const Command kType("type TEXT", "type into the focused text field",
                    [](Driver& driver, Words& words) { Type(driver, words.Text()); });

const Command kFill("fill PATH TEXT", "tap a text field, erase it and type", [](Driver& driver, Words& words) {
    driver.Tap(driver.Aim(words.Word()));
    Input& input = Input::Current();
    // Looked up after the tap, which is what moves the focus. If the focus is on no TextField the
    // erasing is skipped, and Type still fails when there is none at all.
    if (const auto* field = dynamic_cast<TextField*>(input.Focus())) {
        // Backspace erases to the left, so the caret has to stand behind the last character first.
        input.Push(Input::KeyDown{KeyCode::End});
        for (auto left = field->Value().size(); left > 0; --left) input.Push(Input::KeyDown{KeyCode::Backspace});
    }
    Type(driver, words.Text());
});

const Command kKey("key NAME", "strike back, enter, tab, backspace, left, a, ..., or with ctrl+ or shift+ before it",
                   [](Driver& driver, Words& words) {
                       const std::string word = words.Word();
                       std::string_view name = word;
                       KeyModifiers modifiers;
                       // Repeats until a pass strips nothing, so the prefixes may come in either
                       // order. "shift+ctrl+a" loses shift+ in the first pass and ctrl+ in the
                       // second; the third finds only "a" and ends the loop.
                       for (bool more = true; more;) {
                           more = false;
                           for (auto [prefix, held] : {std::pair{"ctrl+", &modifiers.control},
                                                       std::pair{"shift+", &modifiers.shift}}) {
                               if (!name.starts_with(prefix)) continue;
                               name.remove_prefix(std::string_view(prefix).size());
                               *held = more = true;
                           }
                       }
                       // "back" is handled here as another name for Escape; other names must be
                       // ones that ParseEnum knows.
                       driver.Strike(name == "back" ? KeyCode::Escape : ParseEnum<KeyCode>(name), modifiers);
                   });

}  // namespace
}  // namespace mg::drive
