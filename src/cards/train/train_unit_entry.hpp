// The card page's way into training: a button for each offer that the store has for the unit on the page.
#pragma once

#include "engine/scene/component.hpp"
#include "game/cards/card_records.hpp"

namespace mg::game {
class ITrainingStore;
}

namespace mg::cards {

class UnitContentInfo;

class TrainUnitEntry : public Component {
public:
    void OnTrainClick() { Open(false); }
    void OnTrainForVideoClick() { Open(true); }

private:
    void OnStart() override;
    // The page is filled anew on the same object when the player turns to another card.
    void OnUpdate() override;
    game::UnitCardPtr Shown() const;
    void Refresh();
    void Open(bool isTrainingByAdv);

    Handle<UnitContentInfo> _unitContent;
    Handle<SceneObject> _train;
    Handle<SceneObject> _trainForVideo;

    Handle<game::ITrainingStore> _store;
    game::UnitCardPtr _shown;
};

}  // namespace mg::cards
