// A bare world on the stepped clock, with the log captured.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg {

// Fails the test on an error in the log that it did not take.
class WorldTest : public testing::Test {
protected:
    WorldTest() { SetLogEcho(false); }
    ~WorldTest() override { EXPECT_THAT(_errors, testing::IsEmpty()); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
    void Pass(double seconds) { Step(int(seconds * 60 + 0.5)); }

    SceneObject& Make(std::string xml, SceneObject* parent = nullptr) {
        const Template made("test" + std::to_string(_templateCount++));
        DefineAsset(made.File(), std::move(xml));
        return made.Instantiate(parent);
    }

    std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }
    std::vector<std::string> TakeWarnings() { return std::exchange(_warnings, {}); }

private:
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    LogListener _listener{[this](LogChannel channel, std::string_view line) {
        if (channel != LogChannel::Info) (channel == LogChannel::Warning ? _warnings : _errors).emplace_back(line);
    }};
    int _templateCount = 0;

protected:
    World world;
};

}  // namespace mg
