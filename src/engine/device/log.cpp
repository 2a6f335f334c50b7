/*
 * Sends each line to standard error and to the registered listeners under one lock, so lines from
 * different threads never mix. WriteLog does both, LogException turns an exception into such a
 * line, and a LogListener is registered from its constructor until its destructor.
 */
#include "engine/device/log.hpp"

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

namespace mg::inline engine {
namespace {

struct Sinks {
    std::recursive_mutex mutex;  // a listener may log
    std::vector<const LogListener::Callback*> listeners;
    bool echo = true;
};

// Built at the first call, so a static object that logs while it is being constructed finds it
// ready.
Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

}  // namespace

void WriteLog(LogChannel channel, std::string_view line) {
    constexpr std::array kPrefixes = {"", "warning: ", "error: ", "exception: "};
    Sinks& sinks = TheSinks();
    const std::lock_guard lock(sinks.mutex);
    if (sinks.echo) std::fputs(fmt::format("{}{}\n", kPrefixes[std::size_t(channel)], line).c_str(), stderr);
    // By index, as a listener may add another during its call, and the vector may then move its
    // elements.
    for (std::size_t i = 0; i < sinks.listeners.size(); ++i) (*sinks.listeners[i])(channel, line);
}

void SetLogEcho(bool toStandardError) {
    const std::lock_guard lock(TheSinks().mutex);
    TheSinks().echo = toStandardError;
}

void LogException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        WriteLog(LogChannel::Exception, exception.what());
    } catch (...) {
        WriteLog(LogChannel::Exception, "an error of unknown type");
    }
}

LogListener::LogListener(Callback callback) : _callback(std::move(callback)) {
    const std::lock_guard lock(TheSinks().mutex);
    // The address serves as the listener's identity, since two std::function objects cannot be
    // compared.
    TheSinks().listeners.push_back(&_callback);
}

LogListener::~LogListener() {
    const std::lock_guard lock(TheSinks().mutex);
    std::erase(TheSinks().listeners, &_callback);
}

}  // namespace mg::inline engine
