// The member types of generated messages, where the standard library has none that fits.
//
// Sub-messages are stored untyped and copied through their MessageType, so that a container of sixty of them costs the
// code that includes it no shared_ptr instantiations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/codec/types.hpp"

namespace mg::protocol {

namespace detail {

using Record = std::shared_ptr<void>;

[[noreturn]] void ThrowAbsent(const MessageType& type);
Record Copy(const MessageType& type, const Record& record);
std::vector<Record> Copy(const MessageType& type, const std::vector<Record>& records);
bool Equal(const MessageType& type, const Record& left, const Record& right);
bool Equal(const MessageType& type, const std::vector<Record>& left, const std::vector<Record>& right);

}  // namespace detail

// A sub-message, which may be absent. It tests like a pointer but copies like a value: to have two holders see one
// record, pass Share() from one to the other.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T& value) : _record(T::kType.copy(&value)) {}
    Ref(T&& value) : _record(T::kType.move(&value)) {}
    template <std::same_as<T> U>
    Ref(std::shared_ptr<U> shared) : _record(std::move(shared)) {}

    Ref(const Ref& other) : _record(detail::Copy(T::kType, other._record)) {}
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref other) noexcept {
        _record.swap(other._record);
        return *this;
    }

    explicit operator bool() const { return _record != nullptr; }
    T* get() { return static_cast<T*>(_record.get()); }
    const T* get() const { return static_cast<const T*>(_record.get()); }
    void reset() { _record.reset(); }

    // These throw if the message is absent.
    T& operator*() { return *Checked(); }
    const T& operator*() const { return *Checked(); }
    T* operator->() { return Checked(); }
    const T* operator->() const { return Checked(); }

    // The message, made present first if it was absent.
    T& Ensure() {
        if (!_record) _record = T::kType.create();
        return *get();
    }

    // The message, or one that holds only defaults.
    const T& OrDefault() const {
        static const T kDefault;
        return _record ? *get() : kDefault;
    }

    // The record itself, to keep beyond the enclosing message. Empty if it is absent.
    auto Share() const { return std::static_pointer_cast<T>(_record); }

    bool operator==(const Ref& other) const { return detail::Equal(T::kType, _record, other._record); }
    bool operator==(std::nullptr_t) const { return !_record; }

private:
    friend class FieldWalker;

    T* Checked() const {
        if (!_record) detail::ThrowAbsent(T::kType);
        return static_cast<T*>(_record.get());
    }

    detail::Record _record;
};

// Iterates over a List as over a vector of values.
template <class T>
class ListIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    ListIterator() = default;
    explicit ListIterator(const detail::Record* at) : _at(at) {}
    operator ListIterator<const T>() const
        requires(!std::is_const_v<T>)
    {
        return ListIterator<const T>(_at);
    }

    T& operator*() const { return *operator->(); }
    T* operator->() const { return static_cast<T*>(_at->get()); }
    T& operator[](difference_type offset) const { return *(*this + offset); }

    // The record itself, to keep beyond the list.
    auto Share() const { return std::static_pointer_cast<value_type>(*_at); }

    ListIterator& operator+=(difference_type offset) {
        _at += offset;
        return *this;
    }
    ListIterator& operator-=(difference_type offset) { return *this += -offset; }
    ListIterator& operator++() { return *this += 1; }
    ListIterator& operator--() { return *this -= 1; }
    ListIterator operator++(int) { return ListIterator(_at++); }
    ListIterator operator--(int) { return ListIterator(_at--); }
    friend ListIterator operator+(ListIterator it, difference_type offset) { return it += offset; }
    friend ListIterator operator+(difference_type offset, ListIterator it) { return it += offset; }
    friend ListIterator operator-(ListIterator it, difference_type offset) { return it -= offset; }
    friend difference_type operator-(ListIterator left, ListIterator right) { return left._at - right._at; }
    friend auto operator<=>(const ListIterator&, const ListIterator&) = default;

private:
    const detail::Record* _at = nullptr;
};

// A repeated sub-message. It reads like a vector of values and copies deeply, but each element keeps its address and
// can be shared. Reorder it with Sort and EraseIf: the standard algorithms would move contents between the records.
template <class T>
class List {
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = ListIterator<T>;
    using const_iterator = ListIterator<const T>;

    List() = default;
    List(std::initializer_list<T> values) : List(values.begin(), values.end()) {}
    template <std::same_as<T> U>
    List(std::vector<U> values) : List(std::move_iterator(values.begin()), std::move_iterator(values.end())) {}
    template <std::input_iterator Iterator>
    List(Iterator first, Iterator last) {
        for (; first != last; ++first) push_back(*first);
    }

    List(const List& other) : _records(detail::Copy(T::kType, other._records)) {}
    List(List&&) noexcept = default;
    List& operator=(List other) noexcept {
        _records.swap(other._records);
        return *this;
    }

    iterator begin() { return iterator(_records.data()); }
    iterator end() { return iterator(_records.data() + size()); }
    const_iterator begin() const { return const_iterator(_records.data()); }
    const_iterator end() const { return const_iterator(_records.data() + size()); }
    std::size_t size() const { return _records.size(); }
    bool empty() const { return _records.empty(); }

    // These throw if there is no such element.
    T& operator[](std::size_t index) { return *static_cast<T*>(_records.at(index).get()); }
    const T& operator[](std::size_t index) const { return *static_cast<const T*>(_records.at(index).get()); }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size() - 1]; }
    const T& back() const { return (*this)[size() - 1]; }

    void push_back(const T& value) { _records.push_back(T::kType.copy(&value)); }
    void push_back(T&& value) { _records.push_back(T::kType.move(&value)); }
    template <std::same_as<T> U>
    void push_back(std::shared_ptr<U> shared) {
        if (!shared) detail::ThrowAbsent(T::kType);
        _records.push_back(std::move(shared));
    }
    T& emplace_back() { return *static_cast<T*>(_records.emplace_back(T::kType.create()).get()); }
    iterator insert(const_iterator at, T value) {
        return iterator(std::to_address(_records.insert(Position(at), T::kType.move(&value))));
    }
    iterator erase(const_iterator at) { return iterator(std::to_address(_records.erase(Position(at)))); }
    void clear() { _records.clear(); }
    void reserve(std::size_t count) { _records.reserve(count); }

    std::size_t EraseIf(auto predicate) {
        return std::erase_if(_records, [&](const auto& record) { return std::invoke(predicate, Value(record)); });
    }

    // Stable.
    template <class Less, class Projection = std::identity>
    void Sort(Less less, Projection projection = {}) {
        std::ranges::stable_sort(_records, less, [&](const detail::Record& record) -> decltype(auto) {
            return std::invoke(projection, Value(record));
        });
    }

    // The records themselves, to keep beyond the list.
    auto Share(std::size_t index) const { return std::static_pointer_cast<T>(_records.at(index)); }
    auto ShareAll() const {
        std::vector<std::shared_ptr<T>> shared;
        shared.reserve(size());
        for (const auto& record : _records) shared.push_back(std::static_pointer_cast<T>(record));
        return shared;
    }

    auto ToVector() const { return std::vector<T>(begin(), end()); }

    bool operator==(const List& other) const { return detail::Equal(T::kType, _records, other._records); }

private:
    friend class FieldWalker;

    static const T& Value(const detail::Record& record) { return *static_cast<const T*>(record.get()); }
    auto Position(const_iterator at) const { return _records.begin() + (at - begin()); }

    std::vector<detail::Record> _records;
};

// A required string. It reads as "" until it is set, but only one that was set is written, even if it was set to "".
class RequiredString : public std::string {
public:
    RequiredString() = default;
    RequiredString(std::string text) : std::string(std::move(text)), _assigned(true) {}
    RequiredString(const char* text) : std::string(text), _assigned(true) {}

    // A view is assigned but not converted, as with std::string; the range algorithms could not compare the two
    // otherwise.
    RequiredString& operator=(std::same_as<std::string_view> auto text) { return *this = std::string(text); }

    bool Present() const { return _assigned || !empty(); }

private:
    friend class Reader;

    bool _assigned = false;
};

// The fields that arrived without being declared, byte for byte. Nearly always there are none, so it is one pointer.
class UnknownFields {
public:
    UnknownFields() = default;
    UnknownFields(const UnknownFields& other) {
        if (other._bytes) Append(*other._bytes);
    }
    UnknownFields(UnknownFields&&) noexcept = default;
    UnknownFields& operator=(UnknownFields other) noexcept {
        _bytes.swap(other._bytes);
        return *this;
    }

    std::string_view Data() const { return _bytes ? *_bytes : std::string_view(); }
    void Append(std::string_view fields);

    bool operator==(const UnknownFields& other) const { return Data() == other.Data(); }

private:
    std::unique_ptr<Bytes> _bytes;
};

}  // namespace mg::protocol

template <>
struct fmt::formatter<mg::protocol::RequiredString> : fmt::formatter<std::string_view> {};
