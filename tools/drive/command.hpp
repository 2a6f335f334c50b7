#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mg::drive {

class Driver;

/// A command that could not be carried out. Its text is the "why" of the answer.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What is left of a command line, taken from the left. Whatever is missing or malformed throws a Failure.
class Words {
public:
    explicit Words(std::string_view line);

    bool Empty() const { return _rest.empty(); }
    bool NextIsNumber() const;

    /// The next word, or the next text in double quotes.
    std::string Word();
    double Number();
    int Integer();
    /// All the rest, without the double quotes around it, if any.
    std::string Text();
    /// Refuses anything that is left over.
    void End() const;

private:
    std::string_view _rest;
};

/// One verb of the driver. Defining one at namespace scope, in any file of this folder, adds it to the table:
///
///     const Command kWait("wait SECONDS", "let time pass", [](Driver& driver, Words& words) { ... });
class Command {
public:
    using Action = void (*)(Driver&, Words&);

    /// The usage's leading lower-case words name the command, so "server drop SERVICE" is a form of "server".
    Command(std::string_view usage, std::string_view help, Action action);

    /// Sorted by usage.
    static std::span<const Command* const> All();
    /// Runs the command whose name is the longest that the line begins with.
    static void Run(Driver& driver, std::string_view line);

    std::string_view Usage() const { return _usage; }
    std::string_view Help() const { return _help; }

private:
    std::string_view Name() const;

    std::string_view _usage;
    std::string_view _help;
    Action _action;
};

}  // namespace mg::drive
