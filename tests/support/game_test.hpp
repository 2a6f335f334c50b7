// The fixture of tests that need the game: a headless client on a fresh data directory, on the stepped clock.
// A test fails on any error in the log that it did not announce with ExpectError.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "drive/driver.hpp"
#include "engine/scene/world.hpp"

namespace mg {

class GameTest : public testing::Test {
protected:
    // Only the local services exist, unless a scene is named: GameTest("BootScene") is the game as a player gets it.
    // The game speaks English, or the language of the environment if asked to.
    explicit GameTest(std::string scene = "", bool playersLanguage = false);
    void TearDown() override;

    // Runs driver commands, one a line, and returns their answers. One that fails throws, which ends the test.
    std::string Do(std::string_view commands);
    void Step(int frames = 1) { driver.Step(frames); }
    void Wait(double seconds) { driver.Wait(seconds); }

    // Instantiates a template that is written in the test.
    SceneObject& Spawn(std::string xml, SceneObject* parent = nullptr);
    // The first T in the world, active or not; or the T at or below a visible path. Both throw if there is none.
    template <class T>
    static T& The() {
        return Require(World::Current().Find<T>(Inactive::Include), typeid(T));
    }
    template <class T>
    static T& The(std::string_view path) {
        return Require(Visible(path).FindInChildren<T>(), typeid(T));
    }
    static SceneObject& Visible(std::string_view path);
    static bool IsVisible(std::string_view path);

    void ExpectError(std::string text) { driver.Log().Announce(std::move(text)); }
    bool Logged(std::string_view text) { return driver.Log().Contains(text); }
    std::vector<std::string> LoggedLines(std::string_view text) { return driver.Log().LinesWith(text); }

    drive::Driver driver;

private:
    template <class T>
    static T& Require(T* found, const std::type_info& type) {
        if (!found) ThrowNone(type);
        return *found;
    }
    [[noreturn]] static void ThrowNone(const std::type_info& type);

    int _spawned = 0;
};

}  // namespace mg
