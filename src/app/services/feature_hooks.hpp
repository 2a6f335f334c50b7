// The few things that the shell asks of features above it. client/ binds them.
#pragma once

#include <functional>
#include <string>

#include "app/settings/tutorial_types.hpp"
#include "engine/scene/world.hpp"

namespace mg::app {

struct FeatureHooks {
    static FeatureHooks& Current() { return World::Current().Local<FeatureHooks>(); }

    // The position of the first such command in a tutorial, or -1.
    std::function<int(TutorialType, TutorialCommandType)> tutorialCommandIndex;
    // Returns false if there is no tutorial controller at the moment.
    std::function<bool()> resetAllTutorials;
    // Empty without a card manager, an active deck or a hero in it.
    std::function<std::string()> activeDeckHero;
    std::function<void()> clearImageCache;
};

}  // namespace mg::app
