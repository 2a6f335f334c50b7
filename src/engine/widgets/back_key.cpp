/*
 * Keeps the component registered with the input as a taker of the back key for exactly as long as
 * it is enabled.
 */
#include "engine/widgets/back_key.hpp"

#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

MG_COMPONENT(BackKey, Component, OnBack);

void BackKey::OnEnable() {
    Input::Current().AddBackKeyTaker(*this);
}

void BackKey::OnDisable() {
    if (auto* input = World::Current().FindLocal<Input>()) input->RemoveBackKeyTaker(*this);
}

}  // namespace mg::inline engine
