/*
 * Reads .properties files just far enough to tell the entries and their keys apart, and writes
 * them out again as one text for each locale. ReadLine cleans each physical line, Continues tells
 * whether the next one belongs to it, and KeyOf finds where the key ends. Entries sit in a map, so
 * the output is sorted by key, whatever file a key came from.
 */
#include "bake/texts.hpp"

#include <sstream>

#include <fmt/format.h>

namespace mg::bake {
namespace {

constexpr const char* kLocales[] = {"en", "ru", "de", "fr", "it", "pt", "es"};
constexpr std::string_view kBlanks = " \t\f";

struct Entry {
    std::string line;  // Key and text as written, escapes included: the game reads those.
    std::string origin;
};
using Entries = std::map<std::string, Entry>;

bool ReadLine(std::istream& stream, std::string& line) {
    if (!std::getline(stream, line)) return false;
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    // In a line of nothing but blanks the search finds no position, and the whole line is erased.
    line.erase(0, line.find_first_not_of(kBlanks));
    return true;
}

bool Continues(std::string_view line) {
    // An even number of backslashes at the end is escaped pairs; an odd one leaves a last
    // backslash that continues the line. Two end the entry, three carry it on.
    return (line.size() - (line.find_last_not_of('\\') + 1)) % 2 == 1;
}

std::string KeyOf(std::string_view line) {
    size_t end = 0;
    while (end < line.size() && line[end] != '=' && line[end] != ':' && kBlanks.find(line[end]) == kBlanks.npos) {
        // An escaped character cannot end the key: a\=b=c has the key a\=b. A backslash at the
        // very end takes the position past the line, which substr cuts back.
        end += line[end] == '\\' ? 2 : 1;
    }
    return std::string(line.substr(0, end));
}

void ReadEntries(const fs::path& file, Entries& entries, std::vector<std::string>& errors) {
    std::istringstream stream(ReadFile(file));
    int number = 0;
    for (std::string line; ReadLine(stream, line);) {
        const std::string origin = fmt::format("{}:{}", file.string(), ++number);
        if (line.empty() || line[0] == '#' || line[0] == '!' || line[0] == '[') continue;
        // Each joined line is counted, so later origins stay right. At the end of the file only
        // the backslash is dropped, and the loop ends.
        for (std::string next; Continues(line); ++number) {
            line.pop_back();
            if (ReadLine(stream, next)) line += next;
        }
        // The first definition stays, so each later one is reported against it.
        const auto [first, isNew] = entries.try_emplace(KeyOf(line), Entry{line, origin});
        if (isNew) continue;
        errors.push_back(
            fmt::format("{}: \"{}\" is already defined at {}", origin, first->first, first->second.origin));
    }
}

Entries ReadLocale(const fs::path& folder) {
    Entries entries;
    std::vector<std::string> errors;
    for (const fs::path& file : FilesBelow(folder)) {
        if (file.extension() == ".properties") ReadEntries(file, entries, errors);
    }
    // Thrown after all the locale's files are read, so one run shows every duplicate in them.
    if (!errors.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(errors, "\n")));
    return entries;
}

}  // namespace

void BakeTexts(const fs::path& source, const fs::path& output) {
    const Entries english = ReadLocale(source / "en");
    for (const char* locale : kLocales) {
        Entries entries = ReadLocale(source / locale);
        // insert skips keys that are present, so translations win and English fills the gaps. A
        // locale without a folder comes out wholly English.
        entries.insert(english.begin(), english.end());
        std::string text;
        for (const auto& [key, entry] : entries) text += entry.line + '\n';
        WriteFile(output / fmt::format("Localization/localizedText_{}", locale), text);
    }
}

}  // namespace mg::bake
