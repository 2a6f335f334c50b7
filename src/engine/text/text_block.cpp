#include "engine/text/text_block.hpp"

#include <algorithm>

namespace mg::inline engine {
namespace {

constexpr float kSizeStep = 0.5f;
// A text that wraps takes the air of its wrapInset only if that leaves its letters at least this share of their size.
constexpr float kLeastInsetShare = 0.8f;

bool Fits(const TextLines& lines, const TextSettings& settings) {
    return !lines.splitsWord && lines.FitIn(settings.box.Size());
}

TextLines LargestFitting(const Paragraph& paragraph, const TextSettings& settings, bool softHyphens) {
    const auto setAt = [&](float size) {
        return paragraph.Break(size, settings.wrap ? settings.box.Size().x : 0, settings.lineSpacing, softHyphens);
    };
    TextLines lines = setAt(settings.fontSize);
    if (Fits(lines, settings) || settings.minFontSize >= settings.fontSize) return lines;

    lines = setAt(settings.minFontSize);
    // A word too long for any size has to be split, but what comes of that must still fit the box.
    const bool maySplit = lines.splitsWord;
    for (float tooLarge = settings.fontSize; tooLarge - lines.fontSize >= 2 * kSizeStep;) {
        const float size = std::round((tooLarge + lines.fontSize) / 2 / kSizeStep) * kSizeStep;
        if (TextLines tried = setAt(size); maySplit ? tried.FitIn(settings.box.Size()) : Fits(tried, settings)) {
            lines = std::move(tried);
        } else {
            tooLarge = size;
        }
    }
    return lines;
}

// A name cut in two reads worse than one a little smaller, so a word breaks at a soft hyphen only where it would not
// fit whole at a size that the label allows for that.
TextLines LargestFitting(const Paragraph& paragraph, const TextSettings& settings) {
    if (!settings.wrap || !paragraph.HasSoftHyphens()) return LargestFitting(paragraph, settings, true);
    TextSettings whole = settings;
    whole.minFontSize = std::clamp(settings.hyphenateBelow, settings.minFontSize, settings.fontSize);
    TextLines lines = LargestFitting(paragraph, whole, false);
    return Fits(lines, whole) ? lines : LargestFitting(paragraph, settings, true);
}

}  // namespace

TextBlock::TextBlock(const Paragraph& paragraph, const TextSettings& settings)
    : set(LargestFitting(paragraph, settings)), fits(Fits(set, settings)) {
    Rect box = settings.box;
    if (set.lines.size() > 1 && settings.wrapInset != Insets{}) {
        TextSettings inset = settings;
        inset.box = settings.wrapInset.Shrink(settings.box);
        inset.wrapInset = {};
        if (!inset.box.Empty()) {
            TextLines tried = LargestFitting(paragraph, inset);
            if (Fits(tried, inset) && tried.fontSize >= set.fontSize * kLeastInsetShare) {
                set = std::move(tried);
                box = inset.box;
            }
        }
    }
    const float top = box.max.y - (box.Size().y - set.size.y) * settings.spareAbove;
    for (const TextLine& line : set.lines) {
        const auto tagged = line.first < line.end ? paragraph.Characters()[line.first].style.align : std::nullopt;
        const TextAlign align = tagged.value_or(settings.align);
        const float spareBefore = align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5f : 1;
        const float left = box.min.x + (box.Size().x - line.width) * spareBefore;
        const Rect lineRect{{left, top - line.top - line.height}, {left + line.width, top - line.top}};
        bounds = lineStarts.empty() ? lineRect : bounds.Union(lineRect);
        lineStarts.emplace_back(left, top - line.baseline);
    }
}

std::size_t TextBlock::LineOf(int character) const {
    return std::ranges::upper_bound(set.lines, character, {}, &TextLine::first) - set.lines.begin() - 1;
}

Vec2 TextBlock::PenAt(const Paragraph& paragraph, int character) const {
    const std::size_t line = LineOf(character);
    return lineStarts[line] + Vec2(paragraph.Distance(set.lines[line].first, character) * set.fontSize, 0);
}

}  // namespace mg::inline engine
