// What the engine knows of a described class: its fields and handlers, by name. describe.hpp fills this in.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/event.hpp"

namespace mg::inline engine {

class Component;
class SceneObject;
struct TypeInfo;
struct XmlElement;

// The class's name without its namespaces.
std::string TypeName(const std::type_info& type);
// With the namespaces below mg, joined by dots: "challenge.HeroSlot". A template may name a class so where its plain
// name is shared by classes of two features.
std::string ScopedTypeName(const std::type_info& type);

// The object and component whose fields are being read, from which references are looked up. Empty in a data asset.
struct ReadContext {
    SceneObject* object = nullptr;
    // The top of the template. An object's Parent() does not lead there, as the template stands in no world.
    SceneObject* root = nullptr;
};

// For each object and component of an original, its counterpart in the clone.
using Twins = std::unordered_map<const Tracked*, Tracked*>;

// How values of one C++ type are read and copied.
struct ValueType {
    const std::type_info& id;
    // From an attribute; throws std::invalid_argument. Null if the type has no text form.
    void (*parse)(void* value, std::string_view text, const ReadContext&);
    // From an element. A list gains one item.
    void (*read)(void* value, const XmlElement&, const ReadContext&);
    void (*copy)(const void* from, void* to, const Twins&);
    void* (*create)();
    void (*destroy)(void* value);
    // For a list or a pointer, the record that it holds.
    const std::type_info* item;

    std::shared_ptr<void> Make() const { return {create(), destroy}; }
};

struct Field {
    std::string name;
    const ValueType* type;
    void* (*address)(void* owner);
};

struct Handler {
    std::string name;
    std::vector<const std::type_info*> parameters;
    // Set if there is exactly one parameter and it can be authored.
    const ValueType* constant;
    void (*call)(void* owner, Arguments);
};

// A field of one instance.
struct FieldRef {
    const Field* field = nullptr;
    void* address = nullptr;

    explicit operator bool() const { return field != nullptr; }
    // Null unless the field has exactly this type.
    template <class T>
    T* As() const {
        return field && field->type->id == typeid(T) ? static_cast<T*>(address) : nullptr;
    }
};

// A handler of one instance.
struct HandlerRef {
    const Handler* handler = nullptr;
    void* owner = nullptr;

    explicit operator bool() const { return handler != nullptr; }
    void Call(Arguments arguments = {}) const { handler->call(owner, arguments); }
};

// Member names match without their leading underscore and whatever the case of their first letter. Inherited members
// are found too. An instance is the address of an object of exactly this type.
struct TypeInfo {
    std::string name;
    std::string scopedName;  // also found by this name
    const std::type_info* id;
    const std::type_info* baseId;
    void* (*toBase)(void* instance);
    void* (*create)();  // null for what cannot be made without arguments
    std::vector<Field> fields;
    std::vector<Handler> handlers;

    static const TypeInfo* Find(const std::type_info& id);
    // The type of that name which is or derives from the base.
    static const TypeInfo* Find(std::string_view name, const std::type_info& base);
    // Throws if the type was never described.
    static const TypeInfo& Of(const std::type_info& id);
    static std::vector<const TypeInfo*> All();
    static void Register(TypeInfo type);

    const TypeInfo* Base() const;
    bool Is(const std::type_info& base) const;
    void* Upcast(void* instance, const std::type_info& base) const;
    // With a null instance these only tell whether the member exists.
    FieldRef FindField(void* instance, std::string_view fieldName) const;
    HandlerRef FindHandler(void* instance, std::string_view handlerName) const;

    // Sets the fields that the element's attributes and children name. Throws AssetError.
    void Read(void* instance, const XmlElement& element, const ReadContext& context) const;
    void Copy(const void* from, void* to, const Twins& twins) const;
};

// The members of a component or scene object, by its real class.
FieldRef FindField(Tracked& owner, std::string_view name);
HandlerRef FindHandler(Tracked& owner, std::string_view name);

}  // namespace mg::inline engine
