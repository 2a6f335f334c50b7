/*
 * Edits a line or a block of text by caret and selection, both counted in code points while the
 * value itself is UTF-8. Keys, typed text, pastes and SetValue all end in Replace, which filters,
 * cuts to the limit, moves the caret and only then announces a change. MoveCaret drops the
 * selection and restarts the blinking, and Show brings the label and the decorations in line with
 * the state. While the field has the focus, each late update places the caret and slides the label
 * to keep it in view.
 */
#include "engine/widgets/text_field.hpp"

#include <algorithm>

#include "engine/input/clipboard.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "engine/text/utf8.hpp"

namespace mg::inline engine {

MG_COMPONENT(TextField, Control, _value, _label, _caret, _selection, _placeholder, _whenFocused, characterLimit, password,
             multiline, OnValueChanged, OnEndEdit, OnSubmit, SetValue, Focus);

namespace {

// One phase, lit or dark, so a whole cycle takes 1.06 seconds.
constexpr double kBlinkSeconds = 0.53;
// After that the caret stays lit, so that a forgotten field lets the screen rest.
constexpr int kBlinks = 8;
// A field without a limit of its own must still survive a whole book being pasted.
constexpr int kLongestValue = 4000;

// Indices into the result are code points, so a letter of several bytes is one step for the caret.
// The loop ends because TakeCodePoint shortens the view.
std::u32string Decode(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) codes += TakeCodePoint(text);
    return codes;
}

std::string Encode(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes) AppendCodePoint(text, code);
    return text;
}

// Covers both control ranges and delete. A line break is among them, so Replace has to exempt it
// for multiline fields.
bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

}  // namespace

void TextField::SetValue(const std::string& value) {
    Replace(0, Length(), value);
}

float TextField::CaretBlinkRate() {
    return float(1 / (2 * kBlinkSeconds));
}

bool TextField::Focused() const {
    return Input::Current().Focus() == this;
}

// The focus has to be set before the caret moves, since MoveCaret starts the blinking only in a
// focused field.
void TextField::Focus() {
    if (!ActiveAndEnabled() || !Usable()) return;
    Input::Current().SetFocus(this);
    MoveCaret(Length());
}

void TextField::Unfocus() {
    if (Focused()) Input::Current().SetFocus(nullptr);
}

// The caret may stand on either side of the anchor; the smaller index comes first here, so callers
// can subtract without a check.
std::pair<int, int> TextField::Selection() const {
    return std::minmax(_selectionAnchor, _caretIndex);
}

std::string TextField::SelectedText() const {
    const auto [first, end] = Selection();
    return Encode(Decode(_value).substr(first, end - first));
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Focus();
    // Focus may have refused, so it is asked again before the caret goes to the pressed letter.
    if (Focused() && _label) MoveCaret(_label->CharacterAt(_label->Object().ToLocal(event.position)));
}

// Home is noted before any edit can slide the label, because ScrollToCaret measures its shift from
// there and OnFocusLost returns to it.
void TextField::OnAwake() {
    if (_label) {
        _labelHome = _label->Object().position;
        _ellipsisAtRest = _label->ellipsis;
    }
    Show();
}

void TextField::OnDisable() {
    Control::OnDisable();
    Unfocus();
}

void TextField::OnLateUpdate() {
    if (!Focused()) return;
    // A field that stops being usable during an edit gives up the focus here.
    Usable() ? ScrollToCaret() : Unfocus();
}

void TextField::OnKey(KeyCode key, KeyModifiers modifiers) {
    if (OnShortcut(key, modifiers)) return;
    const auto [first, end] = Selection();
    switch (key) {
    case KeyCode::Left: return MoveCaret(first < end ? first : _caretIndex - 1);
    case KeyCode::Right: return MoveCaret(first < end ? end : _caretIndex + 1);
    case KeyCode::Home: return MoveCaret(0);
    case KeyCode::End: return MoveCaret(Length());
    // Without a selection both ends are the caret's index. At 5 this removes the range 4 to 5; at
    // 0 the range is empty and nothing goes.
    case KeyCode::Backspace: return first < end ? ReplaceSelection({}) : Replace(std::max(first - 1, 0), end, {});
    case KeyCode::Delete: return first < end ? ReplaceSelection({}) : Replace(first, std::min(end + 1, Length()), {});
    case KeyCode::Tab: return FocusNext();
    case KeyCode::Escape: return Unfocus();
    case KeyCode::Enter:
        if (multiline) return OnText("\n");
        // The focus goes first, so that OnSubmit follows the end of the edit. The handler gets a
        // copy, which stays the same even if it sets a new value.
        Unfocus();
        return OnSubmit.Raise(std::string(_value));
    default: return;
    }
}

// True means that the key is used up and OnKey must not act on it. Shift+Delete therefore never
// reaches the plain Delete, even when there is nothing to cut.
bool TextField::OnShortcut(KeyCode key, KeyModifiers modifiers) {
    enum class Edit { None, SelectAll, Cut, Copy, Paste };
    Edit edit = Edit::None;
    if (modifiers.control && !modifiers.shift) {
        switch (key) {
        case KeyCode::A: edit = Edit::SelectAll; break;
        case KeyCode::X: edit = Edit::Cut; break;
        case KeyCode::C:
        case KeyCode::Insert: edit = Edit::Copy; break;
        case KeyCode::V: edit = Edit::Paste; break;
        default: break;
        }
    } else if (modifiers.shift && !modifiers.control) {
        if (key == KeyCode::Delete) edit = Edit::Cut;
        if (key == KeyCode::Insert) edit = Edit::Paste;
    }
    const bool hasSelection = Selection().first < Selection().second;
    switch (edit) {
    case Edit::None: return modifiers.control;  // no other chord types anything
    case Edit::SelectAll: SelectAll(); break;
    case Edit::Cut:
        if (password || !hasSelection) break;
        Clipboard::Current().SetText(SelectedText());
        ReplaceSelection({});
        break;
    case Edit::Copy:
        if (!password && hasSelection) Clipboard::Current().SetText(SelectedText());
        break;
    case Edit::Paste: ReplaceSelection(Clipboard::Current().Text()); break;
    }
    return true;
}

void TextField::OnText(std::string_view text) {
    ReplaceSelection(text);
}

void TextField::OnFocusLost() {
    _blinking.Stop();
    if (_label) _label->Object().position = _labelHome;
    Show();
    OnEndEdit.Raise(std::string(_value));
}

int TextField::Length() const {
    return int(Decode(_value).size());
}

// Expects 0 <= first <= end <= Length(). An empty range inserts, and an empty text deletes.
void TextField::Replace(int first, int end, std::string_view text) {
    std::u32string codes = Decode(_value).erase(first, end - first);
    std::u32string added = Decode(text);
    // A pasted "a\nb" becomes "ab" in a single line. A multiline field keeps the break but drops a
    // carriage return before it.
    std::erase_if(added, [this](char32_t code) { return IsControl(code) && !(multiline && code == '\n'); });
    // Room is counted after the old range is gone. With a limit of 10 and 8 codes left, a paste of
    // 5 keeps its first 2. A value that is already too long gives a negative room, which the clamp
    // turns into 0.
    const int room = (characterLimit > 0 ? characterLimit : kLongestValue) - int(codes.size());
    added.resize(std::clamp(room, 0, int(added.size())));

    const std::string value = Encode(codes.insert(first, added));
    // The exchange returns the old value, so this compares old with new. Caret and label are
    // updated before the event, so a handler finds the field consistent.
    const bool changed = std::exchange(_value, value) != value;
    MoveCaret(first + int(added.size()));
    if (changed) OnValueChanged.Raise(value);
}

void TextField::ReplaceSelection(std::string_view text) {
    const auto [first, end] = Selection();
    Replace(first, end, text);
}

void TextField::SelectAll() {
    // MoveCaret pulls the anchor to the caret, so the anchor can be set to 0 only afterwards, and
    // the selection has to be shown again.
    MoveCaret(Length());
    _selectionAnchor = 0;
    Show();
}

void TextField::MoveCaret(int index) {
    _caretIndex = _selectionAnchor = std::clamp(index, 0, Length());
    // Restarting with each move keeps the caret lit while someone types.
    _blinking.Stop();
    Show();
    if (_caret && Focused()) _blinking = StartRoutine(Blink());
}

// The next field under the nearest ancestor that holds several, so that Tab stays within one form.
void TextField::FocusNext() {
    for (SceneObject* form = Object().Parent(); form; form = form->Parent()) {
        auto fields = form->FindAllInChildren<TextField>();
        // This field stays in the list even if it is not usable itself, or the search below would
        // not find it.
        std::erase_if(fields, [this](const TextField* field) { return field != this && !field->Usable(); });
        if (fields.size() < 2) continue;
        const auto next = std::ranges::find(fields, this) + 1;
        return (next == fields.end() ? fields.front() : *next)->Focus();
    }
}

void TextField::Show() {
    if (_label) {
        // One dot for each code point, so caret indices fit the hidden text as they do the plain
        // one.
        _label->SetLiteral(password ? Encode(std::u32string(Length(), U'•')) : _value);
        // While it is edited the label slides to the caret instead.
        _label->ellipsis = _ellipsisAtRest && !Focused();
    }
    if (_placeholder) _placeholder->SetActive(_value.empty());
    if (_whenFocused) _whenFocused->SetActive(Focused());
    if (_caret) _caret->SetActive(Focused());
    ShowSelection();
}

void TextField::ScrollToCaret() {
    if (!_label) return;
    SceneObject& label = _label->Object();
    const Rect box = label.LocalRect();
    const Rect caret = _label->CaretRect(_caretIndex);
    if (_caret) {
        // Anchored at the label's pivot, the caret can take its position straight from the label's
        // own coordinates.
        _caret->anchorMin = _caret->anchorMax = label.pivot;
        _caret->position = caret.At(_caret->pivot);
        _caret->size.y = caret.Size().y;
    }

    // The label stays where it is for as long as the caret is in view, but leaves no gap after the text's end.
    const Rect last = _label->CaretRect(Length());
    Vec2 shift = label.position - _labelHome;
    if (multiline) {
        shift.y = std::min({shift.y, box.max.y - caret.max.y, box.min.y - last.min.y});
        shift.y = std::max({shift.y, box.min.y - caret.min.y, 0.f});
    } else {
        // With a box from 0 to 100, a caret at 128 to 130 and the text's end at 150, a shift of 0
        // stays 0 here, and the next line makes it -30, which puts the caret's right edge at 100.
        // The second line has the last word, so the shift never becomes positive.
        shift.x = std::max({shift.x, box.min.x - caret.min.x, box.max.x - last.max.x});
        shift.x = std::min({shift.x, box.max.x - caret.max.x, 0.f});
    }
    label.position = _labelHome + glm::round(shift);
    ShowSelection();
}

// Over the lines from the selection's start to its end; on one line, over just the selected letters.
void TextField::ShowSelection() {
    if (!_selection) return;
    const auto [first, end] = Selection();
    _selection->SetActive(_label && Focused() && first < end);
    if (!_selection->Active()) return;
    const Rect from = _label->CaretRect(first);
    const Rect to = _label->CaretRect(end);
    const bool oneLine = from.min.y == to.min.y;
    const Rect lines = _label->TextBounds();
    // The lower edge comes from the last selected line and the upper one from the first, as y
    // grows upwards.
    const Vec2 min{oneLine ? from.min.x : lines.min.x, to.min.y};
    const Vec2 max{oneLine ? to.max.x : lines.max.x, from.max.y};
    const SceneObject& label = _label->Object();
    _selection->anchorMin = _selection->anchorMax = label.pivot;
    _selection->position = Rect{min, max}.At(_selection->pivot);
    _selection->size = max - min;
}

// Show has just lit the caret, and an even number of flips leaves it lit at the end, after about
// 8.5 seconds.
Routine TextField::Blink() {
    for (int i = 0; i < 2 * kBlinks; ++i) {
        co_await RealSeconds(kBlinkSeconds);
        _caret->SetActive(!_caret->Active());
    }
}

}  // namespace mg::inline engine
