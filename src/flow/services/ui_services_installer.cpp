// Gives the main scene's window manager its UI micro-services.
#include "engine/reflection/describe.hpp"
#include "flow/services/action_ui_micro_services.hpp"
#include "flow/services/ads_ui_micro_service.hpp"
#include "flow/services/all_services_initialized_executor.hpp"
#include "flow/services/damaged_files_notice.hpp"
#include "flow/services/game_arena_season_finished_ui_micro_service.hpp"
#include "flow/services/game_links.hpp"
#include "flow/services/initialization_result_handler.hpp"
#include "flow/services/launch_scheduler.hpp"
#include "flow/services/network_connection_ui_micro_service.hpp"
#include "flow/services/news_ui_micro_service.hpp"
#include "flow/services/payment_ui_micro_service.hpp"
#include "flow/services/prompt_request_ui_micro_service.hpp"
#include "flow/services/quests_completed_ui_micro_service.hpp"
#include "flow/services/repurchase_ui_micro_service.hpp"
#include "flow/services/table_come_up_ui_micro_service.hpp"
#include "flow/services/window_activity_binder.hpp"
#include "ui/windows/seams.hpp"

namespace mg::flow {
namespace {

template <class... Services>
void Install(ui::WindowsManager& windowsManager) {
    (windowsManager.RegisterUiService(std::make_shared<Services>(windowsManager)), ...);
}

class AppServiceMicroUiServicesInstaller : public Component, public ui::IUiServicesInstaller {
    // Those that hear the same event hear it in this order.
    void InstallServices(ui::WindowsManager& windowsManager) override {
        Install<PromptRequestUiMicroService, PaymentUiMicroService, AdsUiMicroService, RepurchaseUiMicroService,
                NetworkConnectionUiMicroService, NetworkServicesInitializationResultHandlerUiMicroService,
                // Then bonuses and offers.
                ActionReturnUserBonusUiMicroService, ActionReturnBeginnerUserUiMicroService,
                ActionBeginnerSetOfferUiMicroService, ActionDailyBonusUiMicroService,
                ActionAdventureProgressOfferUiMicroService, AllNetworkServicesInitializedEventExecutorMicroService,
                TableComeUpUiMicroService,
                // Then season results and quests; news come last of all.
                GameArenaSeasonFinishedUiMicroService, QuestsCompletedUiMicroService, NewsUiMicroService,
                PendingWindowsOnApplicationLaunchSchedulerUiMicroService, WindowActivityBinderUiMicroService,
                // Told of before anything else, when the window manager asks.
                DamagedFilesNoticeUiMicroService>(windowsManager);
        FollowGameLinksWith(windowsManager);
    }
};

}  // namespace

MG_COMPONENT(AppServiceMicroUiServicesInstaller, Component);

}  // namespace mg::flow
