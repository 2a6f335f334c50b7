// Keeps the log's lines, and tells the errors that were announced from those that were not.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/log.hpp"

namespace mg::drive {

class LogWatch {
public:
    // From now on, errors that contain the text are expected.
    void Announce(std::string text);
    // Throws a Failure if there were other errors since the last check.
    void CheckNoSurprise();
    // The errors that were not announced, since the last check, which they pass.
    std::vector<std::string> TakeSurprises();
    // Throws a Failure if an announced error never came.
    void CheckAnnouncedCame() const;

    // Whether any line so far, on any channel, contains the text.
    bool Contains(std::string_view text) const;
    // The whole lines so far that contain the text, in the order written.
    std::vector<std::string> LinesWith(std::string_view text) const;
    // Lets go of the lines so far, so that a long run measures the game's memory and not the log's.
    void Forget();

private:
    void Hear(LogChannel channel, std::string_view line);

    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::vector<std::string> _surprises;
    std::map<std::string, bool> _announcedCame;
    LogListener _listener{[this](LogChannel channel, std::string_view line) { Hear(channel, line); }};
};

}  // namespace mg::drive
