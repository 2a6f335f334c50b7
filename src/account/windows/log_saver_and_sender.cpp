/*
 * Collects log lines while the component is enabled, masks secrets in them and, on the player's
 * request, saves them and opens a mail with the file attached. The listener only appends to a
 * buffer under a mutex; TakePending later moves the lines into the list that is kept, where they
 * are masked, formatted and trimmed. Reading or sharing the log drains the buffer first, so that
 * the newest lines are included.
 */
#include "account/windows/log_saver_and_sender.hpp"

#include <cctype>
#include <nlohmann/json.hpp>

#include "account/profile/user_profile.hpp"
#include "app/build_constants.hpp"
#include "app/client_info.hpp"
#include "app/data_saver.hpp"
#include "app/localization/l10n.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/sdk/sdks.hpp"
#include "protocol/net/auth.hpp"
#include "ui/windows/dialogs/dialog_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {

MG_COMPONENT(LogSaverAndSender, Component, Email, Subject, Title, Text, MaxLogMessagesCount, shareLog);

namespace {

// The mail's attachment path spells this name out again as savelog.txt, so the two have to agree.
constexpr std::string_view kFileName = "savelog";
// Indexed by the numeric value of LogType, so the order must follow the enum. A value past the
// last name makes at() throw.
constexpr std::array<std::string_view, 5> kTypeNames{"Error", "Assert", "Warning", "Log", "Exception"};

// No channel maps to Assert. The return after the switch covers a value outside the listed ones.
LogSaverAndSender::LogType TypeOf(LogChannel channel) {
    switch (channel) {
    case LogChannel::Info: return LogSaverAndSender::LogType::Log;
    case LogChannel::Warning: return LogSaverAndSender::LogType::Warning;
    case LogChannel::Error: return LogSaverAndSender::LogType::Error;
    case LogChannel::Exception: return LogSaverAndSender::LogType::Exception;
    }
    return LogSaverAndSender::LogType::Log;
}

// "2025-04-28T19:42:54+03:00"
std::string LocalTimeText() {
    const Clock& clock = Clock::Current();
    using namespace std::chrono;
    const auto local = floor<seconds>(clock.LocalNow());
    // Rounds down to midnight, so that local - day leaves the time of day: 19:42:54 in the example
    // above.
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss time(local - day);
    // Whole minutes, with the sign printed apart from the digits. For -210 that gives '-', then
    // 210 / 60 = 3 and 210 % 60 = 30, so "-03:30".
    const auto offset = duration_cast<minutes>(clock.UtcOffset()).count();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), time.hours().count(), time.minutes().count(), time.seconds().count(),
                       offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
}

std::string Localized(const std::string& keyOrText) {
    return app::L10nSafely(keyOrText);
}

// Field names that hold what must never leave the game: the name, without case, underscores or dashes, ends in one of
// these.
constexpr std::array<std::string_view, 10> kSecretNames{"password",  "passwd",     "token",    "secret",
                                                        "signature", "sessionkey", "authcode", "authorizationcode",
                                                        "apikey",    "privatekey"};

// "Session-Key" becomes "sessionkey" and "access_token" becomes "accesstoken", and both match;
// "tokenCount" does not, because only the end of the name is compared.
bool IsSecretName(std::string_view name) {
    std::string plain;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) plain += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return std::ranges::any_of(kSecretNames, [&](std::string_view secret) { return plain.ends_with(secret); });
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

}  // namespace

// Copies the line and replaces the values that follow secret names. In token=abc&id=7 the name and
// '=' are kept, abc is replaced by the mask, and scanning goes on at '&', so id=7 stays. Quoted
// names work too, since the opening quote is copied as an ordinary character before the name is
// read.
std::string MaskSecrets(std::string_view line) {
    std::string out;
    std::size_t at = 0;
    while (at < line.size()) {
        if (!IsNameCharacter(line[at])) {
            out += line[at++];
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && IsNameCharacter(line[end])) ++end;
        const std::string_view name = line.substr(at, end - at);
        out += name;
        at = end;
        // Scanning resumes right after an ordinary name, so its value is searched for secret names
        // as well.
        if (!IsSecretName(name)) continue;
        // name, then an optional closing quote, then ':' or '=', then the value, quoted or up to a separator.
        std::size_t cursor = at;
        if (cursor < line.size() && (line[cursor] == '"' || line[cursor] == '\'')) ++cursor;
        while (cursor < line.size() && line[cursor] == ' ') ++cursor;
        // A secret word without ':' or '=', as in "token expired", is plain text. The position has
        // not moved past the name, so the characters looked at here are still copied by the main
        // loop.
        if (cursor >= line.size() || (line[cursor] != ':' && line[cursor] != '=')) continue;
        ++cursor;
        while (cursor < line.size() && line[cursor] == ' ') ++cursor;
        out += line.substr(at, cursor - at);
        std::size_t valueEnd = cursor;
        if (cursor < line.size() && (line[cursor] == '"' || line[cursor] == '\'')) {
            const char quote = line[cursor];
            valueEnd = line.find(quote, cursor + 1);
            // Without a closing quote everything to the end of the line counts as the value.
            valueEnd = valueEnd == line.npos ? line.size() : valueEnd + 1;
            out += quote;
            out += core::kMasked;
            // A closing quote is written only if the value had one. The test against cursor + 1
            // keeps a lone opening quote at the end of the line from being taken for its own
            // closing one.
            if (valueEnd <= line.size() && valueEnd > cursor + 1 && line[valueEnd - 1] == quote) out += quote;
        } else {
            while (valueEnd < line.size() && !std::isspace(static_cast<unsigned char>(line[valueEnd])) &&
                   line[valueEnd] != ',' && line[valueEnd] != ';' && line[valueEnd] != '}' && line[valueEnd] != '&') {
                ++valueEnd;
            }
            // An empty value, as in "token=,", gets no mask.
            if (valueEnd > cursor) out += core::kMasked;
        }
        at = valueEnd;
    }
    return out;
}

// Shared by the component and its listener. The mutex lets lines be added from one thread while
// another drains them.
struct LogSaverAndSender::Pending {
    std::mutex mutex;
    std::vector<std::pair<LogChannel, std::string>> lines;
};

void LogSaverAndSender::OnEnable() {
    _pending = std::make_shared<Pending>();
    // Captures the shared buffer instead of the component, so the buffer lives as long as the
    // listener's function does.
    _listener = std::make_unique<LogListener>([pending = _pending](LogChannel channel, std::string_view line) {
        const std::lock_guard lock(pending->mutex);
        pending->lines.emplace_back(channel, std::string(line));
    });
}

void LogSaverAndSender::OnDisable() {
    // Comes first, because it needs the buffer that is released below.
    TakePending();
    _listener.reset();
    _pending.reset();
}

void LogSaverAndSender::TakePending() {
    if (!_pending) return;
    std::vector<std::pair<LogChannel, std::string>> lines;
    {
        const std::lock_guard lock(_pending->mutex);
        // Only the swap happens under the lock. A line logged during the processing below would
        // enter the listener on this thread, and locking the same mutex again there would
        // deadlock.
        lines.swap(_pending->lines);
    }
    for (const auto& [channel, line] : lines) LogCallback(line, "", TypeOf(channel));
}

// Both texts are masked before they are stored, and logMessage is built from the masked one. The
// time is read here, when the line is moved into the list.
void LogSaverAndSender::LogCallback(const std::string& condition, const std::string& stackTrace, LogType type) {
    Logs line{.dateTime = LocalTimeText(),
              .condition = MaskSecrets(condition),
              .type = type,
              .stackTrace = MaskSecrets(stackTrace)};
    line.logMessage = fmt::format("[{}][{}] {}", kTypeNames.at(std::size_t(type)), line.dateTime, line.condition);
    logs.logInfoList.push_back(std::move(line));
    // With a limit of 100 and 101 lines the excess is 1, and the oldest line goes. A negative
    // limit counts as 0 and keeps none.
    const auto excess = std::ssize(logs.logInfoList) - std::max(MaxLogMessagesCount, 0);
    if (excess > 0) logs.logInfoList.erase(logs.logInfoList.begin(), logs.logInfoList.begin() + excess);
}

// Returns the live list, not a copy, so lines captured later change what the caller sees.
const LogSaverAndSender::LogInfo& LogSaverAndSender::Captured() {
    TakePending();
    return logs;
}

void LogSaverAndSender::shareLog() {
    auto* windows = app::AllServices::Find<ui::WindowsManager>();
    if (!windows) return LogWarning("There is no window manager to explain the feedback in");
    // Nothing is saved or sent yet; that happens in the dialog's OK action.
    windows->OpenWindow(ui::WindowType::Dialog,
                        ui::DialogParameters{.title = app::L10n("feedback_info_dialog_title"),
                                             .message = app::L10n("feedback_info_dialog_msg"),
                                             .okButtonText = app::L10n("feedback_info_dialog_btn_ok"),
                                             .okAction = Bound(this, &LogSaverAndSender::shareLogInternal),
                                             .showCloseButton = true});
}

void LogSaverAndSender::shareLogInternal() {
    // More lines may have been logged while the dialog was open.
    TakePending();
    const protocol::auth::ClientInfo client = app::Utils::GetClientInfo(app::Settings().Uid);
    logs.clientInfo = core::ProtoToString(client);
    logs.userId = UserProfile::Instance().UserId;
    logs.buildVersion = app::BuildConstants::BUILD_VERSION;
    logs.buildNumber = app::BuildConstants::BUILD_NUMBER;
    logs.buildTimestamp = app::BuildConstants::BUILD_TIMESTAMP;

    nlohmann::ordered_json record{{"userId", logs.userId},
                                  {"clientInfo", logs.clientInfo},
                                  {"buildVersion", logs.buildVersion},
                                  {"buildNumber", logs.buildNumber},
                                  {"buildTimestamp", logs.buildTimestamp},
                                  {"logInfoList", nlohmann::ordered_json::array()}};
    for (const Logs& line : logs.logInfoList) {
        // The time and type are written only as part of logMessage, not as fields of their own.
        record["logInfoList"].push_back({{"logMessage", line.logMessage}, {"stackTrace", line.stackTrace}});
    }
    // Saved even when the list is empty; only the mail is skipped then. It also has to come before
    // the mail, which attaches the file by its path.
    app::DataSaver::saveData(record, kFileName);
    if (logs.logInfoList.empty()) return;

    MailMessage mail{
        .to = Localized(Email),
        .subject = Localized(Subject),
        .body = app::L10nSafely(Text, logs.userId, client.deviceId, client.deviceinfo, client.screenResolution,
                                logs.buildVersion, logs.buildNumber, logs.buildTimestamp),
        .attachmentPath = (DataDirectory::Current().Path() / "data" / "savelog.txt").string()};
    const auto& share = Sdks::Current().share;
    if (!share) return LogWarning("There is no mail composer");
    if (!Guarded([&] { share->ComposeMail(mail, Localized(Title)); })) LogWarning("The mail composer failed");
}

}  // namespace mg::account
