// The leader of the arena's current season, over the lobby. It asks once, and keeps the template's face and name
// unless the server names somebody.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::protocol::arena {
struct CurrentSeasonRankTopResponse;
}

namespace mg::flow {

class Billboard : public Component {
public:
    // Null when the request failed.
    void OnSeasonTop(const protocol::arena::CurrentSeasonRankTopResponse* answer);

private:
    void OnAwake() override;

    Handle<Image> _avatar;
    Handle<Text> _userName;
};

}  // namespace mg::flow
