// Writes the characters that every one of the game's fonts draws, as C++ ranges, so that a name can be judged by what
// the type really shows. It reads each font's character map: the Unicode subtables of format 4 and 12.

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Font files store numbers with the high byte first: the bytes 01 02 read as 0x0102, which is 258.
// Size is at most 4, the width of the result. The bounds are checked on every read, so a cut-off
// font ends in an exception.
std::uint32_t Read(const Bytes& font, std::size_t at, int size) {
    if (at + std::size_t(size) > font.size()) throw std::runtime_error("the font ends early");
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | font[at + std::size_t(i)];
    return value;
}

// The table directory starts at byte 12, with 16 bytes a record: the tag in the first four and the
// table's offset from the start of the file at byte 8.
std::size_t TableAt(const Bytes& font, std::string_view tag) {
    const std::uint32_t count = Read(font, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * std::size_t(i);
        if (std::string_view(reinterpret_cast<const char*>(&font[record]), 4) == tag) return Read(font, record + 8, 4);
    }
    throw std::runtime_error(fmt::format("the font has no {} table", tag));
}

void ReadFormat4(const Bytes& font, std::size_t at, std::set<char32_t>& drawn) {
    const std::size_t segments = Read(font, at + 6, 2) / 2;
    // Four parallel arrays, one 2-byte entry per segment, with two bytes of padding after the
    // first. For a subtable at 100 with 3 segments, they start at 114, 122, 128 and 134.
    const std::size_t ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                      offsets = deltas + 2 * segments;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::uint32_t first = Read(font, starts + 2 * s, 2), last = Read(font, ends + 2 * s, 2);
        const std::uint32_t delta = Read(font, deltas + 2 * s, 2), offset = Read(font, offsets + 2 * s, 2);
        // 0xFFFF closes the list of segments and is no character, so it is left out.
        for (std::uint32_t code = first; code <= last && code != 0xFFFF; ++code) {
            std::uint32_t glyph = 0;
            if (offset == 0) {
                // The delta works modulo 65536, which is how it can count downwards: code 0x41
                // with delta 0xFFE3 gives 0x10024, cut to glyph 0x24.
                glyph = (code + delta) & 0xFFFF;
            } else {
                // The offset counts from the place of its own entry in the offsets array, not from
                // the start of the subtable. A zero found there means no glyph, and the delta must
                // not be added to it.
                glyph = Read(font, offsets + 2 * s + offset + 2 * (code - first), 2);
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0) drawn.insert(code);
        }
    }
}

void ReadFormat12(const Bytes& font, std::size_t at, std::set<char32_t>& drawn) {
    const std::uint32_t groups = Read(font, at + 12, 4);
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t group = at + 16 + 12 * std::size_t(g);
        // The end is held to the last Unicode code point, so that a damaged group cannot keep the
        // loop running through billions of codes.
        const std::uint32_t first = Read(font, group, 4), last = std::min<std::uint32_t>(Read(font, group + 4, 4), 0x10FFFF);
        // Glyphs run on in step with the codes: a group from 0x1F600 with first glyph 500 gives
        // 0x1F602 the glyph 502. Glyph 0 is the sign for a missing character and does not count as
        // drawn.
        for (std::uint32_t code = first, glyph = Read(font, group + 8, 4); code <= last; ++code, ++glyph) {
            if (glyph != 0) drawn.insert(code);
        }
    }
}

std::set<char32_t> DrawnBy(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(fmt::format("cannot read {}", path));
    const Bytes font{std::istreambuf_iterator<char>(file), {}};
    const std::size_t cmap = TableAt(font, "cmap");
    std::size_t best = 0;
    int bestRank = 0;
    for (std::uint32_t i = 0, count = Read(font, cmap + 2, 2); i < count; ++i) {
        const std::size_t record = cmap + 4 + 8 * std::size_t(i);
        const std::uint32_t platform = Read(font, record, 2), encoding = Read(font, record + 2, 2);
        const std::size_t at = cmap + Read(font, record + 4, 4);
        const std::uint32_t format = Read(font, at, 2);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Format 12 wins over format 4 because it can also map codes above 0xFFFF. Rank 0 is never
        // chosen, and of two subtables with the same rank the first is kept.
        const int rank = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
        if (rank > bestRank) best = at, bestRank = rank;
    }
    std::set<char32_t> drawn;
    if (bestRank == 2) ReadFormat12(font, best, drawn);
    if (bestRank == 1) ReadFormat4(font, best, drawn);
    // Covers both a font with no usable subtable and one whose subtable maps nothing. Let through,
    // an empty set would silently empty the characters common to all fonts.
    if (drawn.empty()) throw std::runtime_error(fmt::format("{} has no Unicode character map", path));
    return drawn;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "usage: marrowgate-glyphs OUTPUT.inc FONT.ttf...\n");
        return 2;
    }
    try {
        // Starts from the first font and strikes out what each further one lacks, so the order of
        // the fonts does not matter.
        std::set<char32_t> common = DrawnBy(argv[2]);
        for (int i = 3; i < argc; ++i) {
            const std::set<char32_t> drawn = DrawnBy(argv[i]);
            std::erase_if(common, [&](char32_t code) { return !drawn.contains(code); });
        }
        std::string out = "// Written by the build from the fonts' character maps.\n";
        // Joins neighbouring codes into one range with both ends included: 0x41, 0x42, 0x43 and
        // 0x61 become {0x0041, 0x0043} and {0x0061, 0x0061}.
        for (auto at = common.begin(); at != common.end();) {
            char32_t last = *at;
            auto next = std::next(at);
            while (next != common.end() && *next == last + 1) last = *next++;
            out += fmt::format("{{0x{:04X}, 0x{:04X}}},\n", std::uint32_t(*at), std::uint32_t(last));
            at = next;
        }
        // Rewritten only when it changed, so that nothing is compiled again for nothing.
        std::ifstream old(argv[1], std::ios::binary);
        if (old && std::string(std::istreambuf_iterator<char>(old), {}) == out) return 0;
        // Closed before the same path is opened for writing, which some platforms would otherwise
        // refuse.
        old.close();
        std::ofstream(argv[1], std::ios::binary) << out;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
