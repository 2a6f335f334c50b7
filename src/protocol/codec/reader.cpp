#include "protocol/codec/reader.hpp"

#include <protozero/varint.hpp>

#include "protocol/codec/errors.hpp"

namespace mg::protocol {

namespace {

using protozero::pbf_wire_type;

// No declared field is a group, but an undeclared one may be.
constexpr auto kGroupStart = static_cast<pbf_wire_type>(3);
constexpr auto kGroupEnd = static_cast<pbf_wire_type>(4);

}  // namespace

void Reader::Read(std::string& value) {
    value = Payload();
}

void Reader::Read(RequiredString& value) {
    value.assign(Payload());
    value._assigned = true;
}

void Reader::Read(std::optional<Bytes>& value) {
    const std::string_view payload = Payload();
    if (value) {
        value->append(payload);
    } else {
        value.emplace(payload);
    }
}

void Reader::Read(std::vector<std::string>& values) {
    values.emplace_back(Payload());
}

void Reader::Read(UnknownFields& fields) {
    const char* start = _fieldStart;
    SkipValue();
    fields.Append({start, _at});
}

const char* Reader::Enter() {
    const std::string_view payload = Payload();
    Descend();
    _at = payload.data();
    return std::exchange(_end, payload.data() + payload.size());
}

std::uint64_t Reader::LongVarint() {
    try {
        return protozero::decode_varint(&_at, _end);
    } catch (const protozero::varint_too_long_exception&) {
        Fail("a number is longer than ten bytes");
    } catch (const protozero::end_of_buffer_exception&) {
        Fail("the input ends inside a number");
    }
}

std::string_view Reader::Payload() {
    if (WireType() != pbf_wire_type::length_delimited) FailOnWireType();
    return Take(Varint());
}

std::string_view Reader::Take(std::uint64_t size) {
    if (size > static_cast<std::uint64_t>(_end - _at)) Fail("the input ends inside a value");
    return {std::exchange(_at, _at + size), size};
}

void Reader::Descend() {
    if (++_depth > kMaxDepth) Fail("the input is nested too deeply");
}

void Reader::SkipValue() {
    if (WireType() == kGroupStart) return SkipGroup();
    switch (WireType()) {
    case pbf_wire_type::varint: Varint(); break;
    case pbf_wire_type::fixed64: Take(8); break;
    case pbf_wire_type::length_delimited: Payload(); break;
    case pbf_wire_type::fixed32: Take(4); break;
    default: FailOnWireType();
    }
}

void Reader::SkipGroup() {
    const std::uint32_t group = Number();
    Descend();
    while (true) {
        if (Next() == 0) Fail("the input ends inside a group");
        if (WireType() == kGroupEnd && Number() == group) break;
        SkipValue();
    }
    --_depth;
}

void Reader::FailOnEnum(EnumValue value) const {
    Fail(fmt::format("{} is no value of {}", value.number, value.type->fullName));
}

void Reader::FailOnWireType() const {
    Fail(fmt::format("wire type {} does not fit", _key & 7));
}

void Reader::Fail(std::string_view problem) const {
    throw DecodeError(fmt::format("{} (field {})", problem, Number()));
}

}  // namespace mg::protocol
