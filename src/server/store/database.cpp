/*
 * Wraps SQLite's C calls so that a failure becomes a DatabaseError and each handle or statement is
 * released on every way out. Run prepares a statement, binds its arguments, and collects the rows
 * before it returns. A Transaction puts BEGIN and COMMIT around such calls on the same connection.
 */
#include "server/store/database.hpp"

#include <sqlite3.h>

namespace mg::server {
namespace {

int Bind(sqlite3_stmt* statement, int index, std::int64_t number) {
    return sqlite3_bind_int64(statement, index, number);
}

// SQLITE_STATIC means that SQLite does not copy the text, so it must live until the statement is
// finalized. In Run the caller's arguments do.
int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind NULL instead of the empty text.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const std::int64_t number = sqlite3_column_int64(statement, column);
        // The length is asked for after the text, because reading the text may convert the value.
        // A NULL gives a null pointer and length 0, and so an empty string.
        const unsigned char* text = sqlite3_column_text(statement, column);
        row.push_back({number, std::string(text, text + sqlite3_column_bytes(statement, column))});
    }
    return row;
}

}  // namespace

// SQLite does not nest BEGIN, so a second Transaction while one is open throws.
Database::Transaction::Transaction(Database& database) : _database(database) {
    database.RunScript("BEGIN");
}

Database::Transaction::~Transaction() {
    sqlite3* handle = _database._handle.get();
    // Autocommit is off only while a transaction is open, so nothing happens after a successful
    // commit. The result is ignored, as a destructor must not throw.
    if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    _database.RunScript("COMMIT");
}

Database::Database(const std::filesystem::path& file) : _handle(nullptr, sqlite3_close) {
    sqlite3* handle = nullptr;
    const int code = sqlite3_open(file.c_str(), &handle);
    // SQLite usually hands out a handle even when opening fails. It is taken over before the
    // check, which reads the message from it, and is closed when the check throws.
    _handle.reset(handle);
    Check(code);
}

void Database::RunScript(const char* statements) {
    Check(sqlite3_exec(_handle.get(), statements, nullptr, nullptr, nullptr));
}

std::vector<Database::Row> Database::Run(std::string_view statement, std::initializer_list<Argument> arguments) {
    sqlite3_stmt* prepared = nullptr;
    // Only the first statement in the text is run; RunScript takes several.
    Check(sqlite3_prepare_v2(_handle.get(), statement.data(), int(statement.size()), &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);

    int index = 0;
    for (const Argument& argument : arguments)
        Check(std::visit([&](auto value) { return Bind(prepared, ++index, value); }, argument));

    std::vector<Row> rows;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(prepared)) == SQLITE_ROW) rows.push_back(ReadRow(prepared));
    // SQLITE_DONE is the normal end, but Check would throw for it.
    if (code != SQLITE_DONE) Check(code);
    return rows;
}

void Database::Check(int code) const {
    // The message belongs to the latest call on the connection, so a check must directly follow
    // the call that it judges.
    if (code != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(_handle.get()), code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

}  // namespace mg::server
