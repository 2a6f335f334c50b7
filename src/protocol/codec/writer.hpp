// Writes fields into a growing buffer, in one pass: a sub-message gets one byte for its length, and is moved up in the
// few cases where that was not enough.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include "protocol/codec/fields.hpp"

namespace mg::protocol {

// Generated for each message and each enum.
template <class T>
void WriteFields(const T& message, Writer& out);
template <class E>
bool IsDeclared(E value);

class Writer {
public:
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::string_view Data() const { return {_begin, _at}; }

    // Each of these writes a member unless it is absent. Leaving out defaults is up to the caller.

    [[gnu::always_inline]] void Write(std::uint32_t field, std::int64_t value) {
        WriteKeyAndVarint(field, protozero::pbf_wire_type::varint, static_cast<std::uint64_t>(value));
    }
    template <Enum E>
    [[gnu::always_inline]] void Write(std::uint32_t field, E value) {
        if (!IsDeclared(value)) [[unlikely]]
            FailOnEnum(EnumValue::Of(value));
        Write(field, static_cast<std::int64_t>(value));
    }

    void Write(std::uint32_t field, const std::string& value);
    void Write(std::uint32_t field, const RequiredString& value) {
        if (value.Present()) Write(field, static_cast<const std::string&>(value));
    }
    void Write(std::uint32_t field, const std::optional<Bytes>& value) {
        if (value) Write(field, *value);
    }

    template <class T>
    [[gnu::always_inline]] void Write(std::uint32_t field, const std::vector<T>& values) {
        for (const T& value : values) Write(field, value);
    }
    template <class T>
    [[gnu::always_inline]] void Write(std::uint32_t field, const Ref<T>& message) {
        if (message) WriteMessage(field, *message.get());
    }
    template <class T>
    [[gnu::always_inline]] void Write(std::uint32_t field, const List<T>& messages) {
        for (const T& message : messages) WriteMessage(field, message);
    }

    void Write(const UnknownFields& fields) {
        if (!fields.Data().empty()) [[unlikely]]
            Append(fields.Data());
    }

    [[noreturn]] static void FailOnEnum(EnumValue value);

private:
    static constexpr std::size_t kMaxKeyAndVarint = 5 + protozero::max_varint_length;

    std::size_t Size() const { return static_cast<std::size_t>(_at - _begin); }
    void Reserve(std::size_t size) {
        if (static_cast<std::size_t>(_end - _at) < size) [[unlikely]]
            Grow(size);
    }

    [[gnu::always_inline]] void WriteKeyAndVarint(std::uint32_t field, protozero::pbf_wire_type type,
                                                  std::uint64_t value) {
        Reserve(kMaxKeyAndVarint);
        char* at = _at;
        at += protozero::add_varint_to_buffer(at, field << 3 | static_cast<std::uint32_t>(type));
        _at = at + protozero::add_varint_to_buffer(at, value);
    }

    template <class T>
    [[gnu::always_inline]] void WriteMessage(std::uint32_t field, const T& message) {
        WriteKeyAndVarint(field, protozero::pbf_wire_type::length_delimited, 0);
        const std::size_t start = Size();
        WriteFields(message, *this);
        if (const std::size_t length = Size() - start; length < 0x80) {
            _begin[start - 1] = static_cast<char>(length);
        } else {
            InsertLongLength(start);
        }
    }

    void Append(std::string_view bytes);
    void InsertLongLength(std::size_t start);
    void Grow(std::size_t size);

    std::array<char, 1024> _small;
    std::unique_ptr<char[]> _large;
    char* _begin = _small.data();
    char* _at = _begin;
    char* _end = _begin + _small.size();
};

}  // namespace mg::protocol
