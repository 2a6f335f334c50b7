#include "account/account_test.hpp"
#include "core/text/string_extensions.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_command_precondition.hpp"
#include "flow/tutorial/tutorial_controller.hpp"

namespace mg::flow {
namespace {

using Cmd = ui::TutorialCommandType;
using TutorialScripts = account::AccountTest;

// A step type is stored as its number, and the battle and the windows name steps by it, so the scripts must hold every
// step in order; a fallback that names no step of its tutorial would be passed over without a word.
TEST_F(TutorialScripts, HoldEveryStepInOrderAndFallBackOnlyOnStepsOfTheirOwn) {
    int expected = 0;
    for (const auto& tutorial : TutorialController::Instance()->Tutorials()) {
        for (const TutorialCommand* command : tutorial->Commands()) {
            EXPECT_EQ(int(command->Type()), expected++) << core::ToText(command->Type());
            if (const auto* precondition = command->Object().Find<TutorialCommandPrecondition>())
                EXPECT_TRUE(tutorial->GetCommand(precondition->FallbackCommandType())) << core::ToText(command->Type());
        }
    }
    EXPECT_EQ(expected, int(Cmd::None));
}

}  // namespace
}  // namespace mg::flow
