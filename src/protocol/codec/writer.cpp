#include "protocol/codec/writer.hpp"

#include <algorithm>
#include <cstring>

#include "protocol/codec/errors.hpp"

namespace mg::protocol {

void Writer::Write(std::uint32_t field, const std::string& value) {
    WriteKeyAndVarint(field, protozero::pbf_wire_type::length_delimited, value.size());
    Append(value);
}

void Writer::FailOnEnum(EnumValue value) {
    throw EncodeError(fmt::format("Cannot write {}: it is no value of {}", value.number, value.type->fullName));
}

void Writer::Append(std::string_view bytes) {
    Reserve(bytes.size());
    _at = std::copy(bytes.begin(), bytes.end(), _at);
}

void Writer::InsertLongLength(std::size_t start) {
    const std::size_t length = Size() - start;
    const auto extra = static_cast<std::size_t>(protozero::length_of_varint(length) - 1);
    Reserve(extra);
    std::memmove(_begin + start + extra, _begin + start, length);
    protozero::add_varint_to_buffer(_begin + start - 1, length);
    _at += extra;
}

void Writer::Grow(std::size_t size) {
    const std::size_t capacity = 4 * Size() + size;
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    _at = std::copy(_begin, _at, larger.get());
    _large = std::move(larger);
    _begin = _large.get();
    _end = _begin + capacity;
}

}  // namespace mg::protocol
