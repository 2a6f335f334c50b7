// The log: whole lines on standard error, from any thread.
#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace mg::inline engine {

enum class LogChannel { Info, Warning, Error, Exception };

void WriteLog(LogChannel channel, std::string_view line);
// Tests silence the stream; listeners hear everything regardless.
void SetLogEcho(bool toStandardError);

// A log line writes a truth value as the game's other texts do, True or False; anything else as it formats.
template <class T>
decltype(auto) LogArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string_view(value ? "True" : "False");
    } else {
        return (value);
    }
}

// The text of a log line. The format was checked against the arguments where it was written.
template <class... Args>
std::string FormatLog(fmt::format_string<Args...> format, Args&&... args) {
    return fmt::format(fmt::runtime(fmt::string_view(format)), LogArgument(args)...);
}

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogChannel::Info, FormatLog(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogChannel::Warning, FormatLog(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogChannel::Error, FormatLog(format, std::forward<Args>(args)...));
}

void LogException(std::exception_ptr error = std::current_exception());

// Runs the action, and logs what it throws instead of passing it on. Returns whether it ran to its end.
template <class Action>
bool Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (...) {
        LogException();
        return false;
    }
}

// Hears every line for as long as it lives, on the thread that wrote it and under the log's lock.
class LogListener {
public:
    using Callback = std::function<void(LogChannel, std::string_view)>;

    explicit LogListener(Callback callback);
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;
    ~LogListener();

private:
    Callback _callback;
};

}  // namespace mg::inline engine
