// Buttons that show something more: a count, a price, or a dimmed label.
#pragma once

#include <string>

#include "engine/widgets/button.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {

class ButtonWithNotification : public Button {
public:
    void SetNotificationsCount(int count);

private:
    Handle<SceneObject> _notifications;
    Handle<Text> _notificationsCount;
};

// Stands beside a Button, and colours its label by whether it can be used.
class CustomButton : public Component {
public:
    bool Interactable() const { return Object().Get<Button>().interactable; }
    void SetInteractable(bool interactable);

private:
    Color _activeTextColor;
    Color _disableTextColor{0.5f, 0.5f, 0.5f, 1};
};

class LevelUpButton : public Button {
public:
    // Hides the button if there is nothing to pay.
    void Init(std::string currency, int price);
    const std::string& Currency() const { return _currency; }
    int Price() const { return _price; }

private:
    Handle<Image> _coinIcon;
    std::string _currency;
    int _price = 0;
};

}  // namespace mg::ui
