/*
 * Fills the artifact list: the container is emptied, then one entry per known artifact is created
 * from the prefab and given its icon, texts and lock state. Ownership is decided in the list and
 * only displayed by the entry.
 */
#include "account/profile/artifacts_info.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "protocol/modes/quest.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::account {

MG_COMPONENT(ArtifactItem, Component, _icon, _title, _description);
MG_COMPONENT(ArtifactsInfo, Component, _artifactItemPrefab, _artifactsListContainer);

void ArtifactItem::Init(const protocol::quest::ArtifactInfo& artifact, bool owned) {
    _icon->sprite = app::ResourceManager::Instance().GetArtifactIcon(artifact);
    _title->SetLiteral(artifact.title);
    // The three bonuses fill the localized text by position, so their order must match its
    // placeholders.
    _description->SetText(app::L10n("quest_section_story_artifact_description", artifact.additionalUserGameEnergy,
                                    artifact.safeUnitExpBonus, artifact.userGameEnergySpeedBonus));
    // The lock manager is looked up on the entry's own object, so the prefab has to carry one.
    Object().Get<ui::LockItemManager>().SetLocked(!owned);
}

void ArtifactsInfo::Init(const std::vector<protocol::quest::ArtifactInfo>& allArtifacts,
                         const std::vector<std::string>& userArtifacts) {
    core::Clear(*_artifactsListContainer);
    for (const auto& artifact : allArtifacts) {
        // Names must match exactly, letter case included. A name that occurs twice among the
        // player's artifacts still counts as owned once.
        const bool owned = std::ranges::count(userArtifacts, std::string_view(artifact.name)) > 0;
        _artifactItemPrefab.Instantiate<ArtifactItem>(_artifactsListContainer).Init(artifact, owned);
    }
}

}  // namespace mg::account
