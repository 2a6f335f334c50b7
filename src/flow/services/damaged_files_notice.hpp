// Tells the player, before anything else, of the saved files that could not be read and were set aside, and of those
// that cannot be written, with what is lost.
#pragma once

#include "flow/services/simple_ui_micro_service.hpp"
#include "ui/windows/seams.hpp"

namespace mg::flow {

class DamagedFilesNoticeUiMicroService : public SimpleUiMicroService, public ui::IStartNotice {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void TellThen(std::function<void()> next) override;

private:
    void SubscribeToEvents() override {}
};

}  // namespace mg::flow
