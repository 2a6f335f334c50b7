/*
 * Shows a mail, a shared text or a store link in a panel made from one template. Mail and share go
 * through Show, which remembers its panel and replaces it the next time. The store page is static
 * and has no such handle, so its panel stands apart from the other two.
 */
#include "engine/sdk/sandbox_share.hpp"

#include "engine/assets/template.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::inline engine {
namespace {

constexpr const char* kPanelTemplate = "sdk/SandboxShare";

class SandboxSharePanel : public Component {
public:
    void Fill(std::string_view titleKey, std::string_view captionKey, std::string_view hintKey,
              std::string_view heading, std::string_view details) {
        _title->SetKey(titleKey);
        _caption->SetKey(captionKey);
        _hint->SetKey(hintKey);
        // Heading and details come from the caller, such as an address or a path, and are shown as
        // they are, not looked up as text keys.
        _heading->SetLiteral(heading);
        _details->SetLiteral(details);
    }
    void Close() { Object().Destroy(); }

private:
    Handle<Text> _title;
    Handle<Text> _caption;
    Handle<Text> _heading;
    Handle<Text> _details;
    Handle<Text> _hint;
};

}  // namespace

MG_COMPONENT(SandboxSharePanel, Component, _title, _caption, _heading, _details, _hint, Close);

bool SandboxShare::ComposeMail(const MailMessage& message, std::string_view chooserTitle) {
    // Each mail replaces the one before. The body can be read only from here, as neither the panel
    // nor the log shows it.
    _lastMail = message;
    LogInfo("{}: the mail to {} with {} is ready to be sent", chooserTitle, message.to,
            message.attachmentPath.empty() ? "no attachment" : message.attachmentPath);
    return Show("sandbox_mail_title", "sandbox_mail_attachment", fmt::format("{}\n{}", message.to, message.subject),
                message.attachmentPath);
}

bool SandboxShare::Share(std::string_view text, std::string_view subject) {
    LogInfo("Shared: {}", text);
    return Show("sandbox_share_title", "sandbox_share_link", subject, text);
}

bool SandboxShare::Show(std::string_view titleKey, std::string_view captionKey, std::string_view heading,
                        std::string_view details) {
    // Sharing while a mail's panel is still open replaces that panel. If the player has closed it,
    // the handle is empty and there is nothing to destroy.
    if (_panel) _panel->DestroyNow();
    auto& panel = Template(kPanelTemplate).Instantiate<SandboxSharePanel>();
    panel.Fill(titleKey, captionKey, "sandbox_mail_hint", heading, details);
    _panel = &panel.Object();
    _panel->MakeResident();
    return true;
}

void SandboxShare::ShowStorePage(std::string_view link) {
    LogInfo("The store's page would open: {}", link);
    auto& panel = Template(kPanelTemplate).Instantiate<SandboxSharePanel>();
    panel.Fill("sandbox_store_page_title", "sandbox_share_link", "sandbox_store_page_hint",
               TextKey{"sandbox_store_page_heading"}.Resolve(), link);
    panel.Object().MakeResident();
}

}  // namespace mg::inline engine
