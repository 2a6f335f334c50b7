/*
 * Fills the widget in two steps: OnAwake finds the arena service through the hub and sends the
 * request, and OnSeasonTop writes the first entry of the answer into the picture and the label.
 */
#include "flow/lobby/billboard.hpp"

#include "account/widgets/arena_service.hpp"
#include "app/resources/resource_manager.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/codec/container.hpp"
#include "protocol/modes/arena.hpp"

namespace mg::flow {

MG_COMPONENT(Billboard, Component, _avatar, _userName);

void Billboard::OnAwake() {
    auto* hub = net::AppService::FindCurrent();
    auto* arena = hub ? hub->Find<account::widgets::IGameArenaService>() : nullptr;
    if (!arena) return;
    arena->CurrentSeasonRankTopRequest(1, 1, Bound(this, &Billboard::OnSeasonTop));
}

void Billboard::OnSeasonTop(const protocol::arena::CurrentSeasonRankTopResponse* answer) {
    // The test for an empty list has to come before front(), which has no defined result on an
    // empty container.
    if (!answer || !protocol::IsOk(*answer) || answer->topResc.empty()) return;
    const auto& leader = answer->topResc.front();
    if (app::ResourceManager::Exists()) {
        // A missing avatar leaves the picture alone, and the nick below is still set.
        if (auto face = app::ResourceManager::Instance().GetUserAvatar(leader.userAvatarId)) _avatar->sprite = face;
    }
    _userName->SetLiteral(leader.userNick);
}

}  // namespace mg::flow
