/*
 * Reads a colour in two steps: the part before a slash is looked up in the palette or taken as it
 * is, then parsed as hex digits. The number after the slash multiplies the alpha that came out of
 * that.
 */
#include "engine/math/color.hpp"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <stdexcept>

#include "engine/reflection/parsing.hpp"

namespace mg::inline engine {
namespace {

const std::map<std::string_view, std::string_view> kPalette = {
    {"white", "#ffffff"}, {"black", "#000000"},     {"clear", "#ffffff00"}, {"night", "#14101f"},
    {"bone", "#f2e8d0"},  {"muted", "#a79fc0"},     {"panel", "#2a2342"},   {"panel-dark", "#1d1830"},
    {"gold", "#f0c35a"},  {"gold-dark", "#b47a26"}, {"green", "#7ccf5a"},   {"green-dark", "#3d8a35"},
    {"red", "#e5533d"},   {"red-dark", "#9c2422"},  {"magic", "#5fd4e8"},   {"epic", "#b06cf0"},
};

Color ParseHex(std::string_view text) {
    const std::string_view digits = text.substr(text.starts_with('#'));
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, 16);
    // Dividing by the largest digit value makes both notations reach exactly 1. In "#f80" the
    // channels are 15/15, 8/15 and 0/15.
    const auto channel = [&](int shift, unsigned max) { return float(value >> shift & max) / float(max); };
    // The end check refuses trailing characters, which the number parser would merely stop at. A
    // wrong count of digits falls out of the switch to the same error.
    if (text.starts_with('#') && error == std::errc{} && end == digits.end()) {
        switch (digits.size()) {
        case 3: return {channel(8, 15), channel(4, 15), channel(0, 15)};
        case 6: return {channel(16, 255), channel(8, 255), channel(0, 255)};
        case 8: return {channel(24, 255), channel(16, 255), channel(8, 255), channel(0, 255)};
        }
    }
    throw std::invalid_argument(fmt::format("'{}' is not a colour", text));
}

}  // namespace

Color Color::Parse(std::string_view text) {
    const auto slash = text.find('/');
    const auto name = Trim(text.substr(0, slash));
    const auto named = kPalette.find(name);
    Color color = ParseHex(named != kPalette.end() ? named->second : name);
    // "#ffffff80/0.5" gives 128/255 * 0.5, about 0.25, and "clear" stays clear whatever follows
    // it.
    if (slash != text.npos) color.a *= ParseNumber<float>(text.substr(slash + 1));
    return color;
}

}  // namespace mg::inline engine
