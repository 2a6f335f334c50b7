#include "account/login/application_update_service.hpp"

#include "app/client_info.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "engine/device/log.hpp"

namespace mg::account {

using namespace protocol::update;

void ApplicationUpdateService::CheckApplicationUpdate(net::Callback<ApplicationUpdateResponse> callback,
                                                      net::ErrorCallback onError) {
    const auto onAnswer = [=, this](const ApplicationUpdateResponse& response) {
        LogInfo("Update status {}", response.updateStatus);
        switch (response.updateStatus) {
            using enum ApplicationUpdateStatus;
        case APPLICATION_UPDATE_NONE: break;
        case APPLICATION_UPDATE_REGULAR:
        case APPLICATION_UPDATE_CRITICAL: UpdateAvailable.Raise(response); break;
        case WRONG_APPLICATION_OR_VERSION: LogError("Wrong application name or version"); break;
        default:
            LogError("The update status {} is out of range", response.updateStatus);
            return onError(net::RequestErrorType::EXCEPTION);
        }
        callback(response);
    };
    Request(ApplicationUpdateRequest{.appName = std::string(app::Utils::AppName),
                                     .appVersion = std::string(app::Utils::AppVersion),
                                     .platform = std::string(app::Utils::Platform),
                                     .userLocale = app::Settings().Locale.GetValue().Name},
            onAnswer, onError);
}

}  // namespace mg::account
