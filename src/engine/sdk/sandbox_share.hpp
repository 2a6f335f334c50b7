// The desktop's mail composer and share sheet. There is no mail program to hand a message to, so a panel over the game
// shows what would have been sent, with the path of the attached file, and the player closes it. The store's page for
// the game has no place to open either, and the same panel shows its link.
#pragma once

#include <optional>

#include "engine/scene/scene_object.hpp"
#include "engine/sdk/share_sdk.hpp"

namespace mg::inline engine {

class SandboxShare : public IShareSdk {
public:
    bool ComposeMail(const MailMessage& message, std::string_view chooserTitle) override;
    bool Share(std::string_view text, std::string_view subject) override;

    // What was last handed over in this run, for whoever checks it.
    const std::optional<MailMessage>& LastMail() const { return _lastMail; }

    // Where the store's page behind the link would open.
    static void ShowStorePage(std::string_view link);

private:
    bool Show(std::string_view titleKey, std::string_view captionKey, std::string_view heading,
              std::string_view details);

    Handle<SceneObject> _panel;
    std::optional<MailMessage> _lastMail;
};

}  // namespace mg::inline engine
