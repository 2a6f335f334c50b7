// Fills a card's own numbers into the descriptions that the server sends.
// A placeholder that is malformed, or that asks for a number that the card lacks, is shown as it stands.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "protocol/cards/cards_fwd.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::ui::CardHelper {

std::string GetHeroCardDescription(const protocol::cards::HeroCardInfo& heroCardInfo);
// With the numbers of `spellCard`, such as one in a battle, or else with the record's own.
std::string GetSpellCardDescription(const protocol::cards::SpellCardInfo& spellCardInfo,
                                    const protocol::card::SpellCard* spellCard = nullptr);
std::string GetFullSpellCardDescription(const protocol::cards::SpellCardInfo& spellCardInfo);

std::string FormatDescription(std::string_view text, std::span<const int> numbers);

}  // namespace mg::ui::CardHelper
