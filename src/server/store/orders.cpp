// The orders live in a table of their own, so that a purchase token is unique across all accounts.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "server/catalogue/data_node.hpp"
#include "server/store/store.hpp"

namespace mg::server {
namespace {

using nlohmann::json;

// The part of an order that is kept as JSON in the record column; id, player, system and token
// have columns of their own. The member names are the JSON keys, so after a rename, orders saved
// earlier would read back with that field's default.
struct OrderRecord {
    int offer = 0;
    std::string content;
    int quantity = 0;
    std::string purchaseData;
    bool consumed = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OrderRecord, offer, content, quantity, purchaseData, consumed)

std::string RecordOf(const Order& order) {
    // Bytes in the purchase data that are not UTF-8 are written as U+FFFD, where the default
    // handler would throw and the order could not be saved.
    const json record = OrderRecord{order.offer, order.content, order.quantity, order.purchaseData, order.consumed};
    return record.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Takes the first row or none, with cells in the order of kColumns. A key missing from the record
// gets its default, while broken JSON or a value of the wrong type becomes a DataError.
std::optional<Order> OrderOf(const std::vector<Database::Row>& rows) try {
    if (rows.empty()) return std::nullopt;
    const Database::Row& row = rows[0];
    const auto record = json::parse(row[4].text).get<OrderRecord>();
    return Order{.id = row[0].number,
                 .player = row[1].number,
                 .system = row[2].text,
                 .token = row[3].text,
                 .offer = record.offer,
                 .content = record.content,
                 .quantity = record.quantity,
                 .purchaseData = record.purchaseData,
                 .consumed = record.consumed};
} catch (const json::exception& error) {
    throw DataError(fmt::format("a saved order: {}", error.what()));
}

// OrderOf reads these columns by position, so a change in their order has to be made there too.
constexpr std::string_view kColumns = "SELECT id, player, system, token, record FROM orders ";

}  // namespace

void Store::AddOrderTable(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS orders (
            id INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT NULL, system TEXT NOT NULL, token TEXT NOT NULL,
            record TEXT NOT NULL, UNIQUE (system, token));
    )");
}

std::optional<Order> Store::FindOrder(std::int64_t id) {
    return OrderOf(_database.Run(fmt::format("{} WHERE id = ?", kColumns), {id}));
}

std::optional<Order> Store::FindOrder(std::string_view system, std::string_view token) {
    return OrderOf(_database.Run(fmt::format("{} WHERE system = ? AND token = ?", kColumns), {system, token}));
}

// The id inside the given order is ignored. A second order with the same system and token is
// refused by the table's UNIQUE constraint.
std::int64_t Store::Add(const Order& order) {
    return _database
        .Run("INSERT INTO orders (player, system, token, record) VALUES (?, ?, ?, ?) RETURNING id",
             {order.player, order.system, order.token, RecordOf(order)})[0][0]
        .number;
}

// Rewrites the JSON record alone: a changed player, system or token is not saved, and an id that
// no row has changes nothing.
void Store::Save(const Order& order) {
    _database.Run("UPDATE orders SET record = ? WHERE id = ?", {RecordOf(order), order.id});
}

}  // namespace mg::server
