#include <gtest/gtest.h>

#include "engine/render/desktop_window.hpp"

namespace mg {
namespace {

TEST(WindowSize, AWindowTooLargeForTheScreenShrinksInItsOwnShapeButNotBelowTheLeast) {
    const glm::ivec2 least{640, 360};
    struct Case {
        glm::ivec2 asked, room, fitted;
    };
    for (const auto& [asked, room, fitted] : {
             Case{{1280, 720}, {1920, 1080}, {1280, 720}},  // room enough
             Case{{1280, 720}, {1280, 720}, {1280, 720}},   // exactly
             Case{{1280, 720}, {1024, 740}, {1024, 576}},   // too wide
             Case{{1280, 720}, {1366, 600}, {1066, 600}},   // too tall
             Case{{1280, 720}, {400, 300}, {640, 360}},     // a screen smaller than the game can lay out
         }) {
        EXPECT_EQ(FitWithin(asked, room, least), fitted) << room.x << "x" << room.y;
    }
}

}  // namespace
}  // namespace mg
