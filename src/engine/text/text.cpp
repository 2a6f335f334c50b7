/*
 * Draws a label and answers layout's questions about it, doing each stage of the work only when
 * its inputs change. Shaped turns the text or the key's words into a Paragraph, Arranged fits that
 * into the box as a TextBlock, cutting it if need be, and Draw makes a TextMesh of the block for
 * the scale on screen. Each stage calls the one before it and clears what was built on the old
 * result. All of them keep their results in the Cache, which the const methods write to.
 */
#include "engine/text/text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "engine/reflection/describe.hpp"
#include "engine/render/painter.hpp"
#include "engine/text/text_block.hpp"
#include "engine/text/text_mesh.hpp"

namespace mg::inline engine {

MG_COMPONENT(Text, Graphic, text, key, rich, font, fontSize, lineSpacing, align, valign, padding, wrapInset, wrap, shrink,
             minFontSize, hyphenateBelow, ellipsis, outline, outlineColor, shadow, shadowColor, shade,
             overrideColorTags, maxVisibleCharacters, SetText);

namespace {

constexpr Rect kWhole{{0, 0}, {1, 1}};
constexpr char32_t kEllipsis = U'\u2026';
// Turned letters lie between the pixels, and stay sharp only if they have detail to spare.
constexpr float kTurnedDetail = 1.5f;
// Rounded scales are thus powers of the square root of 2.
constexpr float kScalesPerDoubling = 2;
// Of each list that drawing reads, at most this much is asked for ahead.
constexpr std::size_t kMostPrefetched = 512;

// Everything that shaping depends on.
struct Source {
    std::string text;
    TextKey key;
    int revision = 0;
    bool rich = false;
    Font font{};
    float fontSize = 0;
};

// Chooses the scale at which to rasterise, and has the painter take pixels of that scale in place of local units.
// While a label grows or shrinks it is stretched from one of a few sizes, rather than rasterised anew in every frame.
float EnterPixelSpace(Painter& painter, float& scaleInLastFrame) {
    const Affine toPixels = painter.ToPixels();
    float scale = std::max(glm::length(toPixels.x), glm::length(toPixels.y));
    const auto same = [scale](float a, float b) { return std::abs(a - b) < scale * 1e-4f; };
    // Only drawing a frame remembers the scale, so that drawing for another purpose does not make
    // a resting label seem to move. A 0 means that there is no earlier frame to compare with.
    const float before = painter.GetPurpose() == Painter::Purpose::Frame ? std::exchange(scaleInLastFrame, scale) : 0;
    const bool resting = before == 0 || same(before, scale);

    // Upright and at rest: the letters are rasterised at the exact scale, and the origin is
    // rounded so that they meet the pixel grid. Local y points up and pixel y down, hence the
    // minus.
    if (resting && same(toPixels.x.x, scale) && same(-toPixels.y.y, scale) && same(toPixels.x.y, 0)) {
        painter.SetToPixels({{1, 0}, {0, -1}, glm::round(toPixels.origin)});
        return scale;
    }
    if (resting) scale *= kTurnedDetail;
    // A moving label rounds nearly always up, so that its letters are shrunk rather than enlarged:
    // 1.1 becomes 1.41. One that rests but is turned goes to the nearest step: 1, times 1.5, also
    // becomes 1.41.
    scale = std::exp2(std::round(std::log2(scale) * kScalesPerDoubling + (resting ? 0 : 0.49f)) / kScalesPerDoubling);
    // The division undoes the scale by which Draw's coordinates are multiplied, so the label keeps
    // its size on screen.
    painter.SetToPixels(toPixels * Affine::From({}, 0, Vec2(1 / scale)));
    return scale;
}

}  // namespace

struct Text::Cache {
    struct Measurement {
        // No room is ever negative, so a fresh measurement matches no question.
        float width = -1, lineSpacing = 0;
        Vec2 size{};
    };

    std::optional<Source> source;
    Paragraph paragraph;
    // The start of the paragraph with an ellipsis, where the whole has no room.
    std::optional<Paragraph> cut;
    std::vector<int> sprites;
    // Layout asks for the free size, and then for the height at the width it has chosen.
    Measurement free, wrapped;
    std::optional<TextSettings> settings;
    TextBlock block;
    TextMesh mesh;
    float scaleInLastFrame = 0;
    bool ellipsis = false;

    // What the block was set from.
    const Paragraph& Shown() const { return cut ? *cut : paragraph; }
};

Text::Text() : _cache(std::make_unique<Cache>()) {
    color = Color::Parse("#f2e8d0");
    blocksPointer = false;
}

Text::~Text() = default;

void Text::SetText(std::string newText) {
    text = std::move(newText);
    // Text and key replace each other: here the key goes, and SetKey clears the text. Where both
    // are set from outside, Shaped prefers the text.
    key = {};
}

void Text::SetLiteral(std::string_view literal) {
    // Whether to escape is settled by rich at this moment, so rich has to be set first.
    SetText(rich ? EscapeRichText(literal) : std::string(literal));
}

void Text::SetKey(std::string_view name) {
    key = {std::string(name)};
    text.clear();
}

// Compares all that shaping depends on with the last source and shapes anew only after a change.
// Colour and alignment fields are not part of it, so changing them costs no shaping.
Text::Cache& Text::Shaped() const {
    Cache& cache = *_cache;
    // Only words that come from a key depend on the text source; a plain text keeps 0 and is not
    // shaped again when the source changes.
    const int revision = key ? TextSource::Current().Revision() : 0;
    if (const auto& old = cache.source; old && old->text == text && old->key == key && old->revision == revision &&
                                        old->rich == rich && old->font == font && old->fontSize == fontSize) {
        return cache;
    }
    const std::string words = text.empty() ? key.Resolve() : text;
    cache.paragraph = Paragraph(rich ? ParseRichText(words, fontSize) : ParsePlainText(words), font);
    cache.source = {text, key, revision, rich, font, fontSize};
    cache.free = cache.wrapped = {};
    // Other words may come with the very same settings, so these are dropped to make Arranged lay
    // the text out again.
    cache.settings.reset();
    cache.sprites.clear();
    for (int i = 0; i < std::ssize(cache.paragraph.Characters()); ++i) {
        if (cache.paragraph.Characters()[i].sprite) cache.sprites.push_back(i);
    }
    return cache;
}

Text::Cache& Text::Arranged(const Rect& objectRect) const {
    Cache& cache = Shaped();
    // Without shrink the smallest size equals the full one, which leaves no range of sizes to try.
    const TextSettings settings{
        .box = padding.Shrink(objectRect),
        .fontSize = fontSize,
        .minFontSize = shrink ? minFontSize : fontSize,
        .hyphenateBelow = hyphenateBelow,
        .lineSpacing = lineSpacing,
        .wrap = wrap,
        .align = align,
        .spareAbove = valign == VerticalAlign::Top      ? 0
                      : valign == VerticalAlign::Middle ? 0.5f
                                                        : 1,
        .wrapInset = wrapInset,
    };
    // The ellipsis is not among the settings, so it is compared by itself.
    if (cache.settings != settings || cache.ellipsis != ellipsis) {
        cache.block = TextBlock(cache.paragraph, settings);
        cache.cut.reset();
        if (ellipsis && !cache.block.fits) CutToFit(cache, settings);
        cache.settings = settings;
        cache.ellipsis = ellipsis;
        // Suits is asked only about scale, outline and textures, so a mesh of the old block has to
        // be thrown away here.
        cache.mesh = {};
    }
    return cache;
}

// The longest start, without the blanks at its end, that still fits with the ellipsis after it.
void Text::CutToFit(Cache& cache, const TextSettings& settings) const {
    const std::vector<StyledCharacter>& characters = cache.paragraph.Characters();
    const auto startOf = [&](int count) {
        std::vector<StyledCharacter> start(characters.begin(), characters.begin() + count);
        while (!start.empty() && (start.back().code == U' ' || start.back().code == U'\n')) start.pop_back();
        StyledCharacter mark{.code = kEllipsis};
        // The ellipsis looks like the last character that is kept, so it takes on that one's size
        // and colour.
        if (!start.empty()) mark.style = start.back().style;
        mark.style.noBreak = true;
        start.push_back(mark);
        return Paragraph(std::move(start), font);
    };
    int fitting = 0;
    // Halves the gap between a start that fits and one that does not; the whole text is known not
    // to fit. Of 10 characters it tries 5, then 7 or 2. A start of 0 is never tried, so the
    // ellipsis alone is what remains if nothing else fits.
    for (int tooMany = int(characters.size()); tooMany - fitting > 1;) {
        const int count = (fitting + tooMany) / 2;
        (TextBlock(startOf(count), settings).fits ? fitting : tooMany) = count;
    }
    cache.cut = startOf(fitting);
    cache.block = TextBlock(*cache.cut, settings);
}

std::string Text::PlainText() const {
    return ToPlainText(Shaped().paragraph.Characters());
}

int Text::CharacterCount() const {
    // Counts inline sprites and line feeds as well, and the whole text even where it is shown cut.
    return static_cast<int>(Shaped().paragraph.Characters().size());
}

int Text::LineCount() const {
    return static_cast<int>(Arranged(Object().LocalRect()).block.set.lines.size());
}

float Text::FittedFontSize() const {
    return Arranged(Object().LocalRect()).block.set.fontSize;
}

bool Text::Overflows() const {
    // An empty text does not overflow, however small the box.
    return CharacterCount() > 0 && !Arranged(Object().LocalRect()).block.fits;
}

bool Text::Cut() const {
    return Arranged(Object().LocalRect()).cut.has_value();
}

// Measures the whole text at the full font size; neither shrinking nor the ellipsis plays a part.
Vec2 Text::PreferredSize(float width) const {
    Cache& cache = Shaped();
    // At least 1, because Break takes 0 for no limit: a width of 10 with 12 of padding would
    // otherwise give -2.
    const float room = wrap && width > 0 ? std::max(width - padding.Total().x, 1.f) : 0;
    Cache::Measurement& known = room > 0 ? cache.wrapped : cache.free;
    if (known.width != room || known.lineSpacing != lineSpacing) {
        known = {room, lineSpacing, cache.paragraph.Break(fontSize, room, lineSpacing).size};
    }
    return known.size + padding.Total();
}

Rect Text::TextBounds() const {
    return Arranged(Object().LocalRect()).block.bounds;
}

Rect Text::CaretRect(int character) const {
    const Cache& cache = Arranged(Object().LocalRect());
    // The place after the last character counts too, for a caret at the end.
    character = std::clamp(character, 0, int(cache.Shown().Characters().size()));
    const TextLine& line = cache.block.set.lines[cache.block.LineOf(character)];
    // With y up, adding the baseline's depth below the line's top leads from the pen to that top.
    // The rectangle has no width.
    const Vec2 top = cache.block.PenAt(cache.Shown(), character) + Vec2(0, line.baseline - line.top);
    return {top - Vec2(0, line.height), top};
}

int Text::CharacterAt(Vec2 point) const {
    const Cache& cache = Arranged(Object().LocalRect());
    const std::vector<TextLine>& lines = cache.block.set.lines;
    // Lines are measured down from the top of the text, while the point's y goes up.
    const float depth = cache.block.bounds.max.y - point.y;
    // The last line is left out of the search, so that a point below the text falls to it.
    const auto line = std::find_if(lines.begin(), lines.end() - 1,
                                   [depth](const TextLine& each) { return depth < each.top + each.height; });
    // The place after a line's last character is the start of the next line.
    const int last = line == lines.end() - 1 ? line->end : line->end - 1;
    const auto x = [&](int character) { return cache.block.PenAt(cache.Shown(), character).x; };
    // Moves on while the point lies past the middle between one character's start and the next.
    int nearest = line->first;
    while (nearest < last && point.x > (x(nearest) + x(nearest + 1)) / 2) ++nearest;
    return nearest;
}

void Text::Prefetch(int depth) const {
    const Cache& cache = *_cache;
    // Depth 0 asks for the cache itself. The other depths read the list pointers inside it, so
    // they pay off only once that has arrived.
    if (depth == 0) {
        const auto* bytes = reinterpret_cast<const char*>(&cache);
        for (std::size_t line = 0; line < sizeof(Cache); line += 64) __builtin_prefetch(bytes + line);
    } else {
        const auto fetch = [](const auto& items) {
            const auto bytes = std::as_bytes(std::span(items));
            for (std::size_t line = 0; line < std::min<std::size_t>(bytes.size(), kMostPrefetched); line += 64) {
                __builtin_prefetch(bytes.data() + line);
            }
        };
        fetch(cache.paragraph.Characters());
        fetch(cache.mesh.outlines);
        fetch(cache.mesh.letters);
    }
}

void Text::Draw(Painter& painter) const {
    if (color.a <= 0 || fontSize <= 0 || (text.empty() && !key)) return;
    Cache& cache = Arranged(painter.LocalRect());
    const TextBlock& block = cache.block;
    const Paragraph& paragraph = cache.Shown();
    const std::vector<StyledCharacter>& characters = paragraph.Characters();
    // Widened by the font size on each side, for ink that leaves the bounds, such as the outline
    // and the shadow.
    if (!painter.CanShow({block.bounds.min - fontSize, block.bounds.max + fontSize})) return;

    // From here on the painter takes pixels. The checks above work in local units and so have to
    // come first.
    const float scale = EnterPixelSpace(painter, cache.scaleInLastFrame);
    // Outline and shadow shrink with the letters: a label of 40 that is fitted at 30 has 0.75
    // here, and an outline of 4 becomes 3.
    const float shrunk = block.set.fontSize / fontSize;
    if (!cache.mesh.Suits(scale, outline * shrunk, painter.Textures())) {
        cache.mesh = TextMesh(paragraph, block, scale, outline * shrunk, painter.Textures());
    }

    const auto visible = [&](const std::vector<TextMesh::Piece>& pieces) {
        // The search relies on pieces in the order of their characters, and yields those whose
        // index is below the limit.
        return std::span(pieces.begin(),
                         std::ranges::lower_bound(pieces, maxVisibleCharacters, {}, &TextMesh::Piece::character));
    };
    // What lies under the letters shows through them as they fade, so it has to fade sooner.
    const auto drawUnder = [&](const std::vector<TextMesh::Piece>& pieces, Vec2 offset, Color ink) {
        // At a label alpha of 0.5, what lies under the letters keeps 0.25 of its own.
        ink.a *= color.a * color.a;
        for (const TextMesh::Piece& piece : visible(pieces)) {
            painter.Draw(piece.region, {piece.rect.min + offset, piece.rect.max + offset}, kWhole, ink);
        }
    };
    // Drawn first, so that it lies under everything. An outlined label casts the shadow of its
    // outline, and whole pixels keep the shadow as sharp as the letters.
    if (shadow != Vec2(0)) {
        drawUnder(outline > 0 ? cache.mesh.outlines : cache.mesh.letters, glm::round(shadow * shrunk * scale),
                  shadowColor);
    }
    // All outlines go before the first letter, so that none covers its neighbour's letter.
    drawUnder(cache.mesh.outlines, {}, outlineColor);

    for (const TextMesh::Piece& piece : visible(cache.mesh.letters)) {
        const std::optional<Color>& tagged = characters[piece.character].style.color;
        // A colour tag replaces the label's colour but still fades with its alpha.
        const Color ink = tagged && !overrideColorTags ? tagged->WithAlpha(tagged->a * color.a) : color;
        // The ink goes from its own colour at a depth of 0 to ink times shade at a depth of 1;
        // each piece gets the two values for its own top and bottom edge.
        const Color change = ink * shade - ink;
        painter.DrawGradient(piece.region, piece.rect, kWhole, ink + change * piece.topDepth,
                             ink + change * piece.bottomDepth);
    }

    for (const int index : cache.sprites) {
        if (index >= std::min(maxVisibleCharacters, int(characters.size()))) break;
        const StyledCharacter& character = characters[index];
        const float em = block.set.fontSize * character.style.scale;
        // Centred on the character's advance, gap included, and on half the height of the
        // capitals.
        const Vec2 middle(paragraph.Distance(index, index + 1) * block.set.fontSize / 2,
                          paragraph.CapHeight() * em / 2);
        // The height is fixed in ems, and the width follows from the sprite's own proportions.
        const Vec2 size = character.sprite.Size() * (Paragraph::kSpriteHeight * em / character.sprite.Size().y);
        painter.Draw(character.sprite,
                     Rect::Around((block.PenAt(paragraph, index) + middle) * scale, size * scale),
                     overrideColorTags ? color : Color().WithAlpha(color.a));
    }
}

}  // namespace mg::inline engine
