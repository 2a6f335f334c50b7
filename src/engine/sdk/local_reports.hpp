// Where the desktop's analytics end: in this list and in the log. Nothing leaves the machine.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/analytics_sdk.hpp"

namespace mg::inline engine {

class LocalReports {
public:
    static LocalReports& Current();

    void Add(std::string_view receiver, std::string_view name, const std::optional<EventParameters>& parameters = {});
    void SetUser(std::string_view receiver, std::string_view id);

    // The latest reports to one receiver ("analytics", "ads", ...), oldest first: "level_up character=knight level=2".
    std::vector<std::string> To(std::string_view receiver) const;

private:
    struct Report {
        std::string receiver;
        std::string text;
    };

    std::deque<Report> _reports;
};

}  // namespace mg::inline engine
