// A log of one's own: every line carries the owner's tag.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/device/log.hpp"

namespace mg::core {

// What a log line shows in place of a secret.
inline constexpr std::string_view kMasked = "***";

// The order matters: NeedLog compares the values, from Error as the lowest to Debug as the
// highest.
enum class LogLevel { Error, Warn, Info, Debug };

class LogService {
public:
    // Debug as the limit lets every level through.
    explicit LogService(std::string logTag, LogLevel logLevel = LogLevel::Debug, bool enabled = true);

    // Tag "Net" and message "ready" give "[Net] ready", whether or not the log is enabled.
    std::string TagMessage(std::string_view message) const;
    // With the limit at Warn, Error and Warn pass while Info and Debug do not. A disabled log
    // drops errors as well.
    bool NeedLog(LogLevel level) const { return _enabled && _logLevel >= level; }

    template <class... Args>
    void LogError(fmt::format_string<Args...> format, Args&&... args) const {
        // The level is checked before formatting, so a dropped line costs no text building, though
        // the caller has still evaluated the arguments.
        if (NeedLog(LogLevel::Error)) Write(LogLevel::Error, FormatLog(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void LogWarning(fmt::format_string<Args...> format, Args&&... args) const {
        if (NeedLog(LogLevel::Warn)) Write(LogLevel::Warn, FormatLog(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void LogInfo(fmt::format_string<Args...> format, Args&&... args) const {
        if (NeedLog(LogLevel::Info)) Write(LogLevel::Info, FormatLog(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void LogDebug(fmt::format_string<Args...> format, Args&&... args) const {
        if (NeedLog(LogLevel::Debug)) Write(LogLevel::Debug, FormatLog(format, std::forward<Args>(args)...));
    }

private:
    // Kept out of the templates, so the choice of channel is compiled once in the source file.
    void Write(LogLevel level, std::string_view message) const;

    std::string _logTag;
    LogLevel _logLevel;
    bool _enabled;
};

}  // namespace mg::core
