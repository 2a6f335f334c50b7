/*
 * Copies and compares untyped records through the function pointers of their MessageType, which
 * must be the type that each record was created with. Ref and List build their value semantics on
 * this.
 */
#include "protocol/codec/fields.hpp"

#include <stdexcept>

namespace mg::protocol {

void detail::ThrowAbsent(const MessageType& type) {
    throw std::logic_error(fmt::format("The {} is absent", type.name));
}

detail::Record detail::Copy(const MessageType& type, const Record& record) {
    // An absent message stays absent in the copy.
    return record ? type.copy(record.get()) : nullptr;
}

std::vector<detail::Record> detail::Copy(const MessageType& type, const std::vector<Record>& records) {
    std::vector<Record> copies;
    copies.reserve(records.size());
    for (const Record& record : records) copies.push_back(type.copy(record.get()));
    return copies;
}

bool detail::Equal(const MessageType& type, const Record& left, const Record& right) {
    // The same record, or two absent ones, are equal without a look inside; an absent one never
    // equals a present one.
    return left == right || (left && right && type.equal(left.get(), right.get()));
}

bool detail::Equal(const MessageType& type, const std::vector<Record>& left, const std::vector<Record>& right) {
    return std::ranges::equal(left, right, [&](const Record& a, const Record& b) { return Equal(type, a, b); });
}

void UnknownFields::Append(std::string_view fields) {
    if (fields.empty()) return;
    if (!_bytes) _bytes = std::make_unique<Bytes>();
    _bytes->append(fields);
}

}  // namespace mg::protocol
