#include "app/services/resident_objects_service.hpp"

namespace mg::app {

ResidentObjectsService::ResidentObjectsService() : _root(&SceneObject::Create("[ResidentObjects]")) {
    _root->anchorMin = Vec2(0);
    _root->anchorMax = Vec2(1);
    _root->MakeResident();
}

}  // namespace mg::app
