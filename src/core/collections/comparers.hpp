// Three-way comparers, assembled from keys and explicit orders.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mg::core::inline ComparerUtils {

// Negative when x goes first, positive when y does; of any magnitude.
template <class T>
using Comparer = std::function<int(const T& x, const T& y)>;

// For the standard sorts.
template <class ThreeWay>
auto AsLess(ThreeWay comparer) {
    // Strictly below zero, so equal items are not less than each other, as the standard sorts
    // require.
    return [comparer = std::move(comparer)](const auto& x, const auto& y) { return comparer(x, y) < 0; };
}

// Compares by a key taken from each item.
template <class T, class Selector>
Comparer<T> SubComparer(Selector valueSelector, bool descending = false) {
    // The selector is captured by copy, since the comparer outlives this call.
    return [=](const T& x, const T& y) {
        const auto a = std::invoke(valueSelector, descending ? y : x);
        const auto b = std::invoke(valueSelector, descending ? x : y);
        // Needs only operator< on the key, and cannot overflow as a subtraction could. Keys 3 and
        // 5 give 0 - 1 = -1, so 3 goes first; descending swaps them, which gives 1 - 0 = 1, and 5
        // goes first.
        return int(b < a) - int(a < b);
    };
}

// The first comparer that tells two items apart decides.
template <class T>
class MultiComparer {
public:
    // The order of the Add calls is the order of precedence.
    class Builder {
    public:
        Builder& Add(Comparer<T> comparer) {
            _comparers.push_back(std::move(comparer));
            return *this;
        }
        template <class Selector>
        Builder& Add(Selector valueSelector, bool descending) {
            return Add(SubComparer<T>(std::move(valueSelector), descending));
        }
        // Copies the list, so the builder can be extended and built from again.
        MultiComparer Build() const { return MultiComparer(_comparers); }

    private:
        std::vector<Comparer<T>> _comparers;
    };

    explicit MultiComparer(std::vector<Comparer<T>> comparers) : _comparers(std::move(comparers)) {}

    int Compare(const T& x, const T& y) const {
        for (const auto& comparer : _comparers) {
            if (const int order = comparer(x, y)) return order;
        }
        // Reached when every comparer ties, and at once when there are none.
        return 0;
    }
    int operator()(const T& x, const T& y) const { return Compare(x, y); }

private:
    std::vector<Comparer<T>> _comparers;
};

// Orders values by their place in a short list. All others are equal, and go last unless otherFirst.
template <class T>
class OrderedComparer {
public:
    class Builder {
    public:
        Builder& Add(T comparable) {
            _comparables.push_back(std::move(comparable));
            return *this;
        }
        Builder& SetOtherFirst() {
            _otherFirst = true;
            return *this;
        }
        Builder& SetOtherLast() {
            _otherFirst = false;
            return *this;
        }
        OrderedComparer Build() const { return OrderedComparer(_comparables, _otherFirst); }

    private:
        std::vector<T> _comparables;
        bool _otherFirst = false;
    };

    explicit OrderedComparer(std::vector<T> comparables, bool otherFirst = false)
        : _comparables(std::move(comparables)), _otherValue(otherFirst ? -1 : std::numeric_limits<int>::max()) {
        // OrderValue finds the first equal element, so a repeat betrays itself: in {A, B, A} the
        // last A has place 0, not 2. The check uses _comparables, which must be initialized by
        // then.
        for (int i = 0; const T& comparable : _comparables) {
            if (OrderValue(comparable) != i++) throw std::invalid_argument("A value is listed twice in an order");
        }
    }

    // Only the sign is kept. With {A, B} and the others last, B against A gives 1, an unlisted
    // value against B gives 1, and two unlisted values give 0.
    int Compare(const T& x, const T& y) const { return std::clamp(long(OrderValue(x)) - OrderValue(y), -1L, 1L); }
    int operator()(const T& x, const T& y) const { return Compare(x, y); }

private:
    // A linear search for each operand, which suits short lists; T needs operator==.
    int OrderValue(const T& comparable) const {
        const auto found = std::ranges::find(_comparables, comparable);
        return found != _comparables.end() ? int(found - _comparables.begin()) : _otherValue;
    }

    std::vector<T> _comparables;
    int _otherValue;
};

}  // namespace mg::core::inline ComparerUtils
