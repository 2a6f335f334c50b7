// Logging by component: only the enabled components' warnings and errors are written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "protocol/codec/reflection.hpp"

namespace mg::core::Logger {

enum class LogComponents : std::uint16_t {
    None = 0,
    Network = 1,
    Service = 2,
    Proto = 4,
    Window = 8,
    GameLogic = 16,
    Payment = Window | GameLogic,
    Chat = 32,
    Messages = 0x1000,
    Warnings = 0x2000,
    Errors = 0x4000,
    Exceptions = 0x8000,
    All = 0xFFFF,
};

// Service, Proto, Warnings, Errors and Exceptions.
constexpr LogComponents EnabledComponents{0xE006};

using Parts = std::initializer_list<std::string_view>;

// A single part as it is; otherwise each part with a blank after it.
std::string FormatString(Parts text);

// Plain lines are switched off for every component.
inline void Log(LogComponents, Parts) {}
inline void Log(Parts) {}

void LogForcibly(Parts text);
void LogWarning(LogComponents component, Parts text);
void LogWarning(Parts text);
void LogError(LogComponents component, Parts text);
void LogError(Parts text);
void LogProto(protocol::MessageView message, std::string_view tag = "");

}  // namespace mg::core::Logger
