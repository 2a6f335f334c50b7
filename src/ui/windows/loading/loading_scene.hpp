// What the player looks at between start-up and the login: the loading scene's parts, and the window that follows it.
#pragma once

#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Slider;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {

class DownloadProgressBar : public Component {
public:
    // 0 while it is unknown.
    int TotalDownloadSizeInMB() const { return _totalDownloadSizeInMB; }
    void SetTotalDownloadSizeInMB(int size);
    // From 0 to 1.
    float PercentComplete() const { return _percentComplete; }
    void SetPercentComplete(float fraction);

private:
    void OnStart() override;
    void UpdatePercentDisplay();

    Handle<Slider> _slider;
    Handle<Text> _percentLabel;  // optional
    int _totalDownloadSizeInMB = 0;
    float _percentComplete = 0;
};

// Reads the main scene's heavy assets, and then replaces the loading scene with it.
class LoadingSceneTransition : public Component {
    void OnStart() override { StartRoutine(Load()); }
    Routine Load();
    Routine LoadNextScene();

    Handle<Text> _headerText;
    Handle<DownloadProgressBar> _progressBar;
};

class GameVersionPanel : public Component {
    void OnStart() override;

    Handle<Text> _version;
};

// Neither has any behaviour of its own.
class LoadingWindow : public Window {};
class ProgressWindow : public Window {};

}  // namespace mg::ui
