/*
 * Reads the payment systems and the money prices from payments.json, and answers what is sold and
 * under which product id. Load checks each price against the ones before it and against the offer
 * names it was given, then checks in the other direction that each of those names has a price. The
 * queries are linear searches over the lists that Load filled.
 */
#include "server/catalogue/payment_terms.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "server/catalogue/data_node.hpp"

namespace mg::server {

// The offers parameter holds the names that may be sold besides gold and gems; terms.offers holds
// the prices read from the file.
PaymentTerms PaymentTerms::Load(const std::filesystem::path& directory, const std::vector<std::string>& offers) {
    const DataNode root = DataNode::Load(directory / "payments.json");
    PaymentTerms terms{.currency = root["currency"].Text()};
    for (const DataNode& system : root["systems"].Items()) terms.systems.push_back(system.Text());
    for (const DataNode& item : root["prices"].Items()) {
        MoneyOffer offer{.id = item["id"].Number(1),
                         .content = item["content"].Text(),
                         .quantity = item["quantity"].Number(1),
                         .price = item["price"].Number(1)};
        if (std::ranges::any_of(terms.offers, [&](const MoneyOffer& each) { return each.id == offer.id; }))
            item["id"].Fail("another price has this id");
        // ProductId is built from content and quantity alone, so two prices for 550 gold would
        // share one product id even with different ids of their own.
        if (std::ranges::any_of(terms.offers, [&](const MoneyOffer& each) {
                return each.content == offer.content && each.quantity == offer.quantity;
            }))
            item["quantity"].Fail("this amount is sold already");
        if (offer.content != "gold" && offer.content != "gem" && std::ranges::find(offers, offer.content) == offers.end())
            item["content"].Fail("only gold, gems and the offers are sold");
        terms.offers.push_back(std::move(offer));
    }
    // Runs after the loop because an offer's price may stand anywhere in the list.
    for (const std::string& offer : offers) {
        if (!terms.HasContent(offer)) root["prices"].Fail(fmt::format("the offer {} has no price", offer));
    }
    return terms;
}

bool PaymentTerms::Sells(std::string_view system) const {
    return std::ranges::find(systems, system) != systems.end();
}

bool PaymentTerms::HasContent(std::string_view content) const {
    return std::ranges::any_of(offers, [&](const MoneyOffer& offer) { return offer.content == content; });
}

// Returns copies in the file's order, and an empty list for content without a price.
std::vector<MoneyOffer> PaymentTerms::OffersOf(std::string_view content) const {
    std::vector<MoneyOffer> found;
    std::ranges::copy_if(offers, std::back_inserter(found), [&](const MoneyOffer& offer) { return offer.content == content; });
    return found;
}

std::string PaymentTerms::ProductId(std::string_view system, const MoneyOffer& offer) {
    return fmt::format("{}.{}.{}", system, offer.content, offer.quantity);
}

}  // namespace mg::server
