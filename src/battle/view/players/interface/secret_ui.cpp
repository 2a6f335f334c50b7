/*
 * Describes SecretUI to the engine's reflection, with no members listed.
 */
#include "battle/view/players/interface/secret_ui.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(SecretUI, Component);

}  // namespace mg::battle
