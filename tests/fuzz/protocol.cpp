// Whatever the bytes, reading a container either fails cleanly or gives a message that survives being written again.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "protocol/codec/proto_helper.hpp"
#include "protocol/codec/proto_serializer.hpp"
#include "protocol/table/battle.hpp"

namespace {

using namespace mg::protocol;

// Everything that is read as a root: the envelope, the containers, and what a battle sends as bytes.
std::vector<const MessageType*> RootTypes() {
    std::vector roots{&battle::GameState::kType, &battle::GameMove::kType};
    for (const TypeInfo* type : ProtoSerializer::KnownTypes()) {
        if (!type->isEnum && type->name.ends_with("Message")) roots.push_back(static_cast<const MessageType*>(type));
    }
    return roots;
}

void Walk(MessageView message) {
    for (const AnyMessage& part : PresentFields(message)) Walk(part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<const MessageType*> kRoots = RootTypes();
    if (size == 0) return 0;
    const MessageType& type = *kRoots[data[0] % kRoots.size()];

    std::shared_ptr<void> copy;
    Bytes written;
    try {
        const AnyMessage message = ProtoHelper::Deserialize(type, {reinterpret_cast<const char*>(data) + 1, size - 1});
        Walk(message);
        copy = type.copy(message.Data());
        written = ProtoHelper::Serialize(message);
    } catch (const ProtocolError&) {
        return 0;
    }
    if (!type.equal(ProtoHelper::Deserialize(type, written).Data(), copy.get())) std::abort();
    return 0;
}
