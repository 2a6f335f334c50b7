/*
 * Turns a message's members into fields, matching each Add to its FieldInfo by position alone, so
 * the calls must follow the declared order and not outnumber the declared fields. Begin opens a
 * field, Append fills it and End hands it to the visitor, if there is one. Without a visitor the
 * fields pile up until Fields() takes them.
 */
#include "protocol/codec/field_walker.hpp"

namespace mg::protocol {

FieldWalker::FieldWalker(const MessageType& type) : _type(type) {
    _fields.reserve(type.fields.size());
}

FieldWalker::FieldWalker(const MessageType& type, FieldVisitor& visitor) : _type(type), _visitor(&visitor) {
    _fields.reserve(1);
}

void FieldWalker::Add(std::int32_t value) {
    Add(std::int64_t{value});
}

void FieldWalker::Add(std::int64_t value) {
    AddScalar(value, value == 0);
}

void FieldWalker::Add(bool value) {
    AddScalar(value, !value);
}

void FieldWalker::Add(const std::string& value) {
    AddScalar(std::string_view(value), value.empty());
}

void FieldWalker::Add(const RequiredString& value) {
    Begin();
    // A string set to "" is appended and so counts as set; one that was never set leaves the field
    // without values.
    if (value.Present()) Append(std::string_view(value));
    End();
}

void FieldWalker::Add(const std::optional<Bytes>& value) {
    Begin();
    if (value) Append(std::string_view(*value));
    End();
}

void FieldWalker::Add(const std::vector<std::int32_t>& values) {
    Begin();
    for (std::int64_t value : values) Append(value);
    End();
}

void FieldWalker::Add(const std::vector<std::int64_t>& values) {
    Begin();
    for (std::int64_t value : values) Append(value);
    End();
}

void FieldWalker::Add(const std::vector<std::string>& values) {
    Begin();
    for (std::string_view value : values) Append(value);
    End();
}

void FieldWalker::AddEnum(EnumValue value, bool isDefault) {
    AddScalar(value, isDefault);
}

void FieldWalker::AddMessages(const MessageType& type, std::span<const detail::Record> records) {
    Begin();
    for (const detail::Record& record : records) Append(AnyMessage(type, record));
    End();
}

void FieldWalker::AddScalar(FieldValue value, bool isDefault) {
    const FieldInfo& info = _type.fields[_walked];
    const bool isSet = !isDefault || info.label == FieldLabel::Required;
    if (_visitor) {
        // This path skips Begin, so it has to advance the position itself.
        ++_walked;
        _visitor->VisitValue(info, isSet, std::move(value));
        return;
    }
    Begin();
    Append(std::move(value));
    // Append has just marked the field as set. An optional 0 must end up unset, though its value
    // stays listed; a required 0 stays set.
    _fields.back().isSet = isSet;
}

void FieldWalker::Begin() {
    _fields.push_back({.info = _type.fields[_walked++], .isSet = false, .values = std::move(_spare)});
}

void FieldWalker::End() {
    if (!_visitor) return;
    _visitor->Visit(_fields.back());
    // Takes the vector back before the field is popped, so that its capacity serves the next one.
    // A visitor must not hold on to references into the field.
    _spare = std::move(_fields.back().values);
    _spare.clear();
    _fields.pop_back();
}

void FieldWalker::Append(FieldValue value) {
    _fields.back().isSet = true;
    _fields.back().values.push_back(std::move(value));
}

}  // namespace mg::protocol
