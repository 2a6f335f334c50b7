/*
 * Joins the parts of a log line and writes it to the channel of its severity. Warnings and errors
 * are formatted only if their component passes the mask; those given no component count as
 * Warnings or Errors. LogForcibly and LogProto skip the mask.
 */
#include "core/logging/logger.hpp"

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::core::Logger {
namespace {

// One shared bit is enough. Payment is 8 | 16 = 24, which has no bit in common with 0xE006, so its
// lines are dropped.
bool IsEnabled(LogComponents component) {
    return (std::uint16_t(component) & std::uint16_t(EnabledComponents)) != 0;
}

}  // namespace

std::string FormatString(Parts text) {
    if (text.size() == 1) return std::string(*text.begin());
    std::string line;
    for (const auto part : text) line.append(part).append(" ");
    return line;
}

void LogForcibly(Parts text) {
    WriteLog(LogChannel::Info, FormatString(text));
}

void LogWarning(LogComponents component, Parts text) {
    if (IsEnabled(component)) WriteLog(LogChannel::Warning, FormatString(text));
}

void LogWarning(Parts text) {
    LogWarning(LogComponents::Warnings, text);
}

void LogError(LogComponents component, Parts text) {
    if (IsEnabled(component)) WriteLog(LogChannel::Error, FormatString(text));
}

void LogError(Parts text) {
    LogError(LogComponents::Errors, text);
}

void LogProto(protocol::MessageView message, std::string_view tag) {
    LogInfo("{}{}{}", tag, tag.empty() ? "" : " : ", ProtoToString(message));
}

}  // namespace mg::core::Logger
