/*
 * Opens the window in which the player picks one owned unit, and checks what it offers, what is
 * marked and what its callback gets. Open passes a callback that appends to reports, so a test can
 * count the calls as well as read them. Each window reports once: a confirmed pick as a name,
 * another end as nullopt.
 */
#include "store/windows/choose_unit/choose_unit_window.hpp"

#include "account/account_test.hpp"
#include "engine/text/text.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

using testing::ElementsAre;
using testing::Optional;

// A new player owns Knight, Golem, Rocketman, Lamplighter, RailGun and Bonebow.
class ChooseUnit : public account::AccountTest {
protected:
    ChooseUnit() { Enter(); }

    void Open(std::vector<std::string> units) {
        ui::WindowsManager::Current().OpenWindow(
            ui::WindowType::ChooseUnit,
            ChooseUnitWindowParameters{.title = "A gift of 200 experience",
                                       .UnitsList = std::move(units),
                                       .UnitChoosedCallback = [reports = reports](const auto& name) {
                                           reports->push_back(name);
                                       }});
        Wait(0.5);
    }
    static bool IsOpen() { return World::Current().Find<ChooseUnitWindow>() != nullptr; }
    static std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (SceneObject* item : Visible("ChooseUnitWindow/Row").Children()) names.push_back(item->name);
        return names;
    }
    // Items in the row are named after their units, so the names of those whose Choosed mark is
    // visible tell what is picked.
    static std::vector<std::string> Marked() {
        std::vector<std::string> names;
        for (SceneObject* item : Visible("ChooseUnitWindow/Row").Children()) {
            if (IsVisible(fmt::format("ChooseUnitWindow/Row/{}/Choosed", item->name))) names.push_back(item->name);
        }
        return names;
    }

    // The window may go with the scene, after the test's body.
    std::shared_ptr<std::vector<std::optional<std::string>>> reports =
        std::make_shared<std::vector<std::optional<std::string>>>();
};

TEST_F(ChooseUnit, OffersTheOwnedUnitsInTheirOrderAndReportsThePickOnceInTheCollectionsSpelling) {
    Open({"golem", "Stranger", "KNIGHT", "Bonebow"});
    // "golem" and "KNIGHT" match without regard to case and take the collection's spelling,
    // "Stranger" is dropped, and the order is that of the list passed in.
    EXPECT_THAT(Shown(), ElementsAre("Golem", "Knight", "Bonebow"));
    Do("expect ChooseUnitWindow/Ribbon/Title A gift of 200 experience");
    EXPECT_THROW(Do("tap ChooseUnitWindow/Buttons/Choose"), std::exception);  // locked until a unit is marked

    Do("tap ChooseUnitWindow/Row/Golem\ntap ChooseUnitWindow/Row/Knight");
    // The second tap moves the mark instead of adding one, and marking alone reports nothing yet.
    EXPECT_THAT(Marked(), ElementsAre("Knight"));
    Do("key back\nwait 0.5");  // the back key never closes it
    ASSERT_TRUE(IsOpen());
    EXPECT_TRUE(reports->empty());

    Do("tap ChooseUnitWindow/Buttons/Choose\nwait 0.5");
    EXPECT_FALSE(IsOpen());
    EXPECT_THAT(*reports, ElementsAre(Optional(std::string("Knight"))));
}

TEST_F(ChooseUnit, ANameOfNoOwnedUnitLeavesNoTrapTheWindowGoesAtOnceWithoutAName) {
    for (const auto& units : {std::vector<std::string>{}, std::vector<std::string>{"Stranger"}}) {
        // Both rounds share one list of reports, so it is emptied for each to show exactly one
        // entry.
        reports->clear();
        Open(units);
        EXPECT_FALSE(IsOpen());
        EXPECT_THAT(*reports, ElementsAre(std::nullopt));
    }
}

TEST_F(ChooseUnit, AWindowThatGoesOtherwiseStillReportsOnceWithoutAName) {
    Open({"Rocketman"});
    // Closing from outside, with no unit marked, must still release whoever waits for the
    // callback.
    ui::WindowsManager::Current().CloseWindow(ui::WindowType::ChooseUnit);
    Wait(0.5);
    EXPECT_THAT(*reports, ElementsAre(std::nullopt));
}

}  // namespace
}  // namespace mg::store
