#pragma once

#include <vector>

#include "engine/math/geometry.hpp"
#include "engine/text/paragraph.hpp"

namespace mg::inline engine {

// How a paragraph is to be set in a box.
struct TextSettings {
    Rect box;
    float fontSize = 0;
    float minFontSize = 0;
    // Under this size a word breaks at its soft hyphen rather than shrink further.
    float hyphenateBelow = 0;
    float lineSpacing = 1;
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    // The share of the spare height that goes above the text.
    float spareAbove = 0.5f;
    // More room kept from each side of the box by a text that takes more than one line, where it still fits so: a
    // caption that wraps keeps clear of its button's rim as one on a single line does.
    Insets wrapInset;

    bool operator==(const TextSettings&) const = default;
};

// A paragraph set at the largest size that fits its box.
struct TextBlock {
    TextBlock() = default;
    TextBlock(const Paragraph& paragraph, const TextSettings& settings);

    // The pen's place on the baseline before a character, or after the last.
    Vec2 PenAt(const Paragraph& paragraph, int character) const;
    std::size_t LineOf(int character) const;

    TextLines set;
    std::vector<Vec2> lineStarts;
    Rect bounds;
    bool fits = true;
};

}  // namespace mg::inline engine
