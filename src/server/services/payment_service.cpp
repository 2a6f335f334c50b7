// Gold and gems for real money. A store takes the money and hands the client a proof of the purchase; the client turns
// that into an order here, which counts as paid at once, and then asks for its delivery. Each purchase is delivered
// once, however often its proof comes back.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "protocol/account/payment.hpp"
#include "server/frame/routes.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::payment;

// The parameter that GooglePlayProof reads, and the name under which EventOf sends the same text
// back.
constexpr std::string_view kPurchaseData = "INAPP_PURCHASE_DATA";

// What a store says of a purchase: one token for each, never used again.
struct Proof {
    std::string token;
    std::string purchaseData;  // echoed with the order's events, if the store has such a record
};

// A parameter that is absent and one that is empty both come back as an empty string, so callers
// need only one check. If a name occurs twice, the first one counts.
std::string ParameterOf(const ContentBuyRequest& request, std::string_view name) {
    const auto found = std::ranges::find(request.payDataParams, name, &PaymentDataParameters::name);
    return found == request.payDataParams.end() ? "" : std::string(found->value);
}

// Takes the token from the JSON text that the store gave the client, and keeps that text whole for
// the order's events. The product named inside must be the one that OfferOf settled on, so that
// the proof of one product does not pay for another.
Proof GooglePlayProof(const ContentBuyRequest& request, const std::string& productId) {
    std::string data = ParameterOf(request, kPurchaseData);
    // With exceptions switched off, broken JSON gives a discarded value, which is no object. The
    // helper below then returns an empty string, and the player gets a Refusal instead of a parse
    // error. The same happens to a key that is absent or holds something other than a string.
    const auto parsed = nlohmann::json::parse(data, nullptr, false);
    const auto text = [&](const char* key) {
        return parsed.is_object() && parsed.contains(key) && parsed[key].is_string() ? parsed[key].get<std::string>()
                                                                                     : std::string();
    };
    const std::string token = text("purchaseToken");
    if (token.empty()) throw Refusal(ResultCode::ORDER_CREATED_ERROR, "The purchase data is missing or damaged.");
    if (text("productId") != productId)
        throw Refusal(ResultCode::ORDER_CREATED_ERROR, "The purchase data is of another product.");
    // The text can be moved out here because the parsed value keeps its own copies of the strings.
    return {token, std::move(data)};
}

// The transaction id serves as the token. The purchase data stays empty, so EventOf adds no
// parameter for such an order.
Proof AppStoreProof(const ContentBuyRequest& request) {
    std::string token = ParameterOf(request, "transactionId");
    if (token.empty() || ParameterOf(request, "receipt").empty())
        throw Refusal(ResultCode::ORDER_CREATED_ERROR, "The receipt is missing.");
    return {std::move(token), {}};
}

// Buy calls CheckSystem before this, so a system that the terms do not sell through has been
// refused by now.
Proof ProofOf(const ContentBuyRequest& request, const std::string& productId) {
    if (request.paymentSystemName == "googleplay") return GooglePlayProof(request, productId);
    return AppStoreProof(request);
}

void CheckSystem(const PaymentTerms& terms, std::string_view system) {
    if (!terms.Sells(system))
        throw Refusal(ResultCode::PAYMENT_SYSTEM_NOT_FOUND_OR_INACTIVE, "Nothing is sold through that payment system.");
}

// The store's product decides what was bought; without one, the price does.
const MoneyOffer& OfferOf(const PaymentTerms& terms, const ContentBuyRequest& request) {
    // The content's name, when given, always has to match. After that a product id outranks the
    // price id: a request with both is matched by product, and its price id is not looked at.
    const auto matches = [&](const MoneyOffer& offer) {
        if (!request.contentName.empty() && offer.content != request.contentName) return false;
        if (!request.productId.empty()) return PaymentTerms::ProductId(request.paymentSystemName, offer) == request.productId;
        return offer.id == request.priceId;
    };
    const auto found = std::ranges::find_if(terms.offers, matches);
    if (found == terms.offers.end()) throw Refusal(ResultCode::PRICE_NOT_FOUND, "There is no such price.");
    // A reference into the terms, not a copy: it holds only as long as the content's list of
    // offers does.
    return *found;
}

// The status is the caller's word and is not read from the order, so Consume and Buy must each
// pass the one that fits the moment.
PurchaseEvent EventOf(const Order& order, OrderStatus status) {
    PurchaseEvent event{.orderId = order.id,
                        .status = status,
                        .contentName = order.content,
                        .contentQuantity = order.quantity,
                        .paymentSystemName = order.system};
    if (!order.purchaseData.empty())
        event.payDataParams.push_back({.name = std::string(kPurchaseData), .value = order.purchaseData});
    return event;
}

// Unlike every other answer, a created order is not OK.
ContentBuyResponse Created(std::int64_t orderId, OrderStatus status, std::string payUrl = {}) {
    ContentBuyResponse answer{.orderId = orderId, .status = status, .payUrl = std::move(payUrl)};
    // The result has to be filled in by hand, as the client is told of a new or known order by
    // this code.
    answer.result.Ensure().resultCode = ResultCode::ORDER_CREATED_SUCCESSFUL;
    return answer;
}

PaymentSystemAvailabilityResponse Availability(Call& call, const PaymentSystemAvailabilityRequest&) {
    const PaymentSwitches& switches = call.switches.payments;
    // The flag and the address come from one switch: an empty address means that there is no
    // bypass.
    return {.paymentSystemName = switches.system,
            .isBypassBlockedGooglePlay = !switches.bypassUrl.empty(),
            .xsollaUrlToBypassBlocking = switches.bypassUrl};
}

PricesResponse Prices(Call& call, const PricesRequest& request) {
    const PaymentTerms& terms = call.content.payments;
    CheckSystem(terms, request.paymentSystemName);
    if (!terms.HasContent(request.contentName)) throw Refusal(ResultCode::CONTENT_NOT_FOUND, "That is not sold.");
    PricesResponse answer;
    for (const MoneyOffer& offer : terms.offers) {
        if (offer.content != request.contentName) continue;
        // Product ids differ between payment systems, so the id is built for the system that
        // asked. OfferOf builds it the same way, which is how an id listed here finds its offer
        // again in Buy.
        answer.prices.push_back({.priceId = offer.id,
                                 .priceValue = offer.price,
                                 .contentQuantity = offer.quantity,
                                 .totalContenQuantity = offer.quantity,
                                 .productId = PaymentTerms::ProductId(request.paymentSystemName, offer),
                                 .priceCurrency = terms.currency});
    }
    return answer;
}

// A proof seen before makes no new order: it is told where its order stands.
void Buy(Call& call, const ContentBuyRequest& request) {
    const PaymentTerms& terms = call.content.payments;
    const PlayerId player = call.Me().id;
    CheckSystem(terms, request.paymentSystemName);
    const MoneyOffer& offer = OfferOf(terms, request);
    Proof proof = ProofOf(request, PaymentTerms::ProductId(request.paymentSystemName, offer));

    // An order is known by payment system and token together. This lookup has to come before the
    // new order is stored, or a proof sent twice would make two orders.
    if (const auto known = call.store.FindOrder(request.paymentSystemName, proof.token)) {
        if (known->player != player)
            throw Refusal(ResultCode::ORDER_CREATED_ERROR, "This purchase belongs to another account.");
        const OrderStatus status = known->consumed ? OrderStatus::CONSUMED : OrderStatus::PROCESSED;
        call.Answer(Created(known->id, status));
        // An order that is paid but not yet delivered has its event sent again, so a client that
        // lost the first one can still go on to ask for delivery. A consumed order gets the answer
        // alone.
        if (!known->consumed) call.Send(EventOf(*known, OrderStatus::PROCESSED));
        return;
    }
    // The proof's strings are moved into the order, so the proof must not be read after this.
    Order order{.player = player,
                .system = request.paymentSystemName,
                .token = std::move(proof.token),
                .offer = offer.id,
                .content = offer.content,
                .quantity = offer.quantity,
                .purchaseData = std::move(proof.purchaseData)};
    // The store gives out the id. It has to be set before the answer and the event are built,
    // since both carry it.
    order.id = call.store.Add(order);
    call.Answer(Created(order.id, OrderStatus::CREATED, call.switches.payments.payUrl));
    call.Send(EventOf(order, OrderStatus::PROCESSED));
}

// The answer comes first, then the new balance, then the news that the order is delivered. An offer's delivery
// follows that news.
void Consume(Call& call, const ConsumeOrderRequest& request) {
    Player& player = call.Me();
    auto order = call.store.FindOrder(request.orderId);
    // Another player's order is refused in the same words as one that does not exist.
    if (!order || order->player != player.id) throw Refusal(ResultCode::ORDER_NOT_FOUND, "There is no such order.");
    call.Answer(ConsumeOrderResponse{});
    // Asking again for a delivered order still gets the plain answer, but no money, event or
    // delivery follows. This check is what keeps a repeated request from paying out twice.
    if (order->consumed) return;
    order->consumed = true;
    // The order is saved as consumed before anything is handed over, so a request that comes later
    // finds it closed.
    call.store.Save(*order);
    const bool isMoney = order->content == "gold" || order->content == "gem";
    // Adds to gems for "gem" and to gold for "gold". An order for 500 gold on a purse of 20 leaves
    // 520.
    if (isMoney) (order->content == "gem" ? player.purse.gems : player.purse.gold) += order->quantity;
    call.Send(EventOf(*order, OrderStatus::CONSUMED));
    if (isMoney) return;
    // Whatever is not gold or gems is left to the services that registered a delivery. Each of
    // them is called with every such order.
    for (const Routes::Delivery deliver : call.routes.deliveries) deliver(call, *order);
}

}  // namespace

void AddPaymentService(Routes& routes) {
    routes.Serve<PaymentMessage>("payment");
    routes.Add(Availability);
    routes.Add(Prices);
    // Buy and Consume return nothing and answer through the call, so that they can send events
    // after the answer. Their answer types therefore have to be named here.
    routes.Add<ContentBuyResponse>(Buy);
    routes.Add<ConsumeOrderResponse>(Consume);
}

}  // namespace mg::server
