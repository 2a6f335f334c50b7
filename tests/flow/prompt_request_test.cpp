/*
 * Asks yes-or-no questions through the prompt service and checks that every way of leaving the
 * dialog gives the caller an answer. The callback writes into the fixture, where the test reads it
 * once the dialog has gone.
 */
#include <optional>

#include "account/account_test.hpp"
#include "net/hub/prompt_request_micro_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

class PromptRequests : public account::AccountTest {
protected:
    PromptRequests() { Enter(); }

    void Ask(const std::string& cancelLabel) {
        // Cleared so that the answer to an earlier question cannot pass for this one.
        answer.reset();
        net::AppService::Current().GetMicroService<net::PromptRequestMicroService>()->Prompt(
            "Pay the ferryman?", "One coin for the crossing.", "Pay", cancelLabel, [this](bool yes) { answer = yes; });
        Do("await-window Dialog");
    }

    // Empty until the callback runs, which tells "no answer yet" from a plain no.
    std::optional<bool> answer;
};

TEST_F(PromptRequests, AQuestionShowsItsOwnTextsOverTheOverlayAndEveryWayOutAnswersIt) {
    ui::WindowsManager::Current().SetProgressActivity(true);
    // An empty cancel label leaves the Cancel button out, yet the back key still answers no.
    Ask("");
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    Do("expect DialogWindow/Title Pay the ferryman?\nexpect DialogWindow/Message One coin for the crossing.");
    EXPECT_FALSE(IsVisible("DialogWindow/Cancel"));
    Do("key back\nawait-gone DialogWindow");
    EXPECT_EQ(answer, false);

    const struct {
        const char* tap;
        bool answer;
    } ways[] = {{"DialogWindow/Ok", true}, {"DialogWindow/Cancel", false}, {"DialogWindow/Close", false}};
    for (const auto& way : ways) {
        Ask("Keep it");
        Do(std::string("tap ") + way.tap + "\nawait-gone DialogWindow");
        EXPECT_EQ(answer, way.answer) << way.tap;
    }
}

}  // namespace
}  // namespace mg::flow
