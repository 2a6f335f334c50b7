/*
 * Turns HTML text into a flat list of top-level nodes: elements, runs of text and comments. What
 * lies inside an element is not kept as a tree; its text, at any depth, is added to the innerText
 * of the top-level element that holds it. Reader moves one position, _at, forward through the
 * text, and its list of open element names decides whether a piece belongs to the top level.
 * Broken markup is never an error: it is read as text, dropped, or taken to run to the end.
 */
#include "modes/news/html/html_document.hpp"

#include <algorithm>
#include <charconv>
#include <map>

namespace mg::modes::html {
namespace {

// Elements that never hold anything, so that an open one does not swallow what follows.
const std::set<std::string, std::less<>> kVoidElements{"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                                       "input", "link", "meta", "param", "source", "track", "wbr"};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
bool IsNameEnd(char c) {
    return IsSpace(c) || c == '>' || c == '/' || c == '=';
}

// Reads left to right, once. Open elements are a list, never a call stack, so any depth of nesting costs no more than
// its length in text.
class Reader {
public:
    Reader(std::string_view html, const std::set<std::string, std::less<>>& rawTextElements, std::size_t mostElements)
        : _html(html), _rawTextElements(rawTextElements), _mostElements(mostElements) {}

    // Uses the reader up, as the nodes are moved out. The count is tested before each step, so
    // with a limit of 2 reading goes on at 2 elements and stops at 3. Text nodes are not counted.
    std::vector<HtmlNode> Read() {
        while (_at < _html.size() && _elements <= _mostElements) {
            if (_html[_at] == '<' && TryTag()) continue;
            // A '<' that opens no tag is text. Searching from the next character guarantees
            // progress: "a < b" is read as "a " and then "< b", which Text joins into one node.
            const std::size_t next = std::min(_html.find('<', _at + 1), _html.size());
            Text(_html.substr(_at, next - _at));
            _at = next;
        }
        return std::move(_nodes);
    }

private:
    bool AtEnd() const { return _at >= _html.size(); }
    char Peek(std::size_t ahead = 0) const { return _at + ahead < _html.size() ? _html[_at + ahead] : '\0'; }

    // Text at the top level becomes a text node, and inside an element its inner text.
    void Text(std::string_view text) {
        if (!_open.empty()) {
            // While anything is open, no node is added, so the last node is the top-level element
            // around this text. "x<b>y<i>z</i></b>w" gives the text "x", a b with "yz", and the
            // text "w".
            _nodes.back().innerText += text;
        } else if (!_nodes.empty() && _nodes.back().IsText() && _lastWasText) {
            _nodes.back().innerText += text;
        } else {
            _nodes.push_back({.kind = HtmlNode::Kind::Text, .name = "#text", .innerText = std::string(text)});
        }
        _lastWasText = _open.empty();
    }

    bool TryTag() {
        // Peek gives a zero character past the end, so a '<' at the very end falls through to
        // false. So do "<3" and "</ ", which stay as text.
        const char next = Peek(1);
        if (next == '!' || next == '?') return Markup();
        if (next == '/' && IsLetter(Peek(2))) return EndTag();
        if (IsLetter(next)) return StartTag();
        return false;
    }

    // A comment, or a declaration, which counts as one.
    bool Markup() {
        std::string_view content;
        if (_html.substr(_at).starts_with("<!--")) {
            const std::size_t end = _html.find("-->", _at + 4);
            // For "<!--a-->" at position 0 the end is found at 5, so the content is 5 - 0 - 4 = 1
            // character long. Without an end mark the comment takes the rest of the text.
            content = _html.substr(_at + 4, end == std::string_view::npos ? std::string_view::npos : end - _at - 4);
            _at = end == std::string_view::npos ? _html.size() : end + 3;
        } else {
            const std::size_t end = _html.find('>', _at);
            content = _html.substr(_at + 2, end == std::string_view::npos ? std::string_view::npos : end - _at - 2);
            _at = end == std::string_view::npos ? _html.size() : end + 1;
        }
        // A comment inside an element is dropped and does not reach its innerText.
        if (_open.empty()) {
            _nodes.push_back({.kind = HtmlNode::Kind::Comment, .name = "#comment", .innerText = std::string(content)});
            _lastWasText = false;
            ++_elements;
        }
        return true;
    }

    std::string Name() {
        std::string name;
        while (!AtEnd() && !IsNameEnd(Peek())) name += Lower(_html[_at++]);
        return name;
    }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) ++_at;
    }

    // A quoted value may hold spaces and '>', and without its closing quote it runs to the end of
    // the text. An unquoted one stops at a space or '>' but keeps '/', so that paths stay whole.
    // Entities are left undecoded.
    std::string Value() {
        const char quote = Peek();
        if (quote == '"' || quote == '\'') {
            const std::size_t end = _html.find(quote, _at + 1);
            std::string value(
                _html.substr(_at + 1, end == std::string_view::npos ? std::string_view::npos : end - _at - 1));
            _at = end == std::string_view::npos ? _html.size() : end + 1;
            return value;
        }
        std::string value;
        while (!AtEnd() && !IsSpace(Peek()) && Peek() != '>') value += _html[_at++];
        return value;
    }

    bool StartTag() {
        ++_at;
        HtmlNode element{.name = Name()};
        bool selfClosing = false;
        while (true) {
            SkipSpace();
            if (AtEnd()) break;
            if (Peek() == '>') {
                ++_at;
                break;
            }
            if (Peek() == '/') {
                ++_at;
                // Only a '/' directly before '>' closes the element; one elsewhere in the tag is
                // skipped.
                selfClosing = Peek() == '>';
                continue;
            }
            std::string attribute = Name();
            if (attribute.empty()) {  // a stray '=', say
                // Space, '>' and '/' have been dealt with above, so only '=' can give an empty
                // name here. Stepping over it keeps the loop from standing still.
                ++_at;
                continue;
            }
            SkipSpace();
            std::string value;
            if (Peek() == '=') {
                ++_at;
                SkipSpace();
                value = Value();
            }
            element.attributes.emplace_back(std::move(attribute), std::move(value));
        }

        // Copied because the element may be moved into _nodes, while the name is still needed
        // below.
        const std::string name = element.name;
        if (_open.empty()) {
            _nodes.push_back(std::move(element));
            _lastWasText = false;
            ++_elements;
        }
        // These are never put on the open list, so text after "<br>" or "<div/>" at the top level
        // becomes a node of its own.
        if (selfClosing || kVoidElements.contains(name)) return true;
        if (_rawTextElements.contains(name)) {
            RawText(name);
            return true;
        }
        _open.push_back(name);
        ++_openCount[name];
        return true;
    }

    // Everything up to the element's own end tag, in any letter case, or to the end of the text.
    void RawText(const std::string& name) {
        std::size_t end = _at;
        while ((end = _html.find("</", end)) != std::string_view::npos) {
            std::size_t after = end + 2;
            // The given name is already in lower case, so only the text's side is lowered. For
            // "style", "</STYLE >" ends the element, while "</styles>" does not, because 's' is
            // not the end of a name.
            const bool named = std::ranges::equal(_html.substr(after, name.size()), name,
                                                  [](char a, char b) { return Lower(a) == b; });
            after += name.size();
            if (named && (after >= _html.size() || IsNameEnd(_html[after]))) break;
            end += 2;
        }
        const std::size_t stop = end == std::string_view::npos ? _html.size() : end;
        const std::string_view content = _html.substr(_at, stop - _at);
        _nodes.back().innerText += content;  // the element itself, or the top-level one that holds it
        _at = stop;
        if (end != std::string_view::npos) {
            const std::size_t close = _html.find('>', end);
            _at = close == std::string_view::npos ? _html.size() : close + 1;
        }
    }

    // Closes the innermost open element of that name and all inside it; an end tag that closes nothing is dropped.
    bool EndTag() {
        _at += 2;
        const std::string name = Name();
        const std::size_t close = _html.find('>', _at);
        _at = close == std::string_view::npos ? _html.size() : close + 1;
        const auto count = _openCount.find(name);
        // Makes sure that the name is on the open list, so the loop below finds it before the list
        // runs empty. With div, b and i open, "</b>" closes i and b and leaves div; a "</p>" is
        // ignored.
        if (count == _openCount.end() || count->second == 0) return true;
        while (true) {
            const std::string top = std::move(_open.back());
            _open.pop_back();
            --_openCount[top];
            if (top == name) break;
        }
        return true;
    }

    std::string_view _html;
    const std::set<std::string, std::less<>>& _rawTextElements;
    std::size_t _mostElements;
    std::size_t _elements = 0;  // at the top level, comments included
    std::size_t _at = 0;
    std::vector<HtmlNode> _nodes;
    std::vector<std::string> _open;  // innermost last
    // How often each name stands in _open. The two must change together; the count spares EndTag a
    // search through the whole list for each stray end tag.
    std::map<std::string, int, std::less<>> _openCount;
    bool _lastWasText = false;
};

}  // namespace

bool HtmlNode::HasAttribute(std::string_view attribute) const {
    // Compares exactly. The reader stores names in lower case, so a name asked for in upper case
    // is not found.
    return std::ranges::any_of(attributes, [&](const auto& pair) { return pair.first == attribute; });
}

std::string HtmlNode::GetAttributeValue(std::string_view attribute, std::string fallback) const {
    // If the tag repeats an attribute, the first one counts.
    const auto found = std::ranges::find(attributes, attribute, &std::pair<std::string, std::string>::first);
    return found == attributes.end() ? std::move(fallback) : found->second;
}

int HtmlNode::GetAttributeValue(std::string_view attribute, int fallback) const {
    const auto found = std::ranges::find(attributes, attribute, &std::pair<std::string, std::string>::first);
    if (found == attributes.end()) return fallback;
    std::string_view text = found->second;
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number that fits an int: " +12 " gives 12, while "12px", "1.5"
    // and a number too large give the fallback.
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

// The nodes own their strings, so html and the set only have to last for this call. Names in
// rawTextElements must be in lower case, since they are compared with lowered tag names.
HtmlDocument HtmlDocument::Load(std::string_view html, const std::set<std::string, std::less<>>& rawTextElements,
                                std::size_t mostElements) {
    HtmlDocument document;
    document._childNodes = Reader(html, rawTextElements, mostElements).Read();
    return document;
}

}  // namespace mg::modes::html
