/*
 * Matches a command line against a table of commands and runs the action of the one that fits.
 * Constructing a Command puts its own pointer in the table; Run picks an entry, cuts its name off
 * the line and hands the remainder to the action as a Words, which is used up from the left. Words
 * keeps a view, not a copy, so the line must outlive it.
 */
#include "drive/command.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>

namespace mg::drive {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    // For an all-blank text the search gives npos, which min turns into the full size. The next
    // line then adds 1 to npos, wraps to 0 and returns an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string_view FirstWord(std::string_view text) {
    return text.substr(0, text.find_first_of(" \t"));
}

template <class T>
std::optional<T> ParseNumber(std::string_view word) {
    T value{};
    const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
    // The whole word must be used up, so "3x" is refused. The finite test is needed because
    // from_chars accepts "inf" and "nan".
    if (error != std::errc{} || end != word.end() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<const Command*>& Table() {
    // Created on first use, so commands at namespace scope can register in whatever order their
    // files are initialised.
    static std::vector<const Command*> table;
    return table;
}

}  // namespace

Words::Words(std::string_view line) : _rest(Trimmed(line)) {}

bool Words::NextIsNumber() const {
    return ParseNumber<double>(FirstWord(_rest)).has_value();
}

std::string Words::Word() {
    if (Empty()) throw Failure("an argument is missing; try help");
    std::string_view word = FirstWord(_rest);
    std::size_t length = word.size();
    if (_rest.front() == '"') {
        const std::size_t close = _rest.find('"', 1);
        if (close == std::string_view::npos) throw Failure("a closing quote is missing");
        word = _rest.substr(1, close - 1);
        length = close + 1;
    }
    _rest = Trimmed(_rest.substr(length));
    return std::string(word);
}

double Words::Number() {
    const std::string word = Word();
    if (const auto number = ParseNumber<double>(word)) return *number;
    throw Failure(fmt::format("\"{}\" is not a number", word));
}

int Words::Integer() {
    const std::string word = Word();
    if (const auto number = ParseNumber<int>(word)) return *number;
    throw Failure(fmt::format("\"{}\" is not a whole number", word));
}

std::string Words::Text() {
    if (Empty()) throw Failure("a text is missing; try help");
    // Emptying _rest here lets the End that follows the action succeed.
    const std::string_view text = std::exchange(_rest, {});
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return std::string(quoted ? text.substr(1, text.size() - 2) : text);
}

void Words::End() const {
    if (!Empty()) throw Failure(fmt::format("\"{}\" is one argument too many; try help", _rest));
}

Command::Command(std::string_view usage, std::string_view help, Action action)
    : _usage(usage), _help(help), _action(action) {
    Table().insert(std::ranges::upper_bound(Table(), usage, {}, &Command::_usage), this);
}

std::span<const Command* const> Command::All() {
    return Table();
}

std::string_view Command::Name() const {
    // In "server drop SERVICE" the search stops at the capital S, and trimming leaves "server
    // drop".
    return Trimmed(_usage.substr(0, _usage.find_first_not_of("abcdefghijklmnopqrstuvwxyz- ")));
}

void Command::Run(Driver& driver, std::string_view line) {
    line = Trimmed(line);
    const Command* best = nullptr;
    for (const Command* command : All()) {
        const std::string_view name = command->Name();
        // A blank or the end must follow the name, so "wait" does not match "waiting".
        const bool matches = line.starts_with(name) && FirstWord(line.substr(name.size())).empty();
        if (matches && (!best || name.size() > best->Name().size())) best = command;
    }
    if (!best) throw Failure(fmt::format("unknown command \"{}\"; try help", line));

    Words words(line.substr(best->Name().size()));
    best->_action(driver, words);
    // Checked last, because only the action knows how many words it takes.
    words.End();
}

}  // namespace mg::drive
