/*
 * Resolves object paths, component references and event bindings against the template being read.
 * ResolveObject walks the path, CandidatesAt lists the components and the object found there, and
 * its callers take the first candidate that fits. ResolveBinding turns a binding into a target and
 * a call. The call looks its member up by name on the target it is given, so CopyBindings need
 * only exchange the target for its twin.
 */
#include "engine/reflection/references.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/reflection/parsing.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
namespace {

using Parameters = std::span<const std::type_info* const>;

template <class... Args>
[[noreturn]] void Refuse(fmt::format_string<Args...> format, Args&&... args) {
    throw std::invalid_argument(fmt::format(format, std::forward<Args>(args)...));
}

// Null above the root ends the outward walks; an object without a parent steps to the root.
SceneObject* Above(const SceneObject& object, const ReadContext& context) {
    if (&object == context.root) return nullptr;
    return object.Parent() ? object.Parent() : context.root;
}

SceneObject* Below(const SceneObject& object, std::string_view name) {
    const auto found = object.NearestNamed(name);
    if (found.size() > 1) Refuse("'{}' could be {} or {}", name, found[0]->Path(), found[1]->Path());
    return found.empty() ? nullptr : found.front();
}

SceneObject* Nearest(std::string_view name, const ReadContext& context) {
    for (SceneObject* scope = context.object; scope; scope = Above(*scope, context)) {
        // What lies below a scope is tried before the scope's own name, so a child wins over a
        // parent of the same name. Several matches throw in Below and do not widen the search.
        if (SceneObject* found = Below(*scope, name)) return found;
        if (scope->name == name) return scope;
    }
    return nullptr;
}

// The object's components in their order, and then the object itself.
std::vector<Tracked*> MembersOf(SceneObject& object) {
    std::vector<Tracked*> members;
    for (const auto& component : object.Components()) members.push_back(component.get());
    members.push_back(&object);
    return members;
}

std::vector<Tracked*> CandidatesAt(std::string_view reference, const ReadContext& context) {
    const auto colon = reference.find(':');
    // Without a colon the whole text is the path. An empty path, as in ':Toast', means the
    // context's own object.
    auto candidates = MembersOf(ResolveObject(reference.substr(0, colon), context));
    if (colon != reference.npos) {
        std::erase_if(candidates,
                      [&](Tracked* each) { return TypeName(typeid(*each)) != reference.substr(colon + 1); });
    }
    return candidates;
}

std::shared_ptr<void> ParseConstant(const ValueType* type, std::string_view text) {
    if (!type || !type->parse) Refuse("'{}' cannot be passed as a constant here", text);
    auto value = type->Make();
    // The empty context means that a constant cannot name an object.
    type->parse(value.get(), text, {});
    return value;
}

using Call = std::function<void(Tracked&, Arguments)>;

// Makes a call take either the constant or the leading arguments of the event.
Call Feed(Call call, Parameters wanted, const ValueType* constantType, std::optional<std::string_view> constant,
          Parameters offered, std::string_view name) {
    if (constant) {
        // The constant is parsed once, here, and shared by the copies of this call. The event's
        // own arguments are ignored.
        return [call = std::move(call), value = ParseConstant(constantType, *constant)](Tracked& target, Arguments) {
            call(target, std::array{value.get()});
        };
    }
    const auto same = [](const std::type_info* a, const std::type_info* b) { return *a == *b; };
    // Types must be equal, without conversion: an event of (int, string) suits handlers of (),
    // (int) and (int, string), but not (float). The sizes are compared first, as first() must not
    // be asked for more than there is.
    if (wanted.size() > offered.size() || !std::ranges::equal(wanted, offered.first(wanted.size()), same)) {
        Refuse("'{}' takes other arguments than the event has", name);
    }
    return call;
}

Binding ResolveBinding(std::string_view text, Parameters offered, const ReadContext& context) {
    std::optional<std::string_view> constant;
    // The constant is cut off first, since it may hold a point: '../Popup.Open(2.5)' gives the
    // constant '2.5', the path '../Popup' and the name 'Open'.
    if (const auto open = text.find('('); open != text.npos && text.ends_with(')')) {
        constant = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    const auto dot = text.rfind('.');
    const std::string name(dot == text.npos ? text : text.substr(dot + 1));

    std::vector<Tracked*> candidates;
    if (dot != text.npos) {
        candidates = CandidatesAt(text.substr(0, dot), context);
    } else {
        for (SceneObject* scope = context.object; scope; scope = Above(*scope, context)) {
            std::ranges::copy(MembersOf(*scope), std::back_inserter(candidates));
        }
    }

    for (Tracked* candidate : candidates) {
        if (const Handler* handler = FindHandler(*candidate, name).handler) {
            const Call call = [name](Tracked& target, Arguments arguments) {
                FindHandler(target, name).Call(arguments);
            };
            return {candidate, Feed(call, handler->parameters, handler->constant, constant, offered, name), name};
        }
    }
    // Fields come second, so a handler on any candidate wins over a field, and they need a path.
    // Without a constant, a field takes the event's first argument, which must have exactly its
    // type.
    for (Tracked* candidate : candidates) {
        if (const Field* field = FindField(*candidate, name).field; field && dot != text.npos) {
            const Call assign = [name, field](Tracked& target, Arguments arguments) {
                field->type->copy(arguments[0], FindField(target, name).address, {});
            };
            return {candidate, Feed(assign, std::array{&field->type->id}, field->type, constant, offered, name), name};
        }
    }
    Refuse("no handler '{}'", text);
}

}  // namespace

SceneObject& ResolveObject(std::string_view path, const ReadContext& context) {
    if (!context.object) Refuse("'{}' refers to an object, which only a template can do", path);
    SceneObject* object = context.object;
    for (bool first = true; const auto name : SplitList(path, '/')) {
        if (name == "..") {
            object = Above(*object, context);
        } else if (name != ".") {
            // Only a leading name is searched for outwards. After '.' or '..' the next name is
            // sought only below, so './Icon' stays within the object.
            object = first ? Nearest(name, context) : Below(*object, name);
        }
        if (!object) Refuse("no object '{}'", path);
        first = false;
    }
    return *object;
}

Tracked& ResolveReference(std::string_view reference, const ReadContext& context, bool (*accepts)(Tracked&),
                          const std::type_info& wanted) {
    for (Tracked* candidate : CandidatesAt(reference, context)) {
        if (accepts(*candidate)) return *candidate;
    }
    Refuse("'{}' has no {}", reference, TypeName(wanted));
}

void ResolveBindings(EventBase& event, Parameters parameters, std::string_view bindings, const ReadContext& context) {
    // The text is split before parentheses are looked at, so a constant cannot hold a semicolon.
    for (const auto binding : SplitList(bindings, ';')) event.Bind(ResolveBinding(binding, parameters, context));
}

void CopyBindings(const EventBase& from, EventBase& to, const Twins& twins) {
    for (Binding& binding : from.Bindings()) {
        // A target outside the cloned tree has no twin and stays the same.
        if (const auto twin = twins.find(binding.target); twin != twins.end()) binding.target = twin->second;
        to.Bind(std::move(binding));
    }
}

}  // namespace mg::inline engine
