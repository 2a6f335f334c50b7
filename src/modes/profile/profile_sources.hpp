// What a profile asks of the arena and of the story, whose services implement these when they come. Until then the
// hub has neither, and the profile shows no league and the artifacts as its template leaves them.
#pragma once

#include <cstdint>
#include <vector>

#include "net/service/callback.hpp"
#include "protocol/modes/arena_fwd.hpp"
#include "protocol/modes/quest_fwd.hpp"

namespace mg::inline engine {
class SceneObject;
}

namespace mg::modes {

class IProfileLeagueSource {
public:
    virtual ~IProfileLeagueSource() = default;
    // Calls back once, with null when there is no answer.
    virtual void UserRankRequest(std::int64_t userId,
                                 net::Callback<const protocol::arena::UserRankResponse*> callback) = 0;
    // Builds the league plate below the place.
    virtual void InitRank(SceneObject& place, const protocol::arena::UserRank& rank) = 0;
};

class IProfileArtifactsSource {
public:
    virtual ~IProfileArtifactsSource() = default;
    // Every artifact of the story.
    virtual const std::vector<protocol::quest::ArtifactInfo>& Artifacts() const = 0;
    // Calls back once, with null when there is no answer.
    virtual void UserArtifactRequest(std::int64_t userId,
                                     net::Callback<const protocol::quest::UserArtifactsResponse*> callback) = 0;
};

}  // namespace mg::modes
