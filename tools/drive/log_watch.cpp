/*
 * Sorts the log's lines as they are heard. Each line is kept for searching, and an error or
 * exception also either marks the announced texts it contains as come or joins the surprises. An
 * announcement does not reach back, so it must be made before its error is logged. One mutex
 * guards all three stores.
 */
#include "drive/log_watch.hpp"

#include <fmt/ranges.h>

#include <algorithm>
#include <iterator>

#include "drive/command.hpp"

namespace mg::drive {

void LogWatch::Announce(std::string text) {
    const std::lock_guard lock(_mutex);
    // Announcing the same text again sets it back to not come, so the error must then appear once
    // more.
    _announcedCame[std::move(text)] = false;
}

void LogWatch::CheckNoSurprise() {
    const std::lock_guard lock(_mutex);
    // The list is emptied before the throw, so each surprise is reported once and the next check
    // starts afresh.
    if (const auto errors = std::exchange(_surprises, {}); !errors.empty()) {
        throw Failure(fmt::format("the log has an error that was not announced: {}", fmt::join(errors, "; ")));
    }
}

std::vector<std::string> LogWatch::TakeSurprises() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_surprises, {});
}

void LogWatch::CheckAnnouncedCame() const {
    const std::lock_guard lock(_mutex);
    for (const auto& [text, came] : _announcedCame) {
        if (!came) throw Failure(fmt::format("the announced error \"{}\" never came", text));
    }
}

bool LogWatch::Contains(std::string_view text) const {
    const std::lock_guard lock(_mutex);
    return std::ranges::any_of(_lines, [text](const std::string& line) { return line.find(text) != line.npos; });
}

std::vector<std::string> LogWatch::LinesWith(std::string_view text) const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> found;
    std::ranges::copy_if(_lines, std::back_inserter(found),
                         [text](const std::string& line) { return line.find(text) != line.npos; });
    return found;
}

void LogWatch::Forget() {
    const std::lock_guard lock(_mutex);
    // Surprises and announcements stay, so the checks still hold afterwards.
    _lines = {};
}

void LogWatch::Hear(LogChannel channel, std::string_view line) {
    const std::lock_guard lock(_mutex);
    _lines.emplace_back(line);
    if (channel != LogChannel::Error && channel != LogChannel::Exception) return;

    bool announced = false;
    // There is no early exit, as one line may contain several announced texts: "disk full" marks
    // both "disk" and "full".
    for (auto& [text, came] : _announcedCame) {
        if (line.find(text) != line.npos) announced = came = true;
    }
    if (!announced) _surprises.emplace_back(line);
}

}  // namespace mg::drive
