// Queues and a stack whose waiting items can be looked at, removed and reordered. Reading past the end gives T{}.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/collections/comparers.hpp"

namespace mg::core {

// What the queue and the stack share. Index 0 is the oldest item.
template <class T>
class EditableSequence {
public:
    int Count() const { return int(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    T Get(int index) const { return index < Count() ? _items[Checked(index)] : T{}; }
    bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    std::vector<T> ToList() const { return _items; }

    void RemoveAt(int index) { _items.erase(_items.begin() + Checked(index)); }
    // Removes the oldest equal item, and tells whether there was one.
    bool Remove(const T& item) {
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (found == _items.end()) return false;
        _items.erase(found);
        return true;
    }
    template <class Predicate>
    void RemoveAll(Predicate predicate) {
        std::erase_if(_items, predicate);
    }
    void Clear() { _items.clear(); }

protected:
    T Take(int index) {
        if (IsEmpty()) return T{};
        T item = std::move(_items[index]);
        RemoveAt(index);
        return item;
    }

    std::vector<T> _items;

private:
    int Checked(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("No item at this position");
        return index;
    }
};

template <class T>
class EditableQueue : public EditableSequence<T> {
public:
    void Enqueue(T item) { this->_items.push_back(std::move(item)); }
    void Enqueue(const std::vector<T>& items) { this->_items.insert(this->_items.end(), items.begin(), items.end()); }
    T Dequeue() { return this->Take(0); }
    T Peek() const { return this->Get(0); }
    void Sort(const Comparer<T>& comparer) { std::ranges::stable_sort(this->_items, AsLess(comparer)); }
};

// Keeps the smallest item at the head; equal items leave in the order in which they came.
template <class T>
class OrderedEditableQueue : public EditableSequence<T> {
public:
    explicit OrderedEditableQueue(Comparer<T> itemsComparer) : _itemsComparer(std::move(itemsComparer)) {}

    void Enqueue(T item) {
        this->_items.push_back(std::move(item));
        Sort(_itemsComparer);
    }
    T Dequeue() { return this->Take(0); }
    T Peek() const { return this->Get(0); }
    // Holds until the next Enqueue.
    void Sort(const Comparer<T>& comparer) { std::ranges::stable_sort(this->_items, AsLess(comparer)); }

private:
    Comparer<T> _itemsComparer;
};

template <class T>
class EditableStack : public EditableSequence<T> {
public:
    void Push(T item) { this->_items.push_back(std::move(item)); }
    T Pop() { return this->Take(this->Count() - 1); }
    T Peek() const { return this->IsEmpty() ? T{} : this->_items.back(); }
    // Bottom first.
    std::vector<T>& Items() { return this->_items; }
    const std::vector<T>& Items() const { return this->_items; }
};

}  // namespace mg::core
