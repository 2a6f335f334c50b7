// The badge that shows 1 while a video can be watched for a reward, such as a unit's training, and nothing otherwise.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::modes {

class AdsRewardController;

class ActionsCounter : public Component {
public:
    // Read from the controller as it stands, which it may not yet be: its first change of state corrects it.
    int Count() const;

private:
    void OnAwake() override;
    void SetCount(int count);

    Handle<Text> _countText;
    Handle<AdsRewardController> _trainUnitForAdsRewardController;
    Handle<SceneObject> _content;
};

}  // namespace mg::modes
