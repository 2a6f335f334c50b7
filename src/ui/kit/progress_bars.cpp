/*
 * Fills two kinds of bar and writes the numbers that go with them. For a level, running totals are
 * first reduced to the part earned within that level, which drives the text and the fill; the
 * plate is settled last, because hiding it also puts out the lights. For a count of steps, Init
 * stores the maximum that each later UpdateProgress divides by, so it has to run first.
 */
#include "ui/kit/progress_bars.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(LevelProgress, Component, _levelText, _expText, _progress, _expPlate, _levelUpLights,
             _defaultLevelProgressTemplate, _maxLevelProgressTemplate, SetLevel);
MG_COMPONENT(ProgressBar, Component, _progress, _delimiterContainer, _delimiter, _progressText, _progressTextPattern,
             UpdateProgress, SetProgressText);

namespace {

// The callers rule out a whole of 0 before they divide. The clamp keeps the fill between 0 and 1.
float Share(int part, int whole) {
    return std::clamp(float(part) / float(whole), 0.f, 1.f);
}

}  // namespace

void LevelProgress::SetProgress(int lvl, int currentExp, int maxLvlExp, int minLvlExp) {
    // With 150 experience in a level that runs from 100 to 300, 50 of 200 is earned: the text gets
    // 50 and 200, and the fill is 0.25.
    const int earned = currentExp - minLvlExp;
    const int needed = maxLvlExp - minLvlExp;
    _levelText->SetText(std::to_string(lvl));
    if (_expText) {
        const std::string& format = earned < needed ? _defaultLevelProgressTemplate : _maxLevelProgressTemplate;
        // The pattern is a field, so fmt can check it only when this line runs, and a malformed
        // one throws.
        _expText->SetText(fmt::format(fmt::runtime(format), earned, needed));
    }
    if (maxLvlExp > 0 && _progress) {
        _progress->fillAmount = needed != 0 ? Share(earned, needed) : 1;
        SetLevelUpLightsActive(currentExp >= maxLvlExp);
    }
    SetExpPlateActive(maxLvlExp != 0);
}

void LevelProgress::SetLevel(int level) {
    _levelText->SetText(std::to_string(level));
    SetExpPlateActive(false);
}

void LevelProgress::Clear() {
    _levelText->SetText("");
    if (_progress) _progress->fillAmount = 0;
}

void LevelProgress::SetExpPlateActive(bool active) {
    if (_expPlate) _expPlate->SetActive(active);
    if (_expText) _expText->Object().SetActive(active);
    if (!active) SetLevelUpLightsActive(false);
}

void LevelProgress::SetLevelUpLightsActive(bool active) {
    for (const auto& light : _levelUpLights) light->SetActive(active);
}

void ProgressBar::Init(int maxProgress, int currProgress) {
    _maxProgress = maxProgress;
    UpdateProgress(currProgress);
    if (!_delimiter) return;

    // Old marks go first, so that a second Init does not add to them. A maximum of 4 then gives 4
    // marks, the first with its image off.
    core::Clear(*_delimiterContainer);
    for (int step = 0; step < maxProgress; ++step) {
        SceneObject& mark = _delimiter.Instantiate(_delimiterContainer);
        // The first would stand on the bar's own edge.
        if (auto* image = step == 0 ? mark.FindInChildren<Image>() : nullptr) image->SetEnabled(false);
    }
}

void ProgressBar::UpdateProgress(int progress) {
    // Only the fill is clamped: 7 of 5 shows a full bar, while the default text still reads "7 /
    // 5".
    _progress->fillAmount = _maxProgress != 0 ? Share(progress, _maxProgress) : 0;
    SetProgressText(Trim(_progressTextPattern).empty() ? fmt::format("{} / {}", progress, _maxProgress)
                                                       : app::L10n(_progressTextPattern, progress, _maxProgress));
}

void ProgressBar::SetProgressText(std::string text) {
    if (_progressText) _progressText->SetText(std::move(text));
}

}  // namespace mg::ui
