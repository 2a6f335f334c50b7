#include <algorithm>
#include <vector>

#include "account/account_test.hpp"
#include "core/text/string_extensions.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_command_precondition.hpp"
#include "flow/tutorial/tutorial_controller.hpp"

namespace mg::flow {
namespace {

using Cmd = ui::TutorialCommandType;

// The four scripts of the tutorials' layer, in chain order.
class TutorialScripts : public account::AccountTest {
protected:
    std::vector<const Tutorial*> Scripts() {
        TutorialController& controller = *TutorialController::Instance();
        return {controller.GetTutorial(TutorialType::Battle), controller.GetTutorial(TutorialType::Adventure),
                controller.GetTutorial(TutorialType::Deck), controller.GetTutorial(TutorialType::TrainCard)};
    }
};

// A step type is stored as its number, and the battle and the windows name steps by it, so the scripts must hold every
// step in order; a fallback that names no step of its tutorial would be passed over without a word.
TEST_F(TutorialScripts, HoldEveryStepInOrderAndFallBackOnlyOnStepsOfTheirOwn) {
    int expected = 0;
    for (const Tutorial* tutorial : Scripts()) {
        for (const TutorialCommand* command : tutorial->Commands()) {
            EXPECT_EQ(int(command->Type()), expected++) << core::ToText(command->Type());
            if (const auto* precondition = command->Object().Find<TutorialCommandPrecondition>())
                EXPECT_TRUE(tutorial->GetCommand(precondition->FallbackCommandType())) << core::ToText(command->Type());
        }
    }
    EXPECT_EQ(expected, int(Cmd::None));
}

TEST_F(TutorialScripts, EveryFallbackWalkEndsWithoutComingBack) {
    for (const Tutorial* tutorial : Scripts()) {
        for (const TutorialCommand* start : tutorial->Commands()) {
            std::vector<Cmd> walked{start->Type()};
            for (const TutorialCommand* at = start;;) {
                const auto* precondition = at->Object().Find<TutorialCommandPrecondition>();
                const TutorialCommand* next =
                    precondition ? tutorial->GetCommand(precondition->FallbackCommandType()) : nullptr;
                // A walk ends at a step without conditions, at a missing fallback, or at a step that falls back on
                // itself.
                if (!next || next == at) break;
                ASSERT_EQ(std::ranges::find(walked, next->Type()), walked.end())
                    << core::ToText(start->Type()) << " comes back to " << core::ToText(next->Type());
                walked.push_back(next->Type());
                at = next;
            }
        }
    }
}

}  // namespace
}  // namespace mg::flow
