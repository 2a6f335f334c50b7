// Collects the fields of a message: generated code calls Add once for each, in declaration order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/codec/fields.hpp"
#include "protocol/codec/reflection.hpp"

namespace mg::protocol {

class FieldWalker {
public:
    explicit FieldWalker(const MessageType& type);
    // Shows each field to the visitor as soon as it is complete, and keeps none.
    FieldWalker(const MessageType& type, FieldVisitor& visitor);

    void Add(std::int32_t value);
    void Add(std::int64_t value);
    void Add(bool value);
    void Add(const std::string& value);
    void Add(const RequiredString& value);
    void Add(const std::optional<Bytes>& value);
    void Add(const std::vector<std::int32_t>& values);
    void Add(const std::vector<std::int64_t>& values);
    void Add(const std::vector<std::string>& values);

    template <Enum E>
    void Add(E value, E defaultValue) {
        AddEnum(EnumValue::Of(value), value == defaultValue);
    }
    template <Enum E>
    void Add(const std::vector<E>& values) {
        Begin();
        for (E value : values) Append(EnumValue::Of(value));
        End();
    }
    template <class T>
    void Add(const Ref<T>& message) {
        AddMessages(T::kType, {&message._record, message ? 1u : 0u});
    }
    template <class T>
    void Add(const List<T>& messages) {
        AddMessages(T::kType, messages._records);
    }

    std::vector<Field> Fields() && { return std::move(_fields); }

private:
    void Begin();
    void End();
    void Append(FieldValue value);
    void AddScalar(FieldValue value, bool isDefault);
    void AddEnum(EnumValue value, bool isDefault);
    void AddMessages(const MessageType& type, std::span<const detail::Record> records);

    const MessageType& _type;
    std::vector<Field> _fields;  // with a visitor, only the field being walked
    std::size_t _walked = 0;
    FieldVisitor* _visitor = nullptr;
    std::vector<FieldValue> _spare;  // the last shown field's values, cleared, for the next one to fill
};

}  // namespace mg::protocol
