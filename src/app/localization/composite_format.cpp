/*
 * Fills the numbered places in a text with values, in the manner of .NET's composite formatting.
 * CompositeFormat finds each item between braces, FormatItem splits it into index, width and
 * format, and FormatNumber turns the format into a NumberStyle that Render applies. An item that
 * cannot be read gives nullopt, which passes up through every step, so the caller gets the whole
 * text or none.
 */
#include "app/localization/composite_format.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace mg::app {
namespace {

constexpr int kMaxWidth = 1000;
constexpr int kMaxDigits = 99;
constexpr std::string_view kPictureMarks = "0#,.";

// Prefix and suffix are views into the format string, so a style must not outlive it.
struct NumberStyle {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    bool percent = false;
    std::string_view prefix;
    std::string_view suffix;
};

std::string Digits(std::int64_t number, const NumberStyle& style) {
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
    const std::uint64_t magnitude = number < 0 ? -std::uint64_t(number) : std::uint64_t(number);
    // Percent appends two zeros instead of multiplying, which could overflow: 7 becomes "700".
    // Zero stays "0", the form that Render looks for.
    return fmt::format("{}{}.{}", magnitude, style.percent && number != 0 ? "00" : "",
                       std::string(std::size_t(style.maxDecimals), '0'));
}

std::string Digits(double number, const NumberStyle& style) {
    // Halves round away from zero, as a player expects.
    const double scale = std::pow(10., style.maxDecimals);
    // Rounded before printing, because fmt would round an exact half to even: 0.125 with two
    // decimals gives 0.13, not 0.12. The sign is left to Render.
    const double rounded = std::round(std::abs(number) * (style.percent ? 100 : 1) * scale) / scale;
    return fmt::format("{:.{}f}", rounded, style.maxDecimals);
}

template <class Number>
std::string Render(Number number, const NumberStyle& style) {
    const std::string digits = Digits(number, style);
    // A real number without decimals has no point in its text; the limits here and below then give
    // empty decimals.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string whole = digits.substr(0, point);
    std::string decimals = digits.substr(std::min(point + 1, digits.size()));

    // A lone zero is dropped so that minWhole decides whether it shows: 0.5 is "0.5" with a
    // minimum of 1, and ".5" with 0.
    if (whole == "0") whole.clear();
    whole = fmt::format("{:0>{}}", whole, style.minWhole);
    // Works from the right, so that earlier insertions do not shift later ones: "1234567" becomes
    // "1234,567", then "1,234,567".
    for (int i = int(whole.size()) - 3; style.grouped && i > 0; i -= 3) whole.insert(std::size_t(i), ",");
    while (std::ssize(decimals) > style.minDecimals && decimals.back() == '0') decimals.pop_back();

    // The minus goes if only zeros are left after rounding, so -0.4 without decimals is "0". It
    // stands before the prefix, as in "-$5".
    const bool negative = number < 0 && digits.find_first_not_of("0.") != digits.npos;
    return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", style.prefix, whole, decimals.empty() ? "" : ".", decimals,
                       style.suffix);
}

// Reads a pattern such as "$#,##0.00": "$" is the prefix, one whole digit and two decimals are
// required, and the comma turns on grouping, so 1234.5 gives "$1,234.50". Without a digit mark or
// a point there is no picture.
std::optional<NumberStyle> ReadPicture(std::string_view format) {
    const std::size_t begin = format.find_first_of("0#.");
    if (begin == format.npos || format.size() > kMaxDigits) return std::nullopt;
    const std::size_t end = std::min(format.find_first_not_of(kPictureMarks, begin), format.size());
    const std::string_view picture = format.substr(begin, end - begin);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(whole.size() + 1, picture.size()));
    return NumberStyle{.minWhole = int(std::ranges::count(whole, '0')),
                       .minDecimals = int(std::ranges::count(decimals, '0')),
                       .maxDecimals = int(decimals.size()),
                       .grouped = whole.find(',') != whole.npos,
                       .percent = format.find('%') != format.npos,
                       .prefix = format.substr(0, begin),
                       .suffix = format.substr(end)};
}

template <class Number>
std::optional<std::string> FormatNumber(Number number, std::string_view format) {
    // One letter and at most two digits, such as "N2"; the rest is read as a picture. The format
    // must not be empty, which FormatValue sees to.
    const bool standard = std::isalpha(static_cast<unsigned char>(format.front())) && format.size() <= 3 &&
                          format.find_first_not_of("0123456789", 1) == format.npos;
    if (!standard) {
        const auto style = ReadPicture(format);
        return style ? std::optional(Render(number, *style)) : std::nullopt;
    }

    const auto count = core::TryParseInt(format.substr(1));
    // Without a count, "N" shows two decimals. "P0" turns 0.25 into "25 %".
    const int decimals = count.value_or(2);
    const int kind = std::toupper(format.front());
    if (kind == 'F' || kind == 'N' || kind == 'P') {
        return Render(number, {.minDecimals = decimals,
                               .maxDecimals = decimals,
                               .grouped = kind != 'F',
                               .percent = kind == 'P',
                               .suffix = kind == 'P' ? " %" : ""});
    }
    // These kinds exist for whole numbers only; a real number falls through to nullopt. "D3" turns
    // 7 into "007".
    if constexpr (std::integral<Number>) {
        const int digits = std::max(count.value_or(1), 1);
        if (kind == 'D') return Render(number, {.minWhole = digits});
        // The letter's case picks the case of the digits. A negative number shows its 64-bit two's
        // complement, so -1 gives sixteen F.
        if (format.front() == 'X') return fmt::format("{:0{}X}", std::uint64_t(number), digits);
        if (format.front() == 'x') return fmt::format("{:0{}x}", std::uint64_t(number), digits);
    }
    return std::nullopt;
}

std::optional<std::string> FormatValue(const FormatArgument& value, std::string_view format) {
    if (format.empty()) return value.text;
    if (const auto* whole = std::get_if<std::int64_t>(&value.number)) return FormatNumber(*whole, format);
    if (const auto* real = std::get_if<double>(&value.number)) return FormatNumber(*real, format);
    // A value that is not a number ignores the format.
    return value.text;
}

// What stands between the braces: index[,width][:format].
std::optional<std::string> FormatItem(std::string_view item, FormatArguments values) {
    // The colon is sought first, so that a comma in the format, as in "0:#,##0", is not taken for
    // a width.
    const std::string_view head = item.substr(0, item.find(':'));
    const std::size_t comma = head.find(',');
    const auto index = core::TryParseInt(head.substr(0, comma));
    const auto width = comma == head.npos ? 0 : core::TryParseInt(head.substr(comma + 1));
    // The width is bounded so that a format text cannot ask for huge padding.
    if (!index || *index < 0 || *index >= std::ssize(values) || !width || *width < -kMaxWidth || *width > kMaxWidth) {
        return std::nullopt;
    }

    const auto text = FormatValue(values[std::size_t(*index)], item.substr(std::min(head.size() + 1, item.size())));
    if (!text) return std::nullopt;
    // Counts characters and not bytes, so text outside ASCII lines up as well. Longer text is
    // never cut. A negative width pads on the right: -5 turns "abc" into "abc" and two spaces.
    const std::string padding(std::size_t(std::max(std::abs(*width) - core::CharacterCount(*text), 0)), ' ');
    return *width < 0 ? *text + padding : padding + *text;
}

}  // namespace

std::optional<std::string> CompositeFormat(std::string_view format, FormatArguments values) {
    std::string result;
    for (std::size_t brace; (brace = format.find_first_of("{}")) != format.npos;) {
        result += format.substr(0, brace);
        format.remove_prefix(brace);
        // A doubled brace stands for one literal brace and must be tested before an item is looked
        // for.
        if (format.starts_with("{{") || format.starts_with("}}")) {
            result += format.front();
            format.remove_prefix(2);
            continue;
        }
        const std::size_t close = format.find('}');
        // Position 0 means a lone closing brace; no position means an item that is never closed.
        if (close == 0 || close == format.npos) return std::nullopt;
        const auto item = FormatItem(format.substr(1, close - 1), values);
        if (!item) return std::nullopt;
        result += *item;
        format.remove_prefix(close + 1);
    }
    return result.append(format);
}

}  // namespace mg::app
