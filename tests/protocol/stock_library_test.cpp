// Our codec against the stock protobuf library, which works from the same .proto files.
#include <fstream>
#include <random>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include "protocol/codec/proto_helper.hpp"
#include "protocol/codec/proto_serializer.hpp"

namespace mg::protocol {
namespace {

namespace stock = google::protobuf;
using StockField = stock::FieldDescriptor;

// Fill and Put call each other to go down into nested messages. As each field is set, a message
// type that contained itself would never end. The seed is fixed, so a failure comes back on the
// next run.
class RandomFiller {
public:
    // Sets every field, now and then to its default, and gives every list one to three elements.
    void Fill(stock::Message& message) {
        for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
            const StockField* field = message.GetDescriptor()->field(i);
            for (int count = field->is_repeated() ? 1 + Below(3) : 1; count > 0; --count) Put(message, field);
        }
    }

private:
    void Put(stock::Message& message, const StockField* field) {
        using Access = stock::Reflection;
        const Access& access = *message.GetReflection();
        // Reflection gives the adder and the setter of a type the same signature, so both fit one
        // conditional: a list is appended to, a single field overwritten.
        const auto put = [&](auto add, auto set, auto value) {
            (access.*(field->is_repeated() ? add : set))(&message, field, value);
        };
        switch (field->cpp_type()) {
        case StockField::CPPTYPE_INT32: return put(&Access::AddInt32, &Access::SetInt32, static_cast<int>(Number()));
        case StockField::CPPTYPE_INT64: return put(&Access::AddInt64, &Access::SetInt64, Number());
        case StockField::CPPTYPE_BOOL: return put(&Access::AddBool, &Access::SetBool, Below(2) == 1);
        case StockField::CPPTYPE_STRING: return put(&Access::AddString, &Access::SetString, Text(field));
        case StockField::CPPTYPE_ENUM:
            return put(&Access::AddEnum, &Access::SetEnum,
                       field->enum_type()->value(Below(field->enum_type()->value_count())));
        // What is left is taken to be a message. A schema that gains float or unsigned fields
        // needs cases for them here and in ExpectSameValue.
        default:
            Fill(field->is_repeated() ? *access.AddMessage(&message, field) : *access.MutableMessage(&message, field));
        }
    }

    // The division is unsigned, so the result lies from 0 to limit - 1. The limit must be above
    // zero.
    int Below(int limit) { return static_cast<int>(_random() % limit); }
    // The shift of 0 to 63 bits keeps the sign and varies the size, so that short and long varints
    // both occur; a shift of 63 leaves 0 or -1.
    std::int64_t Number() { return static_cast<std::int64_t>(_random()) >> Below(64); }

    std::string Text(const StockField* field) {
        std::string text(Below(24), ' ');
        // A string field must hold valid UTF-8, which bytes below 128 are in any order. A bytes
        // field may hold any value.
        for (char& byte : text) byte = static_cast<char>(Below(field->type() == StockField::TYPE_BYTES ? 256 : 128));
        return text;
    }

    std::mt19937_64 _random{4};
};

// Declared ahead because ExpectSameValue calls it for nested messages, and it calls
// ExpectSameValue for each value.
void ExpectSame(MessageView ours, const stock::Message& theirs);

void ExpectSameValue(const FieldValue& ours, const stock::Message& theirs, const StockField* field, int index) {
    using Access = stock::Reflection;
    const Access& access = *theirs.GetReflection();
    // The index counts for lists alone. Both getters must return the same type.
    const auto get = [&](auto element, auto single) -> decltype(auto) {
        return field->is_repeated() ? (access.*element)(theirs, field, index) : (access.*single)(theirs, field);
    };
    bool same = true;
    switch (field->cpp_type()) {
    case StockField::CPPTYPE_INT32:
        // Our side holds 32-bit and 64-bit numbers alike as std::int64_t; std::get throws if the
        // value is of another kind.
        same = std::get<std::int64_t>(ours) == get(&Access::GetRepeatedInt32, &Access::GetInt32);
        break;
    case StockField::CPPTYPE_INT64:
        same = std::get<std::int64_t>(ours) == get(&Access::GetRepeatedInt64, &Access::GetInt64);
        break;
    case StockField::CPPTYPE_BOOL: same = std::get<bool>(ours) == access.GetBool(theirs, field); break;
    case StockField::CPPTYPE_STRING:
        same = std::get<std::string_view>(ours) == get(&Access::GetRepeatedString, &Access::GetString);
        break;
    case StockField::CPPTYPE_ENUM:
        // Enums are compared by name, which checks our table of names as well as the number that
        // was read.
        same = std::get<EnumValue>(ours).Name() == get(&Access::GetRepeatedEnum, &Access::GetEnum)->name();
        break;
    default:
        // The nested call reports its own differences, so same stays true here.
        ExpectSame(std::get<AnyMessage>(ours), field->is_repeated() ? access.GetRepeatedMessage(theirs, field, index)
                                                                    : access.GetMessage(theirs, field));
    }
    EXPECT_TRUE(same) << field->full_name();
}

void ExpectSame(MessageView ours, const stock::Message& theirs) {
    const std::vector<Field> fields = ours.Fields();
    // A failed ASSERT leaves this function, which keeps the loops below from indexing past the end
    // of our fields or values.
    ASSERT_EQ(std::ssize(fields), theirs.GetDescriptor()->field_count());
    for (int i = 0; i < std::ssize(fields); ++i) {
        // Fields are paired by position, so ours must come in the order of the .proto file; the
        // check of the names catches a shift. A single field must show exactly one value.
        const StockField* field = theirs.GetDescriptor()->field(i);
        const int count = field->is_repeated() ? theirs.GetReflection()->FieldSize(theirs, field) : 1;
        ASSERT_EQ(fields[i].info.name, field->name());
        ASSERT_EQ(std::ssize(fields[i].values), count) << field->full_name();
        for (int index = 0; index < count; ++index) ExpectSameValue(fields[i].values[index], theirs, field, index);
    }
}

// For each message type, the stock library writes random content and our codec reads it, then our
// codec writes and the stock library reads. The values are compared after each reading, and the
// bytes at the end.
TEST(StockLibrary, EachCodecReadsWhatTheOtherWroteOfEveryMessage) {
    stock::FileDescriptorSet files;
    std::ifstream descriptors(MG_DESCRIPTORS, std::ios::binary);
    ASSERT_TRUE(files.ParseFromIstream(&descriptors));
    stock::DescriptorPool pool;
    // BuildFile returns null when an import is not in the pool yet, so the set must list a file
    // after those it imports.
    for (const auto& file : files.file()) ASSERT_NE(pool.BuildFile(file), nullptr);
    // Messages made by the factory depend on it, and it depends on the pool. The order of
    // declaration destroys them in the reverse order, as they need.
    stock::DynamicMessageFactory factory;
    RandomFiller filler;

    for (const TypeInfo* type : ProtoSerializer::KnownTypes()) {
        if (type->isEnum) continue;
        const stock::Descriptor* descriptor = pool.FindMessageTypeByName(std::string(type->fullName));
        ASSERT_NE(descriptor, nullptr) << type->fullName;
        const std::unique_ptr<stock::Message> theirs(factory.GetPrototype(descriptor)->New());
        filler.Fill(*theirs);

        // The cast holds because enums, the other kind of TypeInfo, were skipped above.
        const auto ours = ProtoHelper::Deserialize(*static_cast<const MessageType*>(type), theirs->SerializeAsString());
        ExpectSame(ours, *theirs);

        const Bytes written = ProtoHelper::Serialize(ours);
        // Parsing clears the message first, so the second comparison sees just what our bytes
        // carried and nothing left from the filling.
        ASSERT_TRUE(theirs->ParseFromString(written)) << type->fullName;
        ExpectSame(ours, *theirs);
        EXPECT_TRUE(theirs->SerializeAsString() == written) << type->fullName << " is not written in number order";
    }
}

}  // namespace
}  // namespace mg::protocol
