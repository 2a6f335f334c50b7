// The verbs that look at the screen.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "drive/driver.hpp"
#include "drive/legibility.hpp"
#include "drive/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/text/text.hpp"

namespace mg::drive {
namespace {

// The bounds of a strip: the most frames it may have, the frames in a full row, and the width in
// pixels that the sheet is kept within.
constexpr int kMostStripFrames = 24;
constexpr int kStripColumns = 4;
constexpr int kStripWidth = 2560;

// Writes each line break as a backslash and an n, so that a label fits on one line of output and a
// script can name its text in one line too.
std::string OnOneLine(std::string text) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != text.npos;) text.replace(at, 1, "\\n");
    return text;
}

std::string Describe(SceneObject& object) {
    const Camera& camera = Camera::Current();
    const Rect bounds = object.WorldBounds();
    // The upper left corner of the box. World y grows upwards and window y downwards, so the
    // corner at {0, 1} is the one nearest the window's origin, and the size, measured to {1, 0},
    // comes out positive.
    const Vec2 corner = camera.WorldToWindow(bounds.At({0, 1}));
    const Vec2 size = camera.WorldToWindow(bounds.At({1, 0})) - corner;
    std::string line = fmt::format("{} {},{} {}x{}", object.name, std::lround(corner.x), std::lround(corner.y),
                                   std::lround(size.x), std::lround(size.y));
    if (const auto* label = object.Find<Text>(); label && label->Enabled()) {
        line += fmt::format(" \"{}\"{}", OnOneLine(label->PlainText()), label->Overflows() ? " [overflows]" : "");
    }
    // Asks first whether the object itself takes the pointer. A label on a button could be reached
    // as well, but only the button is to be marked.
    if (TakesPointer(object) && ReachOf(object).point) line += " [tap]";
    return line;
}

// True if any object at the path shows the text, not just the first. Both sides are in the
// one-line form, so a script writes a line break as \n.
bool Shows(std::string_view path, std::string_view text) {
    return std::ranges::any_of(FindVisible(path), [text](const SceneObject* object) {
        const auto shown = ShownText(*object);
        return shown && OnOneLine(*shown) == text;
    });
}

// Copies row by row, and checks no bounds: the picture must fit into the sheet at this corner.
void Paste(const Bitmap& picture, glm::ivec2 corner, Bitmap& sheet) {
    for (int y = 0; y < picture.Size().y; ++y) {
        std::copy_n(&picture.At(0, y), picture.Size().x, &sheet.At(corner.x, corner.y + y));
    }
}

const Command kTree("tree [PATH]", "visible objects: x,y WxH in window pixels, text, [tap]",
                    [](Driver& driver, Words& words) {
                        // Without a path, top is null and the whole tree is listed.
                        const SceneObject* top = words.Empty() ? nullptr : &RequireVisible(words.Word());
                        for (SceneObject* object : VisibleObjects()) {
                            if (top && !object->IsWithin(*top)) continue;
                            std::string indent;
                            // Two spaces for each level up to the top, which itself stands at the
                            // margin. Hidden levels between count as well, so the indent shows the
                            // real depth.
                            for (const SceneObject* above = object; above != top && above->Parent();
                                 above = above->Parent())
                                indent += "  ";
                            driver.Say(indent + Describe(*object));
                        }
                    });

const Command kAwait("await PATH", "wait until it is visible", [](Driver& driver, Words& words) {
    const std::string path = words.Word();
    // The path is searched anew at each check, as objects may be created or destroyed during the
    // wait.
    driver.Await([&] { return !FindVisible(path).empty(); }, path);
});

const Command kAwaitGone("await-gone PATH", "wait until it is not", [](Driver& driver, Words& words) {
    const std::string path = words.Word();
    // An object that is merely hidden, faded out or off the screen counts as gone too.
    driver.Await([&] { return FindVisible(path).empty(); }, path + " to go");
});

const Command kAwaitTappable("await-tappable PATH", "wait until a tap would get through",
                             [](Driver& driver, Words& words) {
                                 const std::string path = words.Word();
                                 // Enough that one of the objects at the path can be reached, not
                                 // the first in particular.
                                 driver.Await([&] { return ReachOf(path).point.has_value(); }, path + " to take a tap");
                             });

const Command kAwaitText("await-text PATH TEXT", "wait until the label shows this text",
                         [](Driver& driver, Words& words) {
                             const std::string path = words.Word();
                             const std::string text = words.Text();
                             // While nothing is at the path yet, the text simply does not match
                             // and the wait goes on.
                             driver.Await([&] { return Shows(path, text); },
                                          fmt::format("{} to show \"{}\"", path, text));
                         });

const Command kExpect("expect PATH [TEXT]", "it is visible, and its label shows this text", [](Driver&, Words& words) {
    const std::string path = words.Word();
    // Fails at once if nothing is visible. The text read here, from the first object, serves only
    // the messages below, as Shows looks at all objects at the path.
    const auto shown = ShownText(RequireVisible(path));
    if (words.Empty()) return;
    const std::string text = words.Text();
    if (Shows(path, text)) return;
    if (!shown) throw Failure(fmt::format("{} has no label", path));
    throw Failure(fmt::format("{} shows \"{}\", not \"{}\"", path, OnOneLine(*shown), text));
});

const Command kExpectGone("expect-gone PATH", "it is not visible", [](Driver&, Words& words) {
    if (const auto found = FindVisible(words.Word()); !found.empty()) {
        // Names the full path of what was found, which tells more than the path asked for, as that
        // may skip levels.
        throw Failure(fmt::format("{} is on the screen", found.front()->Path()));
    }
});

const Command kExpectBlocked("expect-blocked PATH", "it is visible, but disabled or covered",
                             [](Driver&, Words& words) {
                                 const std::string path = words.Word();
                                 // Needed, as ReachOf gives no point for an absent object either,
                                 // and the check below would then pass for something that isn't
                                 // there.
                                 RequireVisible(path);
                                 if (ReachOf(path).point) throw Failure(fmt::format("{} can be tapped", path));
                             });

const Command kExpectFit("expect-fit",
                         "no visible label spills out of its box, lies over another or a control, is drawn across, "
                         "or is washed out",
                         [](Driver&, Words&) {
                             for (const SceneObject* object : VisibleObjects()) {
                                 const auto* label = object->Find<Text>();
                                 // Only the first label that overflows is reported.
                                 if (!label || !label->Enabled() || !label->Overflows()) continue;
                                 throw Failure(fmt::format("{} has no room for \"{}\"", object->Path(),
                                                           OnOneLine(label->PlainText())));
                             }
                             // Looked at only if no label overflows, and then all the faults are
                             // given together.
                             if (const auto faults = LegibilityFaults(); !faults.empty())
                                 throw Failure(fmt::format("{}", fmt::join(faults, "; ")));
                         });

const Command kShot("shot FILE.png", "save a screenshot",
                    [](Driver&, Words& words) { Display::Current()->SaveScreenshot(words.Word()); });

const Command kStrip("strip FILE.png N SECONDS", "save N frames of the next SECONDS side by side, four to a row",
                     [](Driver& driver, Words& words) {
                         const std::string file = words.Word();
                         const int count = words.Integer();
                         const double seconds = words.Number();
                         // Two at least, as the waits below divide by the number of gaps, count -
                         // 1.
                         if (count < 2 || count > kMostStripFrames)
                             throw Failure(fmt::format("a strip has 2 to {} frames", kMostStripFrames));

                         Display& display = *Display::Current();
                         // Fewer than four frames make a narrower sheet, without empty columns.
                         const int columns = std::min(count, kStripColumns);
                         // Rounded up, so that a full row is no wider than kStripWidth. A window
                         // 1280 wide with 4 columns makes 5120, which is reduced by 2; one 1000
                         // wide makes 4000 and is reduced by 2 as well.
                         const int reduction = (display.Size().x * columns + kStripWidth - 1) / kStripWidth;
                         Bitmap sheet;
                         for (int i = 0; i < count; ++i) {
                             // The first frame is taken at once and the last at the end of the
                             // time: 5 frames over 2 seconds are half a second apart.
                             if (i > 0) driver.Wait(seconds / (count - 1));
                             const Bitmap frame =
                                 display.Screenshot().Reduced({0, 0, display.Size().x, display.Size().y}, reduction);
                             // The sheet is made once the first frame shows how large a reduced
                             // one is. Rows are rounded up, so 6 frames in 4 columns get 2. Later
                             // frames are pasted by their own size, so the window must keep its
                             // size meanwhile.
                             if (i == 0)
                                 sheet = Bitmap(frame.Size() * glm::ivec2(columns, (count + columns - 1) / columns));
                             // Fills the sheet row by row: with 4 columns, frame 5, counted from
                             // 0, goes to column 1 of row 1.
                             Paste(frame, frame.Size() * glm::ivec2(i % columns, i / columns), sheet);
                         }
                         sheet.SavePng(file);
                     });

}  // namespace
}  // namespace mg::drive
