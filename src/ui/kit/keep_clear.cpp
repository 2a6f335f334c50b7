#include "ui/kit/keep_clear.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::ui {
namespace {

// A mark is on the screen while its object is active in a shown window, that is, while the component is enabled.
struct ShownMarks {
    int count = 0;
};

}  // namespace

MG_COMPONENT(KeepClear, Component);

bool KeepClear::AnyShown() {
    const auto* shown = World::Current().FindLocal<ShownMarks>();
    return shown && shown->count > 0;
}

void KeepClear::OnEnable() {
    ++World::Current().Local<ShownMarks>().count;
}

void KeepClear::OnDisable() {
    --World::Current().Local<ShownMarks>().count;
}

}  // namespace mg::ui
