// Keeps the latest lines of the log, and on the player's request saves them with the client's identity to
// "savelog.txt" and hands that file to the mail composer, addressed to the support team.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/log.hpp"
#include "engine/scene/component.hpp"

namespace mg::account {

class LogSaverAndSender : public Component {
public:
    enum class LogType { Error, Assert, Warning, Log, Exception };

    struct Logs {
        std::string dateTime;
        std::string condition;
        LogType type{};
        std::string logMessage;
        std::string stackTrace;
    };

    struct LogInfo {
        std::int64_t userId = 0;
        std::string clientInfo;
        std::string buildVersion;
        std::string buildNumber;
        std::string buildTimestamp;
        std::vector<Logs> logInfoList;  // oldest first
    };

    // The handler of the log's lines: stamps the line with the local time and keeps the latest ones.
    void LogCallback(const std::string& condition, const std::string& stackTrace, LogType type);
    // Explains the step in a dialog, whose button goes on to shareLogInternal.
    void shareLog();
    void shareLogInternal();

    const LogInfo& Captured();

    std::string Email = "feedback_mail_address";
    std::string Subject = "feedback_mail_subject";
    std::string Title = "feedback_mail_chooser_title";
    std::string Text = "feedback_mail_body";
    int MaxLogMessagesCount = 1000;

private:
    struct Pending;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { TakePending(); }
    // Lines may come from any thread; they join the list on the frame loop.
    void TakePending();

    LogInfo logs;
    std::shared_ptr<Pending> _pending;
    std::unique_ptr<LogListener> _listener;
};

// The line with the values of secret-looking fields (passwords, tokens, keys, signatures, codes) replaced.
std::string MaskSecrets(std::string_view line);

}  // namespace mg::account
