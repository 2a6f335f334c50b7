#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/graphic.hpp"
#include "engine/text/font.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_key.hpp"

namespace mg::inline engine {

struct TextSettings;

enum class VerticalAlign { Top, Middle, Bottom };

// A label. It wraps and shrinks to the object's rectangle; a side of length 0 sets no limit. Wherever characters are
// counted they are code points, without the tags, and an inline sprite is one.
class Text : public Graphic {
public:
    static constexpr int kAllCharacters = std::numeric_limits<int>::max();

    Text();
    ~Text() override;

    std::string text;
    // Shown, in the current language, while the text is empty.
    TextKey key;
    // Whether tags (rich_text.hpp) are read.
    bool rich = true;

    Font font = Font::Body;
    float fontSize = 32;
    float lineSpacing = 1;
    TextAlign align = TextAlign::Center;
    VerticalAlign valign = VerticalAlign::Middle;
    Insets padding;
    // Kept from the sides besides the padding by a text that takes more than one line, where it still fits so.
    Insets wrapInset;
    bool wrap = true;
    bool shrink = true;
    float minFontSize = 18;
    // Under this size a word breaks at its soft hyphen rather than shrink further; 0 keeps it whole to the smallest.
    float hyphenateBelow = 0;
    // What has no room even at the smallest size ends in an ellipsis where it is cut, rather than spilling out.
    bool ellipsis = false;

    // The outline's width and the shadow's offset are for the full font size, and shrink with the letters.
    float outline = 0;
    Color outlineColor{0.078f, 0.063f, 0.122f};
    Vec2 shadow{0};
    Color shadowColor{0.078f, 0.063f, 0.122f, 0.7f};
    // Multiplies the colour toward the foot of the letters.
    Color shade;
    // Paints everything in the label's colour, inline sprites included, whatever the tags say.
    bool overrideColorTags = false;
    // Hides the rest without moving anything.
    int maxVisibleCharacters = kAllCharacters;

    // Each of these replaces both the text and the key.
    void SetText(std::string newText);
    // For what a player or the server wrote: no part of it is taken for a tag.
    void SetLiteral(std::string_view literal);
    void SetKey(std::string_view name);

    // What the label reads as, without tags and sprites.
    std::string PlainText() const;
    int CharacterCount() const;
    int LineCount() const;
    // The size after shrinking.
    float FittedFontSize() const;
    // Whether it spills out of its rectangle, or has to split a word, even at its smallest.
    bool Overflows() const;
    // Whether it shows only its start, ended by an ellipsis.
    bool Cut() const;

    // Where the lines are set, each as wide as its letters and as high as a line, in the object's space.
    Rect TextBounds() const;
    // A line of no width before a character, or after the last, in the object's space.
    Rect CaretRect(int character) const;
    // The caret place nearest to a point in the object's space.
    int CharacterAt(Vec2 point) const;

    void Draw(Painter& painter) const override;
    void Prefetch(int depth) const override;
    Vec2 PreferredSize(float width = 0) const override;

private:
    struct Cache;

    // Each brings one stage of the cache up to date with the fields, if they have changed.
    Cache& Shaped() const;
    Cache& Arranged(const Rect& objectRect) const;
    void CutToFit(Cache& cache, const TextSettings& settings) const;

    std::unique_ptr<Cache> _cache;
};

}  // namespace mg::inline engine
