/*
 * Splits the short text form of keys into times, eases and value texts, and turns these into
 * numeric curves on request. Parse checks only the times, the eases and the order; a value is
 * checked when a caller asks for it as a number, vector, colour or flag. Gradient goes through
 * both steps at once and keeps the four colour curves.
 */
#include "engine/animation/keys.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/reflection/enum_names.hpp"
#include "engine/reflection/parsing.hpp"

namespace mg::inline engine {
namespace {

// Turns keys of several numbers into one curve per number: (1, 2) at time 0 and (3, 4) at time 1
// give a curve of 1 and 3 and another of 2 and 4. Each curve repeats the key's time and ease.
// Without keys there are no curves.
template <class Parser>
std::vector<Curve> Channels(const Keys& keys, const Parser& parse) {
    std::vector<Curve> channels;
    for (const Keys::Key& key : keys.keys) {
        const auto numbers = parse(key.value);
        channels.resize(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) channels[i].keys.push_back({key.time, numbers[i], key.ease});
    }
    return channels;
}

}  // namespace

Keys Keys::Parse(std::string_view text, Ease defaultEase) {
    if (text.find(':') == text.npos) return {{{.value = std::string(Trim(text))}}};
    Keys parsed;
    for (const auto key : SplitList(text, ';')) {
        const auto colon = key.find(':');
        // Only the first colon divides a key, so its value may contain more of them. "0.2 outBack:
        // 1" gives the parts "0.2" and "outBack".
        const auto when = SplitList(key.substr(0, colon), ' ');
        if (colon == key.npos || when.empty() || when.size() > 2) ThrowExpected("'time [ease]: value'", key);
        const float time = ParseNumber<float>(when[0]);
        // The first key may not lie before 0. Two keys may share a time, and the lookup in TextAt
        // relies on this order.
        if (time < (parsed.keys.empty() ? 0 : parsed.Duration()))
            throw std::invalid_argument("keys must be in time order");
        const Ease ease = when.size() == 2 ? ParseEnum<Ease>(when[1]) : defaultEase;
        parsed.keys.push_back({time, ease, std::string(Trim(key.substr(colon + 1)))});
    }
    return parsed;
}

const std::string& Keys::TextAt(float time) const {
    // Finds the first key after the time and steps back by one. With "1: a; 2: b", time 1.5 gives
    // a, time 2 gives b, and time 0 also gives a, as there is nothing earlier. There must be at
    // least one key.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return (next == keys.begin() ? *next : next[-1]).value;
}

std::vector<Curve> Keys::Numbers() const {
    return Channels(*this, [](std::string_view text) { return std::array{ParseNumber<float>(text)}; });
}

std::vector<Curve> Keys::Vectors() const {
    return Channels(*this, [](std::string_view text) {
        const Vec2 vector = ParseVec2(text);
        return std::array{vector.x, vector.y};
    });
}

std::vector<Curve> Keys::Colors() const {
    return Channels(*this, [](std::string_view text) {
        const Color color = Color::Parse(text);
        return std::array{color.r, color.g, color.b, color.a};
    });
}

std::vector<Curve> Keys::Flags() const {
    auto channels = Channels(*this, [](std::string_view text) { return std::array{float(ParseBool(text))}; });
    // An ease written in the text is overridden, since a flag has no value between 0 and 1.
    for (Curve::Key& key : channels.front().keys) key.ease = Ease::Step;
    return channels;
}

Gradient Gradient::Parse(std::string_view text) {
    Gradient gradient;
    gradient._channels = Keys::Parse(text).Colors();
    return gradient;
}

Color Gradient::Evaluate(float time) const {
    if (_channels.empty()) return {};
    return {_channels[0].Evaluate(time), _channels[1].Evaluate(time), _channels[2].Evaluate(time),
            _channels[3].Evaluate(time)};
}

}  // namespace mg::inline engine
