/*
 * Walks through a description piece by piece and formats each placeholder on its own, so that a
 * bad one does not spoil the rest. The card functions only choose the text and the numbers to go
 * with it.
 */
#include "ui/kit/cards/card_helper.hpp"

#include <array>
#include <vector>

#include "app/localization/composite_format.hpp"
#include "protocol/cards/cards.hpp"

namespace mg::ui::CardHelper {
namespace {

// Each effect adds three numbers in a fixed order, so effect i, counted from 0, owns placeholders
// 3i to 3i + 2. For example, {4} is the second effect's secondary value.
std::vector<int> EffectArguments(const protocol::card::SpellCard& spell) {
    std::vector<int> numbers;
    for (const auto& effect : spell.effects) {
        numbers.insert(numbers.end(),
                       {effect.primaryEffectValue, effect.secondaryEffectValue, effect.targetNumberValue});
    }
    return numbers;
}

// The length of the doubled brace or the placeholder that the text begins with, or else of one byte.
std::size_t FirstPieceLength(std::string_view text) {
    if (text.starts_with("{{") || text.starts_with("}}")) return 2;
    if (!text.starts_with('{')) return 1;
    // In "{0} damage" the next brace closes at index 2, so the piece is 3 bytes long. In "{0 {1}"
    // the next brace opens again, so the first one counts as a plain byte and {1} is still found
    // later.
    const std::size_t brace = text.find_first_of("{}", 1);
    return brace != text.npos && text[brace] == '}' ? brace + 1 : 1;
}

}  // namespace

std::string FormatDescription(std::string_view text, std::span<const int> numbers) {
    const std::vector<app::FormatArgument> arguments(numbers.begin(), numbers.end());
    std::string filled;
    while (!text.empty()) {
        const std::string piece(text.substr(0, FirstPieceLength(text)));
        // Single bytes are copied unformatted, which keeps a stray brace and the bytes of
        // multibyte characters as they are. A piece that cannot be formatted, such as {7} with
        // only three numbers, is copied whole.
        filled += piece.size() == 1 ? piece : app::CompositeFormat(piece, arguments).value_or(piece);
        text.remove_prefix(piece.size());
    }
    return filled;
}

std::string GetHeroCardDescription(const protocol::cards::HeroCardInfo& heroCardInfo) {
    const auto& hero = heroCardInfo.heroCard.OrDefault();
    return FormatDescription(heroCardInfo.abilityDesc, std::array{hero.abilityValue, hero.abilityValue2});
}

std::string GetSpellCardDescription(const protocol::cards::SpellCardInfo& spellCardInfo,
                                    const protocol::card::SpellCard* spellCard) {
    return FormatDescription(spellCardInfo.description,
                             EffectArguments(spellCard ? *spellCard : spellCardInfo.spellCard.OrDefault()));
}

std::string GetFullSpellCardDescription(const protocol::cards::SpellCardInfo& spellCardInfo) {
    return FormatDescription(spellCardInfo.fullDescription, EffectArguments(spellCardInfo.spellCard.OrDefault()));
}

}  // namespace mg::ui::CardHelper
