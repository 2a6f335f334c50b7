/*
 * Turns each report into one line of text, logs it and keeps it in a bounded list that To filters
 * by receiver. The list is a local of the world, so it starts empty with each new world.
 */
#include "engine/sdk/local_reports.hpp"

#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

constexpr std::size_t kKeptReports = 2000;

}  // namespace

LocalReports& LocalReports::Current() {
    return World::Current().Local<LocalReports>();
}

void LocalReports::Add(std::string_view receiver, std::string_view name,
                       const std::optional<EventParameters>& parameters) {
    std::string text(name);
    // The map is sorted by key, so the text doesn't depend on the order in which parameters were
    // added.
    for (const auto& [key, value] : parameters.value_or(EventParameters{})) {
        std::visit([&](const auto& held) { text += fmt::format(" {}={}", key, held); }, value);
    }
    LogInfo("[LOCAL_REPORT] {}: {}", receiver, text);
    // Makes room before the push, so the 2001st report drops the first.
    if (_reports.size() == kKeptReports) _reports.pop_front();
    _reports.push_back({std::string(receiver), std::move(text)});
}

void LocalReports::SetUser(std::string_view receiver, std::string_view id) {
    Add(receiver, "user", EventParameters{{"id", std::string(id)}});
}

std::vector<std::string> LocalReports::To(std::string_view receiver) const {
    std::vector<std::string> texts;
    for (const Report& report : _reports) {
        if (report.receiver == receiver) texts.push_back(report.text);
    }
    return texts;
}

}  // namespace mg::inline engine
