// The story's artifacts in the profile window: all that there are, with those that the player lacks shown locked.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"
#include "protocol/modes/quest_fwd.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::account {

// Has a LockItemManager beside it.
class ArtifactItem : public Component {
public:
    void Init(const protocol::quest::ArtifactInfo& artifact, bool owned);

private:
    Handle<Image> _icon;
    Handle<Text> _title;
    Handle<Text> _description;
};

class ArtifactsInfo : public Component {
public:
    // Replaces the entries. userArtifacts are names.
    void Init(const std::vector<protocol::quest::ArtifactInfo>& allArtifacts,
              const std::vector<std::string>& userArtifacts);

private:
    Template _artifactItemPrefab;
    Handle<SceneObject> _artifactsListContainer;
};

}  // namespace mg::account
