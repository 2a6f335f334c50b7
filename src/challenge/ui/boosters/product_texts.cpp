/*
 * Turns a booster's title, description and price into label text. Escapes are resolved first; only
 * then is the amount filled in or the line breaks folded.
 */
#include "challenge/ui/boosters/product_texts.hpp"

#include <algorithm>
#include <array>

#include "app/localization/composite_format.hpp"
#include "app/localization/l10n.hpp"
#include "core/text/string_extensions.hpp"

namespace mg::challenge::ProductTexts {

std::string FillEffectValue(std::string_view format, std::int64_t effectValue) {
    const std::array<app::FormatArgument, 1> values{effectValue};
    if (auto filled = app::CompositeFormat(format, values)) return std::move(*filled);
    const std::string value = std::to_string(effectValue);
    std::string text;
    for (std::size_t at = 0;;) {
        const std::size_t next = format.find("{0}", at);
        // With no further mark, next is npos and substr cuts the count to what is left, so the
        // tail is copied before the return. For the value 5, "Heal {0} {x" becomes "Heal 5 {x".
        text.append(format.substr(at, next - at));
        if (next == std::string_view::npos) return text;
        text.append(value);
        at = next + 3;
    }
}

std::string OneLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

std::string Title(const protocol::challenge::ChallengeProduct& product) {
    // Unescaping comes first, because OneLine replaces real line breaks only, not escaped ones.
    return OneLine(core::UnEscape(product.title));
}

std::string Description(const protocol::challenge::ChallengeProduct& product) {
    return FillEffectValue(core::UnEscape(product.description), product.effectValue);
}

std::string Cost(const protocol::challenge::ChallengeProduct& product) {
    return app::L10n("challenge_product_cost_per_card", core::ToStringGrouped(product.cost));
}

}  // namespace mg::challenge::ProductTexts
