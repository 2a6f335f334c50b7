// Bars that fill: one for a level's experience, and one for a count of steps.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {

class LevelProgress : public Component {
public:
    // The experience and its two limits are running totals. A maximum of 0 means that there is no next level.
    void SetProgress(int lvl, int currentExp, int maxLvlExp, int minLvlExp);
    // The level alone.
    void SetLevel(int level);
    void SetActive(bool active) { Object().SetActive(active); }
    void Clear();
    void SetExpPlateActive(bool active);
    void SetLevelUpLightsActive(bool active);

private:
    Handle<Text> _levelText;
    Handle<Text> _expText;
    Handle<Image> _progress;
    Handle<SceneObject> _expPlate;
    std::vector<Handle<SceneObject>> _levelUpLights;
    std::string _defaultLevelProgressTemplate = "{0} / {1}";
    std::string _maxLevelProgressTemplate = "{0} / {1}";
};

class ProgressBar : public Component {
public:
    void Init(int maxProgress, int currProgress);
    void UpdateProgress(int progress);
    void SetProgressText(std::string text);

private:
    Handle<Image> _progress;
    Handle<SceneObject> _delimiterContainer;
    Template _delimiter;  // the mark at the start of each step
    Handle<Text> _progressText;
    std::string _progressTextPattern;  // the key of a text with the progress and the maximum
    int _maxProgress = 0;
};

}  // namespace mg::ui
