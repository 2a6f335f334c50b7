// Decides what the player sees once everything has loaded: the trailer, the lobby, or the battle that was left running.
#pragma once

#include <cstdint>

#include "flow/services/simple_ui_micro_service.hpp"
#include "protocol/table/table_fwd.hpp"

namespace mg::flow {

class NetworkServicesInitializationResultHandlerUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

private:
    void SubscribeToEvents() override;
    void OnServicesDataInitializationSuccess();
    void HandleShowTrailerValueChanged(bool showTrailer);

    void EnterTheGame();
    void HandlePlayerTables(const protocol::table::PlayerTablesResponse& response);
    void ComeUpOn(std::int64_t tableId);
    void RestartInterruptedTutorial();
    void ReportNoAnswer();

    bool _needStartTrailerOnBeforeEnteringTheGameLobby = false;
    Subscription _watchingShowTrailer;
};

}  // namespace mg::flow
