// The platform's ways of handing something to another program: the mail composer and the share sheet.
#pragma once

#include <string>
#include <string_view>

namespace mg::inline engine {

struct MailMessage {
    std::string to;
    std::string subject;
    std::string body;
    std::string attachmentPath;  // one file, or none when empty
};

class IShareSdk {
public:
    virtual ~IShareSdk() = default;
    // False if there is no composer, or it failed; nothing is retried.
    virtual bool ComposeMail(const MailMessage& message, std::string_view chooserTitle) = 0;
    virtual bool Share(std::string_view text, std::string_view subject) = 0;
};

}  // namespace mg::inline engine
