/*
 * Writes a price with the symbol, the separators and the order of parts that suit a language.
 * Current picks a format from a table by the language of the text source. ToCurrencyString scales
 * and rounds the amount to a plain row of digits, splits that into whole part and fraction, and
 * puts the pieces into the format's pattern. CurrencySymbol works apart from the formats, by ISO
 * code alone.
 */
#include "engine/text/currency_format.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "engine/device/device.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/text/text_key.hpp"

namespace mg::inline engine {

CurrencyFormat CurrencyFormat::Current() {
    using enum SystemLanguage;
    // Belarusian and Ukrainian players read the game in Russian.
    static const CurrencyFormat russian{"{1}\u00A0{0}", "₽", ",", "\u00A0"};
    static const std::map<SystemLanguage, CurrencyFormat> kFormats = {
        {Russian, russian}, {Belarusian, russian}, {Ukrainian, russian},
        {German, {"{1}\u00A0{0}", "€", ",", "."}},      {French, {"{1}\u00A0{0}", "€", ",", "\u00A0"}},
        {Italian, {"{1}\u00A0{0}", "€", ",", "."}},     {Spanish, {"{1}\u00A0{0}", "€", ",", "."}},
        {Portuguese, {"{0}\u00A0{1}", "R$", ",", "."}},
    };
    const auto found = kFormats.find(TextSource::Current().Language());
    // The language is asked for on each call, so a change shows in the next price. A language
    // without an entry gets the defaults of the struct.
    return found != kFormats.end() ? found->second : CurrencyFormat{};
}

std::string_view CurrencySymbol(std::string_view isoCurrencyCode) {
    static const std::map<std::string_view, std::string_view> kSymbols = {
        {"USD", "$"}, {"EUR", "€"}, {"GBP", "£"}, {"RUB", "₽"}, {"BRL", "R$"}, {"JPY", "¥"}};
    const auto found = kSymbols.find(isoCurrencyCode);
    // For an unknown code this is the caller's own view, valid only as long as the text behind it.
    return found != kSymbols.end() ? found->second : isoCurrencyCode;
}

std::string DecimalExtensions::ToCurrencyString(double amount, int precision, bool currencySymbol,
                                                std::string_view customCurrencySymbol, bool separator,
                                                const CurrencyFormat& culture) {
    const int digits = precision >= 0 ? precision : culture.decimalDigits;
    // The padding leaves at least one digit before the fraction: 0.05 with two digits becomes 5,
    // then "005", which splits into "0" and "05".
    std::string number = fmt::format("{:0{}.0f}", std::round(std::abs(amount) * std::pow(10, digits)), digits + 1);
    const std::string fraction = number.substr(number.size() - std::size_t(digits));
    number.resize(number.size() - fraction.size());

    // Works from the right, so an insertion never shifts the places still to come, however many
    // bytes the separator has: "1234567" becomes "1234,567", then "1,234,567".
    for (auto at = std::ssize(number) - 3; separator && at > 0; at -= 3) {
        number.insert(std::size_t(at), culture.groupSeparator);
    }
    const bool whole = fraction.find_first_not_of('0') == fraction.npos;
    // Only a precision that the caller gave drops a fraction of zeros: 1250 is "1250" with a
    // precision of 2, but "1250.00" with -1 and the default format.
    if (digits > 0 && !(whole && precision >= 0)) number += culture.decimalSeparator + fraction;

    const std::string_view symbol = Trim(customCurrencySymbol).empty() ? culture.symbol : customCurrencySymbol;
    // The sign goes before the whole pattern, as in "-$5", since the digits were made from the
    // absolute amount.
    return (amount < 0 ? "-" : "") +
           (currencySymbol ? fmt::format(fmt::runtime(culture.pattern), symbol, number) : number);
}

}  // namespace mg::inline engine
