// How each kind of field is read from a template and copied into a clone.
//
// Beyond the kinds below, a class is a field type if it has `static T Parse(std::string_view)`, or
// `static T Read(const XmlElement&, const ReadContext&)`, or both, or is described with MG_RECORD.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/xml.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/reflection/references.hpp"
#include "engine/reflection/type_info.hpp"

namespace mg::inline engine {

template <class T>
concept SelfParsing = requires(std::string_view text) {
    { T::Parse(text) } -> std::convertible_to<T>;
};

template <class T>
concept SelfReading = requires(const XmlElement& element, const ReadContext& context) {
    { T::Read(element, context) } -> std::convertible_to<T>;
};

// Read from the text alone, without a context. A handler whose one parameter is of such a type can
// be given a constant.
template <class T>
concept PlainValue =
    std::is_arithmetic_v<T> || ScopedEnum<T> || std::same_as<T, std::string> || std::same_as<T, Vec2> || SelfParsing<T>;

// A described record.
template <class T>
struct ValueCodec {
    // Types without a codec of their own end up here, so a field of a class that is not described
    // fails only at run time, when Of throws.
    static void Read(T& value, const XmlElement& element, const ReadContext& context) {
        TypeInfo::Of(typeid(T)).Read(&value, element, context);
    }
    static void Copy(const T& from, T& to, const Twins& twins) { TypeInfo::Of(typeid(T)).Copy(&from, &to, twins); }
};

// Follows the constraints on Parse through nested types: a list of numbers has a text form, a list
// of records without a Parse has none.
template <class T>
concept HasTextForm = requires(T& value, const ReadContext& context) { ValueCodec<T>::Parse(value, "", context); };

// As an element, a value with only a text form is its `value` attribute or its text.
template <class T>
void ReadValue(T& value, const XmlElement& element, const ReadContext& context) {
    // The codec's Read wins where there is one. Otherwise 0.5 can stand in the value attribute or
    // between the tags; the attribute wins if both are there, even when it is empty.
    if constexpr (requires { ValueCodec<T>::Read(value, element, context); }) {
        ValueCodec<T>::Read(value, element, context);
    } else {
        const XmlAttribute* attribute = element.Find("value");
        ValueCodec<T>::Parse(value, attribute ? attribute->value : element.text, context);
    }
}

template <class T>
    requires PlainValue<T> || SelfReading<T>
struct ValueCodec<T> {
    static void Parse(T& value, std::string_view text, const ReadContext&)
        requires PlainValue<T>
    {
        if constexpr (std::same_as<T, bool>) {
            // bool is arithmetic too, so it must be tested before the branch for numbers.
            value = ParseBool(text);
        } else if constexpr (std::is_arithmetic_v<T>) {
            value = ParseNumber<T>(text);
        } else if constexpr (ScopedEnum<T>) {
            value = ParseEnum<T>(text);
        } else if constexpr (std::same_as<T, Vec2>) {
            value = ParseVec2(text);
        } else if constexpr (SelfParsing<T>) {
            value = T::Parse(text);
        } else {
            value = text;
        }
    }
    static void Read(T& value, const XmlElement& element, const ReadContext& context)
        requires SelfReading<T>
    {
        value = T::Read(element, context);
    }
    static void Copy(const T& from, T& to, const Twins&) { to = from; }
};

template <class T>
struct ValueCodec<Handle<T>> {
    static void Parse(Handle<T>& value, std::string_view text, const ReadContext& context) {
        // The test also admits classes derived from T. ResolveReference returns only what passed
        // it, so the second cast does not give null.
        const auto accepts = [](Tracked& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
        value = text.empty() ? nullptr : dynamic_cast<T*>(&ResolveReference(text, context, accepts, typeid(T)));
    }
    static void Copy(const Handle<T>& from, Handle<T>& to, const Twins& twins) {
        // A handle into the cloned tree moves to the counterpart there, and one to something
        // outside keeps its target: a button's own label becomes the clone's label, while a shared
        // popup stays shared.
        const auto twin = twins.find(dynamic_cast<const Tracked*>(from.Get()));
        to = twin == twins.end() ? from.Get() : dynamic_cast<T*>(twin->second);
    }
};

template <class... Args>
struct ValueCodec<Event<Args...>> {
    static void Parse(Event<Args...>& event, std::string_view text, const ReadContext& context) {
        const std::array<const std::type_info*, sizeof...(Args)> parameters{&typeid(Args)...};
        // Adds to the bindings that the event already has, where a list would be cleared first.
        ResolveBindings(event, parameters, text, context);
    }
    static void Copy(const Event<Args...>& from, Event<Args...>& to, const Twins& twins) {
        CopyBindings(from, to, twins);
    }
};

// Item lets TypeInfo::Read find the field by the tag of the record in it. Parse and Read both
// begin with a fresh T, so nothing of an earlier value shows through.
template <class T>
struct ValueCodec<std::optional<T>> {
    using Item = T;

    static void Parse(std::optional<T>& value, std::string_view text, const ReadContext& context)
        requires HasTextForm<T>
    {
        ValueCodec<T>::Parse(value.emplace(), text, context);
    }
    static void Read(std::optional<T>& value, const XmlElement& element, const ReadContext& context) {
        ReadValue(value.emplace(), element, context);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const Twins& twins) {
        to.reset();
        if (from) ValueCodec<T>::Copy(*from, to.emplace(), twins);
    }
};

// Any described class derived from T, chosen by the element's tag.
template <class T>
struct ValueCodec<std::unique_ptr<T>> {
    using Item = T;

    static void Read(std::unique_ptr<T>& value, const XmlElement& element, const ReadContext& context) {
        // The element may name the kind itself, as an item of a list does, or be named after the
        // field and hold one child that names it: an 'effect' element around a 'Fade' element is
        // read as a Fade.
        const TypeInfo* type = TypeInfo::Find(element.tag, typeid(T));
        if (!type && element.children.size() == 1) return Read(value, element.children.front(), context);
        if (!type || !type->create) ThrowExpected("a kind of " + TypeName(typeid(T)), element.tag);
        // Create hands the instance to its owner before the fields are read, so an exception from
        // Read does not leak it.
        type->Read(Create(*type, value), element, context);
    }
    static void Copy(const std::unique_ptr<T>& from, std::unique_ptr<T>& to, const Twins& twins) {
        to.reset();
        if (const T* original = from.get()) {
            // The kind comes from the object itself, not from T, so a derived object is copied
            // whole. T must have a virtual function for this.
            const TypeInfo& type = TypeInfo::Of(typeid(*original));
            type.Copy(dynamic_cast<const void*>(original), Create(type, to), twins);
        }
    }

private:
    // Returns the address of the whole object, which Read and Copy need, while the owner keeps
    // that of the T part; the two may differ. The owner deletes through T, so T needs a virtual
    // destructor if other kinds derive from it.
    static void* Create(const TypeInfo& type, std::unique_ptr<T>& owner) {
        void* instance = type.create();
        owner.reset(static_cast<T*>(type.Upcast(instance, typeid(T))));
        return instance;
    }
};

template <class T>
struct ItemOf {
    using Type = T;
};
// Looks through a pointer, an optional or an inner list, so a list of pointers to T has the item
// T, and the tag of any kind of T leads to it.
template <class T>
    requires requires { typename ValueCodec<T>::Item; }
struct ItemOf<T> {
    using Type = typename ValueCodec<T>::Item;
};

// An attribute lists all items with commas between them; an element adds one.
template <class T>
struct ValueCodec<std::vector<T>> {
    using Item = typename ItemOf<T>::Type;

    // Replaces what the list held, while Read appends. With Vec2 items, '1 2, 3' gives {1, 2} and
    // {3, 3}.
    static void Parse(std::vector<T>& list, std::string_view text, const ReadContext& context)
        requires HasTextForm<T>
    {
        list.clear();
        for (const auto item : SplitList(text, ',')) ValueCodec<T>::Parse(list.emplace_back(), item, context);
    }
    static void Read(std::vector<T>& list, const XmlElement& element, const ReadContext& context) {
        ReadValue(list.emplace_back(), element, context);
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const Twins& twins) {
        to.clear();
        to.reserve(from.size());
        for (const T& item : from) ValueCodec<T>::Copy(item, to.emplace_back(), twins);
    }
};

// An attribute reads "key = value, key = value"; an element adds the entry that its `key` attribute names.
template <class Key, class T, class Compare>
struct ValueCodec<std::map<Key, T, Compare>> {
    using Map = std::map<Key, T, Compare>;

    // Entries that the map already has stay unless they are named again. The first '=' divides: 'a
    // = b = c' gives the key 'a' and the value 'b = c'.
    static void Parse(Map& map, std::string_view text, const ReadContext& context)
        requires HasTextForm<T>
    {
        for (const auto entry : SplitList(text, ',')) {
            const auto equals = entry.find('=');
            if (equals == entry.npos) ThrowExpected("key = value", entry);
            ValueCodec<T>::Parse(At(map, entry.substr(0, equals)), Trim(entry.substr(equals + 1)), context);
        }
    }
    // Takes the element by value, because the key attribute is removed before the value is read; a
    // record would otherwise be searched for a field 'key' and fail.
    static void Read(Map& map, XmlElement element, const ReadContext& context) {
        T& value = At(map, element.Require("key").value);
        std::erase_if(element.attributes, [](const XmlAttribute& attribute) { return attribute.name == "key"; });
        ReadValue(value, element, context);
    }
    static void Copy(const Map& from, Map& to, const Twins& twins) {
        to.clear();
        for (const auto& [key, value] : from) ValueCodec<T>::Copy(value, to[key], twins);
    }

private:
    static T& At(Map& map, std::string_view text) {
        Key key{};
        // The empty context means that a key cannot name an object.
        ValueCodec<Key>::Parse(key, Trim(text), {});
        return map[key];
    }
};

// The one instance for each T lasts until the program ends, so fields and handlers can keep
// pointers to it. As a local static it is ready when classes register during static
// initialization.
template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType type = [] {
        ValueType made{
            .id = typeid(T),
            .read = [](void* value, const XmlElement& element,
                       const ReadContext& context) { ReadValue(*static_cast<T*>(value), element, context); },
            .copy =
                [](const void* from, void* to, const Twins& twins) {
                    ValueCodec<T>::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), twins);
                },
            .create = []() -> void* { return new T{}; },
            .destroy = [](void* value) { delete static_cast<T*>(value); },
            .item = std::same_as<typename ItemOf<T>::Type, T> ? nullptr : &typeid(typename ItemOf<T>::Type),
        };
        // Without a text form parse stays null; TypeInfo::Read then demands an element, and
        // ParseConstant refuses.
        if constexpr (HasTextForm<T>) {
            made.parse = [](void* value, std::string_view text, const ReadContext& context) {
                ValueCodec<T>::Parse(*static_cast<T*>(value), text, context);
            };
        }
        return made;
    }();
    return type;
}

}  // namespace mg::inline engine
