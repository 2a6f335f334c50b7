// Messages whose type is known only at run time, and the walk over their fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "protocol/codec/types.hpp"

namespace mg::protocol {

struct Field;
class FieldVisitor;

// Looks at a message of any type, which must outlive the view.
class MessageView {
public:
    template <Message T>
    MessageView(const T& message) : MessageView(T::kType, &message) {}
    MessageView(const MessageType& type, const void* message) : _type(&type), _message(message) {}

    const MessageType& Type() const { return *_type; }
    const void* Data() const { return _message; }

    // Null if the message is of another type.
    template <Message T>
    const T* As() const {
        return _type == &T::kType ? static_cast<const T*>(_message) : nullptr;
    }

    // Every declared field, in declaration order.
    std::vector<Field> Fields() const;
    // The same, without gathering them.
    void VisitFields(FieldVisitor& visitor) const;

private:
    const MessageType* _type;
    const void* _message;
};

// Shares the ownership of a message of any type. It is never empty.
class AnyMessage {
public:
    template <Message T>
    AnyMessage(T message) : AnyMessage(T::kType, T::kType.move(&message)) {}
    AnyMessage(const MessageType& type, std::shared_ptr<void> message) : _type(&type), _message(std::move(message)) {}

    const MessageType& Type() const { return *_type; }
    void* Data() const { return _message.get(); }
    MessageView View() const { return {*_type, Data()}; }
    operator MessageView() const { return View(); }

    // Null if the message is of another type.
    template <Message T>
    T* As() const {
        return _type == &T::kType ? static_cast<T*>(Data()) : nullptr;
    }
    template <Message T>
    std::shared_ptr<T> Share() const {
        return _type == &T::kType ? std::static_pointer_cast<T>(_message) : nullptr;
    }

private:
    const MessageType* _type;
    std::shared_ptr<void> _message;
};

// Integers of both widths are int64_t; strings and bytes are views, which FieldInfo::kind tells apart.
using FieldValue = std::variant<std::int64_t, bool, EnumValue, std::string_view, AnyMessage>;

struct Field {
    const FieldInfo& info;
    bool isSet;                      // it would be written: present, required, or other than its default
    std::vector<FieldValue> values;  // a list's elements; otherwise the one value, or none if it is absent
};

// Is shown the fields of a message one at a time, as the walk reaches them. Each lives until the call returns.
class FieldVisitor {
public:
    virtual void Visit(const Field& field) = 0;
    // A number, a flag, an enum or an optional text, which always has its one value. By default it is shown to Visit.
    virtual void VisitValue(const FieldInfo& info, bool isSet, FieldValue value);

protected:
    ~FieldVisitor() = default;
};

// The sub-messages that a container holds, in declaration order.
std::vector<AnyMessage> PresentFields(MessageView container);

}  // namespace mg::protocol
