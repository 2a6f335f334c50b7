#include "protocol/codec/reflection.hpp"

#include "protocol/codec/field_walker.hpp"

namespace mg::protocol {

std::vector<Field> MessageView::Fields() const {
    FieldWalker walker(*_type);
    _type->walk(_message, walker);
    return std::move(walker).Fields();
}

void MessageView::VisitFields(FieldVisitor& visitor) const {
    FieldWalker walker(*_type, visitor);
    _type->walk(_message, walker);
}

void FieldVisitor::VisitValue(const FieldInfo& info, bool isSet, FieldValue value) {
    Visit({.info = info, .isSet = isSet, .values = {std::move(value)}});
}

std::vector<AnyMessage> PresentFields(MessageView container) {
    std::vector<AnyMessage> present;
    for (Field& field : container.Fields()) {
        if (field.info.kind != FieldKind::Message) continue;
        for (FieldValue& value : field.values) present.push_back(std::get<AnyMessage>(std::move(value)));
    }
    return present;
}

}  // namespace mg::protocol
