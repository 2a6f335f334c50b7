// The card page's way into training: a button for each offer that the store has for the unit on the page.
#pragma once

#include "cards/model/card_records.hpp"
#include "engine/scene/component.hpp"

namespace mg::cards {

class ITrainingStore;
class UnitContentInfo;

class TrainUnitEntry : public Component {
public:
    void OnTrainClick() { Open(false); }
    void OnTrainForVideoClick() { Open(true); }

private:
    void OnStart() override;
    // The page is filled anew on the same object when the player turns to another card.
    void OnUpdate() override;
    UnitCardPtr Shown() const;
    void Refresh();
    void Open(bool isTrainingByAdv);

    Handle<UnitContentInfo> _unitContent;
    Handle<SceneObject> _train;
    Handle<SceneObject> _trainForVideo;

    Handle<ITrainingStore> _store;
    UnitCardPtr _shown;
};

}  // namespace mg::cards
