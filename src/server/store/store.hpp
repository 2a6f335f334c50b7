// The accounts and their battles, on disk. A killed process loses nothing that was committed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/frame/log.hpp"
#include "server/store/database.hpp"
#include "server/store/directory_lock.hpp"
#include "server/store/orders.hpp"
#include "server/store/records.hpp"

namespace mg::server {

// The ways to name an account. The numbers are stored.
// LinkOffer holds a link that waits for the player's confirmation, under the fingerprint of its token.
// Rival marks the other players that the server seeds, and lets nobody in.
enum class LoginKind { Guest = 1, Password = 2, Platform = 3, Session = 4, LinkOffer = 5, Rival = 6 };

struct Login {
    PlayerId player = 0;
    std::string passwordHash;
};

// A battle that has ended, kept until its player has been sent how: the table as it ended, and the result that its
// mode sends, encoded in its service's container.
struct Ending {
    Table table;
    int serviceId = 0;
    std::string message;  // the result's type
    std::string container;
};

class Store {
public:
    // A damaged file is set aside, with a warning, for a fresh one. Any other trouble throws std::runtime_error, with
    // one line for the player: UnusableStorageError where that is why.
    Store(const std::filesystem::path& directory, const Catalogue& catalogue, Log log,
          const std::function<void(const std::filesystem::path&, const std::filesystem::path&)>& setAside = {});

    Database::Transaction Begin() { return Database::Transaction(_database); }

    std::optional<Player> FindPlayer(PlayerId id);
    // Whoever logged in last, or 0. Never a rival.
    PlayerId LatestPlayer();
    // Returns the new id.
    PlayerId Add(const Player& player);
    void Save(const Player& player);

    std::optional<Login> FindLogin(LoginKind kind, std::string_view name);
    void SaveLogin(LoginKind kind, std::string_view name, const Login& login);
    void RemoveLogins(LoginKind kind, PlayerId player);
    void RemoveLogin(LoginKind kind, std::string_view name);
    // Hands the player's logins of that kind to another account.
    void MoveLogins(LoginKind kind, PlayerId from, PlayerId to);

    // A table that can no longer be read is given up, with a warning.
    std::optional<Table> FindTable(PlayerId player);
    // In place of the player's table, if there is one. Returns an id that no table has had.
    std::int64_t Add(PlayerId player, const Table& table);
    void Save(const Table& table);
    void RemoveTable(PlayerId player);

    // One that can no longer be read is given up, with a warning.
    std::optional<Ending> FindEnding(PlayerId player);
    // In place of the player's ending, if there is one.
    void Save(PlayerId player, const Ending& ending);
    void RemoveEnding(PlayerId player);

    std::optional<Order> FindOrder(std::int64_t id);
    std::optional<Order> FindOrder(std::string_view system, std::string_view token);
    // Returns the new id.
    std::int64_t Add(const Order& order);
    void Save(const Order& order);
    // Also for a file from before there were orders.
    static void AddOrderTable(Database& database);
    // Also for a file from before there were endings.
    static void AddEndingTable(Database& database);

private:
    const Catalogue& _catalogue;
    Log _log;
    DirectoryLock _lock;
    Database _database;
};

}  // namespace mg::server
