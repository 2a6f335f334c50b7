#include "flow/services/damaged_files_notice.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "app/localization/l10n.hpp"
#include "engine/device/data_directory.hpp"
#include "ui/windows/dialogs/dialog_window.hpp"

namespace mg::flow {

void DamagedFilesNoticeUiMicroService::SubscribeToEvents() {
    const auto& files = DataDirectory::Current().SetAsideFiles();
    if (files.empty()) return;
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.generic_string());
    // Until the player has seen it, a new main scene says it again.
    const auto told = [] { DataDirectory::Current().ForgetSetAsideFiles(); };
    _windowsManager.OpenWindowOnStart(
        ui::WindowType::Dialog,
        ui::DialogParameters{.title = app::L10n("damaged_files_dialog_title"),
                             .message = app::L10n("damaged_files_dialog_msg", fmt::format("{}", fmt::join(names, ", "))),
                             .okButtonText = app::L10n("damaged_files_dialog_btn_ok"),
                             .okAction = told,
                             .cancelAction = told});
}

}  // namespace mg::flow
