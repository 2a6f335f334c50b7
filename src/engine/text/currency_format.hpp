// Prices, written as the player's country writes them.
#pragma once

#include <string>
#include <string_view>

namespace mg::inline engine {

struct CurrencyFormat {
    // Of the language that the game is shown in; English for one that the game does not know.
    static CurrencyFormat Current();

    std::string pattern = "{0}{1}";  // the symbol and the number
    std::string symbol = "$";
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    int decimalDigits = 2;
};

namespace DecimalExtensions {

// With a precision of 0 or more, a whole amount has no fraction: "$12.50", but "$1250".
std::string ToCurrencyString(double amount, int precision, bool currencySymbol, std::string_view customCurrencySymbol,
                             bool separator, const CurrencyFormat& culture = CurrencyFormat::Current());

}  // namespace DecimalExtensions

// How a price in this ISO currency is marked: "$" for "USD", "€" for "EUR"; the code itself for one of the others.
std::string_view CurrencySymbol(std::string_view isoCurrencyCode);

}  // namespace mg::inline engine
