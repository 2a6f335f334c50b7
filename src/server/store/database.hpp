// A SQLite file. Values are always bound, never pasted into the statement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace mg::server {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& what, bool damaged) : std::runtime_error(what), isDamage(damaged) {}

    bool isDamage;  // the file's content is at fault, rather than the disk or the statement
};

class Database {
public:
    using Argument = std::variant<std::int64_t, std::string_view>;

    // A column of a row, read both ways.
    struct Cell {
        std::int64_t number;
        std::string text;
    };
    using Row = std::vector<Cell>;

    // Rolls back unless it was committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

        void Commit();

    private:
        Database& _database;
    };

    // Everything here throws DatabaseError.
    explicit Database(const std::filesystem::path& file);

    void RunScript(const char* statements);
    std::vector<Row> Run(std::string_view statement, std::initializer_list<Argument> arguments = {});

private:
    void Check(int code) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
};

}  // namespace mg::server
