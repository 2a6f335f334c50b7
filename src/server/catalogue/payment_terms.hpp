// What the server sells for real money, and through which payment systems.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mg::server {

// One amount of one content, at one price in every payment system.
struct MoneyOffer {
    int id = 0;  // the price's id in every system
    std::string content;  // "gold", "gem", or an offer's name
    int quantity = 0;     // of gold or gems; for an offer, the level of what is sold, such as a zone's
    int price = 0;  // in hundredths of the currency
};

struct PaymentTerms {
    // Reads payments.json, in which the offers may have prices too. Throws DataError.
    static PaymentTerms Load(const std::filesystem::path& directory, const std::vector<std::string>& offers = {});

    bool Sells(std::string_view system) const;
    bool HasContent(std::string_view content) const;
    // The prices of one content.
    std::vector<MoneyOffer> OffersOf(std::string_view content) const;
    // What the system's store calls the offer, such as googleplay.gold.550.
    static std::string ProductId(std::string_view system, const MoneyOffer& offer);

    std::string currency;
    std::vector<std::string> systems;
    std::vector<MoneyOffer> offers;
};

}  // namespace mg::server
