/*
 * Puts the owner's tag before a message and passes it to the engine's log on the channel that fits
 * its level.
 */
#include "core/logging/log_service.hpp"

namespace mg::core {

LogService::LogService(std::string logTag, LogLevel logLevel, bool enabled)
    : _logTag(std::move(logTag)), _logLevel(logLevel), _enabled(enabled) {}

std::string LogService::TagMessage(std::string_view message) const {
    return fmt::format("[{}] {}", _logTag, message);
}

// Does not check the level itself; the Log methods ask NeedLog first.
void LogService::Write(LogLevel level, std::string_view message) const {
    // Debug has no channel of its own and shares Info.
    const LogChannel channel = level == LogLevel::Error  ? LogChannel::Error
                               : level == LogLevel::Warn ? LogChannel::Warning
                                                         : LogChannel::Info;
    WriteLog(channel, TagMessage(message));
}

}  // namespace mg::core
