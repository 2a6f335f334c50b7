// Reads fields from encoded data. Every failure is a DecodeError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <protozero/types.hpp>

#include "protocol/codec/fields.hpp"

namespace mg::protocol {

// Generated for each message and each enum.
template <class T>
void ReadFields(T& message, Reader& in);
template <class E>
bool IsDeclared(E value);

class Reader {
public:
    static constexpr int kMaxDepth = 64;

    explicit Reader(std::string_view data) : _at(data.data()), _end(data.data() + data.size()) {}

    // Moves to the next field and returns its number, or 0 at the end of the current message.
    std::uint32_t Next() {
        if (_at == _end) return 0;
        _fieldStart = _at;
        _key = Varint();
        if (Number() == 0 || _key > UINT32_MAX) [[unlikely]]
            Fail("the field number is not valid");
        return Number();
    }

    // Each of these reads the current field into a member.

    void Read(std::int32_t& value) { value = static_cast<std::int32_t>(VarintField()); }
    void Read(std::int64_t& value) { value = static_cast<std::int64_t>(VarintField()); }
    void Read(bool& value) {
        const std::uint64_t number = VarintField();
        if (number > 1) [[unlikely]]
            Fail("a bool is neither 0 nor 1");
        value = number == 1;
    }
    template <Enum E>
    void Read(E& value) {
        value = Converted<E>(VarintField());
    }

    void Read(std::string& value);
    void Read(RequiredString& value);
    void Read(std::optional<Bytes>& value);
    void Read(std::vector<std::string>& values);

    // Numbers come one to a field, or packed.
    template <class T>
    [[gnu::noinline]] void Read(std::vector<T>& values) {
        if (WireType() != protozero::pbf_wire_type::length_delimited) {
            if (values.empty()) values.reserve(kFirstCapacity);
            values.push_back(Converted<T>(VarintField()));
            return;
        }
        const char* outerEnd = Enter();
        while (_at != _end) values.push_back(Converted<T>(Varint()));
        Leave(outerEnd);
    }

    template <class T>
    void Read(Ref<T>& message) {
        const char* outerEnd = Enter();
        ReadFields(message.Ensure(), *this);
        Leave(outerEnd);
    }
    template <class T>
    void Read(List<T>& messages) {
        const char* outerEnd = Enter();
        if (messages.empty()) messages.reserve(kFirstCapacity);
        ReadFields(messages.emplace_back(), *this);
        Leave(outerEnd);
    }

    // Keeps the current field, which the message does not declare.
    void Read(UnknownFields& fields);

    [[noreturn]] void FailOnEnum(EnumValue value) const;

private:
    // Spares a short list the reallocations at its second and third element.
    static constexpr std::size_t kFirstCapacity = 4;

    std::uint32_t Number() const { return static_cast<std::uint32_t>(_key >> 3); }
    protozero::pbf_wire_type WireType() const { return static_cast<protozero::pbf_wire_type>(_key & 7); }

    std::uint64_t Varint() {
        if (_at != _end && static_cast<unsigned char>(*_at) < 0x80) [[likely]]
            return *_at++;
        return LongVarint();
    }
    std::uint64_t VarintField() {
        if (WireType() != protozero::pbf_wire_type::varint) [[unlikely]]
            FailOnWireType();
        return Varint();
    }
    template <class T>
    T Converted(std::uint64_t number) const {
        const auto value = static_cast<T>(number);
        if constexpr (Enum<T>) {
            if (!IsDeclared(value)) [[unlikely]]
                FailOnEnum(EnumValue::Of(value));
        }
        return value;
    }

    // Narrows the input to the current field's payload, and returns the end that Leave restores.
    const char* Enter();
    void Leave(const char* outerEnd) {
        _end = outerEnd;
        --_depth;
    }

    std::uint64_t LongVarint();
    std::string_view Payload();
    std::string_view Take(std::uint64_t size);
    void Descend();
    void SkipValue();
    void SkipGroup();
    [[noreturn]] void FailOnWireType() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    const char* _at;
    const char* _end;
    const char* _fieldStart = nullptr;
    std::uint64_t _key = 0;
    int _depth = 0;
};

}  // namespace mg::protocol
