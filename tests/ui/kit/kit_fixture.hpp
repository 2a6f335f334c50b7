// Writes down the events that a widget raises, in order.
#pragma once

#include <gmock/gmock.h>

#include "engine/text/text.hpp"
#include "support/game_test.hpp"

namespace mg::ui {

// Collects what a test hears as one line of text. The Tracked base lets the fixture itself be the
// subscriber of the events it watches.
class KitTest : public GameTest, public Tracked {
protected:
    template <class... Args>
    void Watch(Event<Args...>& event, std::string name) {
        event.Subscribe(this, [this, name] { Note(name); });
    }
    // Names are joined by single spaces: "down" and then "click" leave "down click", the form the
    // tests compare with.
    void Note(const std::string& name) { _heard += (_heard.empty() ? "" : " ") + name; }
    // Since the last call.
    std::string Heard() { return std::exchange(_heard, ""); }

    template <class T>
    static T& Part(const Component& widget, std::string_view path) {
        return Handle(widget.Object().FindChild(path))->Get<T>();
    }
    static std::string Label(const Component& widget, std::string_view path) {
        return Part<Text>(widget, path).PlainText();
    }

private:
    std::string _heard;
};

}  // namespace mg::ui
