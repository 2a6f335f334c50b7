/*
 * Judges typed names by code points, not bytes. JudgeName trims the text, decodes it once with
 * DecodeUtf8 and tests the result against three tables of inclusive ranges through SteersText,
 * LooksBlank and IsDrawn, then checks the length. The first test that fails sets the fault, so the
 * order of the tests decides which one is reported.
 */
#include "protocol/account/names.hpp"

#include <algorithm>
#include <bit>
#include <span>

namespace mg::protocol {
namespace {

struct Range {
    char32_t first, last;
};

constexpr Range kDrawn[] = {
#include "protocol/account/drawn_characters.inc"
};

// Controls, the format characters (the direction overrides and isolates, the invisible joiners and marks) and the line
// and paragraph separators.
constexpr Range kSteering[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// The spaces; the combining marks, which show only on a letter before them; and the fillers, which stand in for a
// letter and show nothing: the Hangul fillers, the blank braille pattern, the Mongolian vowel separator, the Khmer
// inherent vowels, the variation selectors.
constexpr Range kBlank[] = {
    {0x0020, 0x0020},   {0x00A0, 0x00A0},   {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05C7},
    {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670}, {0x06D6, 0x06ED}, {0x115F, 0x1160}, {0x1680, 0x1680},
    {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x2000, 0x200A}, {0x202F, 0x202F},
    {0x205F, 0x205F},   {0x20D0, 0x20FF},   {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},   {0xFFA0, 0xFFA0},   {0x1D159, 0x1D159}, {0x1D165, 0x1D169}, {0x1D16D, 0x1D172},
    {0xE0100, 0xE01EF},
};

// A linear scan, so the ranges need no order. Both ends belong to a range: {0x00AD, 0x00AD}
// matches one character.
bool In(std::span<const Range> ranges, char32_t code) {
    return std::ranges::any_of(ranges, [code](const Range& range) { return code >= range.first && code <= range.last; });
}

}  // namespace

bool IsDrawn(char32_t code) {
    return In(kDrawn, code);
}

bool LooksBlank(char32_t code) {
    return In(kBlank, code);
}

bool SteersText(char32_t code) {
    return In(kSteering, code);
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The leading one bits of the first byte give the length: 0xE2 is 1110 0010, so 3. A stray
        // continuation byte such as 0x82 gives 1, which the next line rejects.
        const int length = lead < 0x80 ? 1 : std::countl_one(lead);
        if (length == 1 && lead >= 0x80) return std::nullopt;
        // Must come before the loop, which would read past the end of a cut-off sequence, and
        // before the length is used as an index into kShortest.
        if (length > 4 || at + std::size_t(length) > text.size()) return std::nullopt;
        // Keeps the payload bits of the lead. For E2 82 AC the mask is 0x0F and leaves 2; the loop
        // then makes 0x82 and finally 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + std::size_t(i)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = code << 6 | (next & 0x3F);
        }
        // The least code that needs each length. C0 AF decodes to 0x2F, below the 0x80 for two
        // bytes, so it is refused.
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
        codes.push_back(code);
        at += std::size_t(length);
    }
    return codes;
}

JudgedName JudgeName(std::string_view typed, int shortest, int longest) {
    while (typed.starts_with(' ')) typed.remove_prefix(1);
    while (typed.ends_with(' ')) typed.remove_suffix(1);
    JudgedName judged{.name = std::string(typed)};
    const auto codes = DecodeUtf8(typed);
    const auto length = codes ? int(codes->size()) : 0;
    if (!codes || std::ranges::any_of(*codes, SteersText)) {
        judged.fault = NameFault::NotShown;
    } else if (length > 0 && std::ranges::all_of(*codes, LooksBlank)) {
        // all_of also holds for no characters, so the length test leaves an empty name to be
        // judged by its length. One visible character is enough to pass: "e" with U+0301 does, and
        // counts as two.
        judged.fault = NameFault::Blank;
    } else if (!std::ranges::all_of(*codes, IsDrawn)) {
        judged.fault = NameFault::NotShown;
    } else if (length < shortest) {
        judged.fault = NameFault::TooShort;
    } else if (length > longest) {
        judged.fault = NameFault::TooLong;
    }
    return judged;
}

}  // namespace mg::protocol
