/*
 * Joins the data directory's records of set-aside and unwritable files into one dialog message,
 * with a single paragraph for the set-aside files and one more for each unwritable file. Control
 * goes on through the callback: at once when there is nothing to tell, otherwise from the dialog's
 * buttons, after both records have been cleared.
 */
#include "flow/services/damaged_files_notice.hpp"

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/l10n.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/preferences.hpp"
#include "engine/sdk/sandbox_store.hpp"
#include "engine/text/rich_text.hpp"
#include "ui/windows/dialogs/dialog_window.hpp"

namespace mg::flow {
namespace {

// What the player loses while a file cannot be written.
struct Loss {
    std::string_view file;
    const char* key;
};

// A file without an entry here still gets a paragraph, with the general text.
constexpr std::array kLosses{
    Loss{Preferences::kFileName, "damaged_files_unwritable_settings"},
    Loss{SandboxStore::kPendingFile, "damaged_files_unwritable_purchases"},
};

std::string Unwritable(const std::filesystem::path& file) {
    const std::string name = file.generic_string();
    const auto loss = std::ranges::find(kLosses, name, &Loss::file);
    return app::L10n(loss == kLosses.end() ? "damaged_files_unwritable_other" : loss->key, name);
}

}  // namespace

void DamagedFilesNoticeUiMicroService::TellThen(std::function<void()> next) {
    auto& directory = DataDirectory::Current();
    std::vector<std::string> setAside, keptAs;
    for (const auto& file : directory.SetAsideFiles()) {
        // A file set aside twice is named once, at its first place: a, b, a gives a, b. Skipping
        // it before both pushes keeps the two lists in step, index by index.
        if (std::ranges::find(setAside, file.generic_string()) != setAside.end()) continue;
        setAside.push_back(file.generic_string());
        keptAs.push_back(directory.KeptAs(file).generic_string());
    }
    std::vector<std::string> paragraphs;
    if (!setAside.empty()) {
        paragraphs.push_back(app::L10n("damaged_files_dialog_msg", fmt::format("{}", fmt::join(setAside, ", ")),
                                       EscapeRichText(directory.Path().string()),
                                       fmt::format("{}", fmt::join(keptAs, ", "))));
    }
    for (const auto& file : directory.UnwritableFiles()) paragraphs.push_back(Unwritable(file));
    if (paragraphs.empty()) return next();

    // Until the player has read it, a new main scene says it again.
    const auto told = [next] {
        DataDirectory::Current().ForgetSetAsideFiles();
        DataDirectory::Current().ForgetUnwritableFiles();
        next();
    };
    _windowsManager.OpenWindow(
        ui::WindowType::Dialog,
        ui::DialogParameters{
            .title = app::L10n(setAside.empty() ? "damaged_files_unwritable_title" : "damaged_files_dialog_title"),
            .message = fmt::format("{}", fmt::join(paragraphs, "\n\n")),
            .okButtonText = app::L10n("damaged_files_dialog_btn_ok"),
            .okAction = told,
            .cancelAction = told});
}

}  // namespace mg::flow
