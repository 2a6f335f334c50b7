/*
 * Keeps players, logins, running battles and battle endings in one SQLite file, mostly as JSON
 * records beside the columns that queries need. Opening checks the file first: damage surfaces as
 * DataError, which makes Open set the file aside and start a fresh one, while other trouble is
 * passed on with the file left in place. After that, a table or ending that cannot be read is
 * dropped on its own with a warning, but an unreadable player throws. Ids live in columns, not in
 * the JSON, and are put back after each read.
 */
#include "server/store/store.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <charconv>

#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
// One transaction, version number included: a process killed halfway leaves version 0 and no
// tables, and the next start runs the script again. AUTOINCREMENT keeps the ids of deleted rows
// from being given out again.
constexpr const char* kSchema = R"(
    BEGIN;
    CREATE TABLE players (id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL);
    CREATE TABLE logins (
        kind INTEGER, name TEXT, player INTEGER NOT NULL, password_hash TEXT NOT NULL, PRIMARY KEY (kind, name));
    CREATE TABLE tables (id INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER NOT NULL UNIQUE, record TEXT NOT NULL);
    PRAGMA user_version = 1;
    COMMIT;
)";

// Of the file and its log, the one that is not a file this user may read and write.
fs::path Culprit(const fs::path& file) {
    // If neither stands out, the database file itself is named.
    for (const fs::path& each : {file, fs::path(file.string() + "-wal")}) {
        std::error_code error;
        if (!fs::exists(each, error)) continue;
        if (!fs::is_regular_file(each, error) || access(each.c_str(), R_OK | W_OK) != 0) return each;
    }
    return file;
}

// A new file is this user's alone, and so is its log, which takes the file's mode. True if it made one.
bool CreateForOwner(const fs::path& file) {
    // O_EXCL makes this fail when the file exists, so its mode and content stay untouched. Other
    // failures, such as a forbidden directory, also give false and are left for OpenExisting to
    // run into.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

// Throws DataError where the content is at fault.
Database OpenExisting(const fs::path& file) try {
    Database database(file);
    // Exclusive locking comes before WAL mode, so that SQLite keeps the log's index in its own
    // memory and makes no "-shm" file; the code here handles just the database and its "-wal".
    // With NORMAL, a power cut may undo the latest commits, but a killed process does not.
    database.RunScript("PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
    // SQLite reports 0 for a file in which no version was ever set, which is how a new store is
    // recognised.
    const std::int64_t version = database.Run("PRAGMA user_version")[0][0].number;
    // Not a DataError, so a newer file is left where it is instead of being set aside as damaged.
    if (version > kSchemaVersion)
        throw std::runtime_error(fmt::format("cannot open {}: a newer Marrowgate has written it", file.string()));
    // Writes even where nothing is new, so that a file that can be read but not written is found now.
    database.RunScript(version == 0 ? kSchema : fmt::format("PRAGMA user_version = {}", version).c_str());
    // These run at every opening, outside the version check, so a file already at version 1 gains
    // the tables without a new version number.
    Store::AddOrderTable(database);
    Store::AddEndingTable(database);

    // The check stops at the first problem, so one row is enough: "ok" or the description of the
    // fault.
    if (const std::string verdict = database.Run("PRAGMA quick_check(1)")[0][0].text; verdict != "ok")
        throw DataError(verdict);
    // Parses every player now, while the whole file can still be set aside; later, FindPlayer
    // would throw instead. Tables and endings are not tried here, since each can be given up
    // alone. The cost of a start grows with the number of players.
    for (const Database::Row& row : database.Run("SELECT record FROM players")) PlayerFromJson(row[0].text);
    return database;
} catch (const DatabaseError& error) {
    // Only damage may lead to the file being set aside. The database object is already destroyed
    // when this handler runs, so the file is closed before SetAside renames it.
    if (error.isDamage) throw DataError(error.what());
    throw UnusableStorageError(UnusableStorageError::Kind::File, Culprit(file), error.what());
}

// Throws DataError for any kind of damage. Half-written files and empty ones are damage too: SQLite itself would
// take an empty file for a new store.
Database OpenChecked(const fs::path& file) {
    std::error_code error;
    if (fs::is_regular_file(file, error) && fs::file_size(file, error) == 0 && !error)
        throw DataError("the file is empty");
    // Has to follow the check for an empty file, because a file made here is itself empty until
    // the schema is written.
    const bool isNew = CreateForOwner(file);
    try {
        return OpenExisting(file);
    } catch (const UnusableStorageError&) {
        // Else, once the way is clear, the next start would find it empty and take it for damage.
        if (isNew && fs::file_size(file, error) == 0 && !error) fs::remove(file, error);
        throw;
    }
}

// The encoded result is kept as text, two digits a byte.
std::string ToHex(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    // The loop variable is unsigned because a negative char would be formatted with a minus sign.
    // Bytes 0x0a and 0xff give "0aff".
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::string FromHex(std::string_view text) {
    if (text.size() % 2 != 0) throw DataError("a saved result has an odd number of digits");
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
        // The end is checked too, because from_chars stops quietly at the first character that is
        // no digit: "4g" would otherwise pass as 4.
        if (error != std::errc() || end != text.data() + at + 2) throw DataError("a saved result is not hexadecimal");
        bytes.push_back(char(value));
    }
    return bytes;
}

// Never over a file that was set aside before.
fs::path SetAside(const fs::path& file) {
    std::string aside = file.string() + ".damaged";
    // Names run store.sqlite.damaged, store.sqlite.damaged2, store.sqlite.damaged3, up to the
    // first that is free.
    for (int number = 2; fs::exists(aside); ++number) aside = fmt::format("{}.damaged{}", file.string(), number);
    // The log moves along under the matching name, so that the kept copy stays complete and the
    // fresh database does not meet the old one's log.
    for (const char* suffix : {"", "-wal"}) {
        if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, aside + suffix);
    }
    return aside;
}

// Tries again just once: an exception from the second OpenChecked leaves through the constructor.
// The callback may be empty; otherwise it hears the old and the new path before the fresh file is
// made.
Database Open(const fs::path& file, const Log& log,
              const std::function<void(const fs::path&, const fs::path&)>& setAside) try {
    return OpenChecked(file);
} catch (const DataError& error) {
    const fs::path keptAs = SetAside(file);
    log(Severity::Warning, fmt::format("The saved progress is damaged ({}). It is kept as {}, and play starts afresh.",
                                       error.what(), keptAs.string()));
    if (setAside) setAside(file, keptAs);
    return OpenChecked(file);
}

}  // namespace

// Members are initialised in the order of their declaration, so the directory is locked before the
// database is opened, and on destruction the database closes before the lock goes. Open gets _log
// because the parameter has been moved from by then. The catalogue is held by reference and must
// outlive the store.
Store::Store(const fs::path& directory, const Catalogue& catalogue, Log log,
             const std::function<void(const fs::path&, const fs::path&)>& setAside)
    : _catalogue(catalogue),
      _log(std::move(log)),
      _lock(directory),
      _database(Open(directory / "store.sqlite", _log, setAside)) {}

std::optional<Player> Store::FindPlayer(PlayerId id) {
    const auto rows = _database.Run("SELECT record FROM players WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    Player player = PlayerFromJson(rows[0][0].text);
    player.id = id;
    return player;
}

PlayerId Store::LatestPlayer() {
    // Times are stored as JSON integers, so ->> yields numbers and the order is numeric; on a tie
    // the higher id wins. NOT IN relies on logins.player being NOT NULL, since a single NULL there
    // would leave no match at all.
    const auto rows = _database.Run(
        "SELECT id FROM players WHERE id NOT IN (SELECT player FROM logins WHERE kind = ?) "
        "ORDER BY record ->> 'lastLoginAt' DESC, id DESC LIMIT 1",
        {int(LoginKind::Rival)});
    return rows.empty() ? 0 : rows[0][0].number;
}

PlayerId Store::Add(const Player& player) {
    return _database.Run("INSERT INTO players (record) VALUES (?) RETURNING id", {ToJson(player)})[0][0].number;
}

// Replaces the whole record, so a copy read earlier overwrites whatever was saved in between. An
// unknown id changes nothing.
void Store::Save(const Player& player) {
    _database.Run("UPDATE players SET record = ? WHERE id = ?", {ToJson(player), player.id});
}

std::optional<Login> Store::FindLogin(LoginKind kind, std::string_view name) {
    const auto rows =
        _database.Run("SELECT player, password_hash FROM logins WHERE kind = ? AND name = ?", {int(kind), name});
    if (rows.empty()) return std::nullopt;
    return Login{rows[0][0].number, rows[0][1].text};
}

void Store::SaveLogin(LoginKind kind, std::string_view name, const Login& login) {
    // Kind and name form the key, so saving a name again replaces its player and hash. The values
    // follow the column order of the schema.
    _database.Run("REPLACE INTO logins VALUES (?, ?, ?, ?)", {int(kind), name, login.player, login.passwordHash});
}

void Store::RemoveLogins(LoginKind kind, PlayerId player) {
    _database.Run("DELETE FROM logins WHERE kind = ? AND player = ?", {int(kind), player});
}

void Store::RemoveLogin(LoginKind kind, std::string_view name) {
    _database.Run("DELETE FROM logins WHERE kind = ? AND name = ?", {int(kind), name});
}

void Store::MoveLogins(LoginKind kind, PlayerId from, PlayerId to) {
    // Kind and name, which form the key, stay as they are, so the move cannot clash with logins
    // that the other account already has.
    _database.Run("UPDATE logins SET player = ? WHERE kind = ? AND player = ?", {to, int(kind), from});
}

std::optional<Table> Store::FindTable(PlayerId player) try {
    const auto rows = _database.Run("SELECT id, record FROM tables WHERE player = ?", {player});
    if (rows.empty()) return std::nullopt;
    Table table = TableFromJson(rows[0][1].text, _catalogue);
    table.id = rows[0][0].number;
    return table;
} catch (const DataError& error) {
    // Removing the row lets the player start another battle, and keeps the same warning from
    // coming back at the next look.
    _log(Severity::Warning, fmt::format("A battle cannot be continued: {}", error.what()));
    RemoveTable(player);
    return std::nullopt;
}

std::int64_t Store::Add(PlayerId player, const Table& table) {
    // The UNIQUE player column makes REPLACE delete the old row and insert a new one. If table 7
    // was there, the new id is above 7, and a late Save of table 7 finds no row to change.
    const auto rows =
        _database.Run("REPLACE INTO tables (player, record) VALUES (?, ?) RETURNING id", {player, ToJson(table)});
    return rows[0][0].number;
}

void Store::Save(const Table& table) {
    _database.Run("UPDATE tables SET record = ? WHERE id = ?", {ToJson(table), table.id});
}

void Store::RemoveTable(PlayerId player) {
    _database.Run("DELETE FROM tables WHERE player = ?", {player});
}

void Store::AddEndingTable(Database& database) {
    // The player is the primary key, so each has at most one ending. The table's id is a plain
    // column, as its row in tables may be gone.
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS endings (
            player INTEGER PRIMARY KEY, table_id INTEGER NOT NULL, record TEXT NOT NULL, service INTEGER NOT NULL,
            message TEXT NOT NULL, container TEXT NOT NULL);
    )");
}

std::optional<Ending> Store::FindEnding(PlayerId player) try {
    const auto rows =
        _database.Run("SELECT table_id, record, service, message, container FROM endings WHERE player = ?", {player});
    if (rows.empty()) return std::nullopt;
    // Both the table's JSON and the hexadecimal container can throw DataError; either way the
    // ending is dropped below and the player counts as having none.
    Ending ending{.table = TableFromJson(rows[0][1].text, _catalogue),
                  .serviceId = int(rows[0][2].number),
                  .message = rows[0][3].text,
                  .container = FromHex(rows[0][4].text)};
    ending.table.id = rows[0][0].number;
    return ending;
} catch (const DataError& error) {
    _log(Severity::Warning, fmt::format("How a battle ended cannot be told: {}", error.what()));
    RemoveEnding(player);
    return std::nullopt;
}

void Store::Save(PlayerId player, const Ending& ending) {
    // The container is binary and goes into a TEXT column, hence the hexadecimal form that
    // FindEnding undoes. The values follow the column order in AddEndingTable.
    _database.Run("REPLACE INTO endings VALUES (?, ?, ?, ?, ?, ?)",
                  {player, ending.table.id, ToJson(ending.table), std::int64_t{ending.serviceId}, ending.message,
                   ToHex(ending.container)});
}

void Store::RemoveEnding(PlayerId player) {
    _database.Run("DELETE FROM endings WHERE player = ?", {player});
}

}  // namespace mg::server
