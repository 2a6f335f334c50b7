// What the game asks of its lists beyond the standard algorithms. Where there is no such element the result is T{}.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/math/random.hpp"

namespace mg::core::inline Extensions {

// Appends the item unless the list has it, and tells whether it did.
template <class T>
bool AddExclusive(std::vector<T>& list, const std::type_identity_t<T>& item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}

// Appends those that the list lacks. True only if there were items and none was skipped.
template <class T>
bool AddRangeExclusive(std::vector<T>& list, const std::vector<T>& items) {
    bool allAdded = !items.empty();
    for (const T& item : items) allAdded &= AddExclusive(list, item);
    return allAdded;
}

// Takes the first match out of the list.
template <class T, class Predicate>
T Remove(std::vector<T>& list, Predicate match) {
    const auto found = std::ranges::find_if(list, match);
    if (found == list.end()) return T{};
    T item = std::move(*found);
    list.erase(found);
    return item;
}

// Removes the first element that equals the one at the index.
template <class T>
T RemoveElementAt(std::vector<T>& data, int index) {
    const T wanted = data.at(std::size_t(index));
    return Remove(data, [&](const T& item) { return item == wanted; });
}

// Among equal keys the last element wins.
template <class T, class Key>
T GetMax(const std::vector<T>& data, Key key) {
    return data.empty() ? T{} : *std::ranges::max_element(data.rbegin(), data.rend(), {}, key);
}

template <class T, class Key>
T GetMin(const std::vector<T>& data, Key key) {
    return data.empty() ? T{} : *std::ranges::min_element(data.rbegin(), data.rend(), {}, key);
}

// The element after the given one, round and round; the first if that is not in the list.
template <class T>
T Next(const std::vector<T>& source, const std::type_identity_t<T>& itemToFind) {
    if (source.empty()) return T{};
    const auto found = std::find(source.begin(), source.end() - 1, itemToFind);
    return found == source.end() - 1 ? source.front() : found[1];
}

// The element at the nearest valid index.
template <class T>
T GetValueSafely(const std::vector<T>& array, int index) {
    return array.empty() ? T{} : array[std::size_t(std::clamp(index, 0, int(array.size()) - 1))];
}

// Each index has a chance in proportion to its weight; 0 if no weight is positive.
int GetRandomWeightedIndex(std::span<const float> weights);

template <class T>
T GetRandom(const std::vector<T>& data) {
    return GetValueSafely(data, Random::Current().Range(0, int(data.size())));
}

template <class T>
T GetRandom(const std::vector<T>& data, std::span<const float> weights) {
    if (data.empty()) return T{};
    if (data.size() != weights.size()) throw std::invalid_argument("Data and weights elements count differs");
    return data[std::size_t(GetRandomWeightedIndex(weights))];
}

}  // namespace mg::core::inline Extensions
