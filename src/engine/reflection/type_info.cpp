/*
 * Keeps the descriptions of registered classes and works on instances through them. Register
 * stores a description, which the Find functions then reach by type or by name. Member lookups go
 * from a class to its described bases and convert the instance's address at each step. Read finds
 * the fields to fill by such lookups, while Copy goes through them all, and both leave the values
 * themselves to the functions in each field's ValueType.
 */
#include "engine/reflection/type_info.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <typeindex>

#include "engine/assets/xml.hpp"
#include "engine/reflection/parsing.hpp"

namespace mg::inline engine {
namespace {

// byId owns the descriptions. byName holds pointers to them and views of their names, which stay
// good because the map's nodes do not move when it grows; so an entry must not be removed or
// renamed. Several classes may share a plain name, hence the multimap.
struct Registry {
    std::unordered_map<std::type_index, TypeInfo> byId;
    std::multimap<std::string_view, const TypeInfo*> byName;
};

// A local static is made on first use, so classes can register during static initialization,
// whichever source file comes first.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool SameMember(std::string_view declared, std::string_view wanted) {
    if (declared.starts_with('_')) declared.remove_prefix(1);
    if (wanted.starts_with('_')) wanted.remove_prefix(1);
    // '_label', 'label' and 'Label' are the same, 'LABEL' is not. The checks on size come first
    // because substr(1) throws on an empty view.
    return !wanted.empty() && declared.size() == wanted.size() && declared.substr(1) == wanted.substr(1) &&
           EqualsIgnoringAsciiCase(declared.substr(0, 1), wanted.substr(0, 1));
}

// The first field, the class's own before inherited ones, that the test accepts.
template <class Test>
FieldRef FirstField(const TypeInfo& type, void* instance, const Test& accepts) {
    for (const Field& field : type.fields) {
        if (accepts(field)) return {&field, instance ? field.address(instance) : nullptr};
    }
    // toBase keeps a null instance null, so a search without an instance covers the bases too.
    return type.Base() ? FirstField(*type.Base(), type.toBase(instance), accepts) : FieldRef{};
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    const std::string full = ScopedTypeName(type);
    // Only scopes before the template arguments count: 'challenge.HeroSlot' gives 'HeroSlot'.
    const auto scope = full.rfind('.', full.find('<'));
    return scope == full.npos ? full : full.substr(scope + 1);
}

std::string ScopedTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    if (name.starts_with("mg::")) name.erase(0, 4);
    // Only the class's own scopes: what stands in its template arguments stays as it is.
    for (auto at = name.find("::"); at != name.npos && at < name.find('<'); at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

const TypeInfo* TypeInfo::Find(const std::type_info& id) {
    const auto found = TheRegistry().byId.find(id);
    return found != TheRegistry().byId.end() ? &found->second : nullptr;
}

const TypeInfo* TypeInfo::Find(std::string_view name, const std::type_info& base) {
    const TypeInfo* found = nullptr;
    for (auto [each, end] = TheRegistry().byName.equal_range(name); each != end; ++each) {
        if (!each->second->Is(base)) continue;
        if (found) {
            throw std::logic_error(fmt::format("Two kinds of {} are named {}: say {} or {}", TypeName(base), name,
                                               ScopedTypeName(*found->id), ScopedTypeName(*each->second->id)));
        }
        found = each->second;
    }
    return found;
}

const TypeInfo& TypeInfo::Of(const std::type_info& id) {
    if (const TypeInfo* type = Find(id)) return *type;
    throw std::logic_error(fmt::format("{} is not described: it needs MG_COMPONENT or MG_RECORD", TypeName(id)));
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : TheRegistry().byName) {
        // A class whose scoped name differs stands in byName twice; the entry under its plain name
        // is the one taken.
        if (name == type->name) all.push_back(type);
    }
    return all;
}

void TypeInfo::Register(TypeInfo type) {
    const std::type_index id = *type.id;
    const auto [stored, added] = TheRegistry().byId.emplace(id, std::move(type));
    if (!added) return;
    TypeInfo& info = stored->second;
    info.scopedName = ScopedTypeName(*info.id);
    // The keys must view the stored strings, as the parameter is gone after the call.
    TheRegistry().byName.emplace(info.name, &info);
    // Were the names equal, a second entry would make Find take one class for two and throw.
    if (info.scopedName != info.name) TheRegistry().byName.emplace(info.scopedName, &info);
}

const TypeInfo* TypeInfo::Base() const {
    // Looked up on each call, since a base may register after a class derived from it. Null if the
    // base is not described.
    return baseId ? Find(*baseId) : nullptr;
}

bool TypeInfo::Is(const std::type_info& base) const {
    // The direct base counts even if it is not described itself.
    return *id == base || (baseId && *baseId == base) || (Base() && Base()->Is(base));
}

// Needs Is(base) to hold. The address may change at a step where a class has several bases.
void* TypeInfo::Upcast(void* instance, const std::type_info& base) const {
    if (*id == base) return instance;
    return *baseId == base ? toBase(instance) : Of(*baseId).Upcast(toBase(instance), base);
}

FieldRef TypeInfo::FindField(void* instance, std::string_view fieldName) const {
    return FirstField(*this, instance, [&](const Field& field) { return SameMember(field.name, fieldName); });
}

HandlerRef TypeInfo::FindHandler(void* instance, std::string_view handlerName) const {
    for (const Handler& handler : handlers) {
        if (SameMember(handler.name, handlerName)) return {&handler, instance};
    }
    return Base() ? Base()->FindHandler(toBase(instance), handlerName) : HandlerRef{};
}

void TypeInfo::Read(void* instance, const XmlElement& element, const ReadContext& context) const {
    for (const XmlAttribute& attribute : element.attributes) {
        const auto [field, address] = FindField(instance, attribute.name);
        if (!field) attribute.where.Fail(fmt::format("{} has no field '{}'", name, attribute.name));
        if (!field->type->parse) attribute.where.Fail(fmt::format("'{}' must be an element", attribute.name));
        attribute.where.Blame(attribute.name, [&] { field->type->parse(address, attribute.value, context); });
    }
    for (const XmlElement& child : element.children) {
        // An element is named after its field, or after the kind of record that a field holds.
        FieldRef target = FindField(instance, child.tag);
        if (!target) {
            // A ThemeItem element thus finds a field that is a list of ThemeItem records.
            target = FirstField(*this, instance, [&](const Field& field) {
                return field.type->item && Find(child.tag, *field.type->item);
            });
        }
        if (!target) child.where.Fail(fmt::format("{} has no field for <{}>", name, child.tag));
        child.where.Blame(child.tag, [&] { target.field->type->read(target.address, child, context); });
    }
}

void TypeInfo::Copy(const void* from, void* to, const Twins& twins) const {
    void* source = const_cast<void*>(from);
    if (const TypeInfo* base = Base()) base->Copy(toBase(source), toBase(to), twins);
    for (const Field& field : fields) field.type->copy(field.address(source), field.address(to), twins);
}

FieldRef FindField(Tracked& owner, std::string_view name) {
    const TypeInfo* type = TypeInfo::Find(typeid(owner));
    // The cast to void* gives the start of the whole object, which the field functions expect,
    // while &owner may point inside it. A class that is not described gives an empty result and
    // does not throw.
    return type ? type->FindField(dynamic_cast<void*>(&owner), name) : FieldRef{};
}

HandlerRef FindHandler(Tracked& owner, std::string_view name) {
    const TypeInfo* type = TypeInfo::Find(typeid(owner));
    return type ? type->FindHandler(dynamic_cast<void*>(&owner), name) : HandlerRef{};
}

}  // namespace mg::inline engine
