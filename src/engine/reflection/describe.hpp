// Makes a class known to templates and clips. One line in its source file lists its fields and handlers, private or
// not:
//
//     MG_COMPONENT(Toast, Component, _label, _visibleSeconds, Hided);
//     MG_RECORD(ThemeItem, id, sprite);
//
// A listed method must not be overloaded.
#pragma once

#include <boost/preprocessor/cat.hpp>
#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>
#include <type_traits>

#include "engine/reflection/value_types.hpp"

// A component and the described class that it derives from.
#define MG_COMPONENT(Type, Base, ...) MG_DESCRIBE_(Type, Base, __VA_ARGS__)
// A plain record, for use as a field or a data asset.
#define MG_RECORD(Type, ...) MG_DESCRIBE_(Type, void, __VA_ARGS__)
// A record that can stand in a std::unique_ptr<Base> field.
#define MG_SUBRECORD(Type, Base, ...) MG_DESCRIBE_(Type, Base, __VA_ARGS__)

// An explicit instantiation may name private members, and instantiates the flag whose initializer registers the class.
#define MG_DESCRIBE_(Type, Base, ...)                                                                               \
    namespace {                                                                                                     \
    template <class T, auto... Members>                                                                             \
    struct BOOST_PP_CAT(Description, __LINE__) {                                                                    \
        static inline const bool registered = ::mg::engine::Describe<T, Base, Members...>(#__VA_ARGS__);            \
    };                                                                                                              \
    template struct BOOST_PP_CAT(                                                                                   \
        Description,                                                                                                \
        __LINE__)<Type __VA_OPT__(BOOST_PP_SEQ_FOR_EACH(MG_MEMBER_, Type, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__)))>; \
    }                                                                                                               \
    static_assert(true)
#define MG_MEMBER_(r, Type, member) , &Type::member

namespace mg::inline engine {
namespace describe_detail {

template <class T, auto Method, class... Parameters>
Handler MakeHandler() {
    Handler handler{.parameters = {&typeid(Parameters)...}};
    handler.call = [](void* owner, [[maybe_unused]] Arguments arguments) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (void)(static_cast<T*>(owner)->*Method)(
                *static_cast<std::remove_reference_t<Parameters>*>(arguments[I])...);
        }(std::index_sequence_for<Parameters...>{});
    };
    if constexpr (sizeof...(Parameters) == 1) {
        using Only = std::common_type_t<Parameters...>;
        if constexpr (PlainValue<Only> || (std::is_class_v<Only> && std::is_aggregate_v<Only>)) {
            handler.constant = &ValueTypeOf<Only>();
        }
    }
    return handler;
}

template <class T, auto Method, class Result, class Class, class... Parameters>
Handler HandlerFor(Result (Class::*)(Parameters...)) {
    return MakeHandler<T, Method, Parameters...>();
}

template <class T, auto Method, class Result, class Class, class... Parameters>
Handler HandlerFor(Result (Class::*)(Parameters...) const) {
    return MakeHandler<T, Method, Parameters...>();
}

template <class T, auto Member>
void AddMember(TypeInfo& type, std::string_view name) {
    if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
        type.handlers.emplace_back(HandlerFor<T, Member>(Member)).name = name;
    } else {
        using Value = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
        const auto address = [](void* owner) -> void* { return std::addressof(static_cast<T*>(owner)->*Member); };
        type.fields.push_back({std::string(name), &ValueTypeOf<Value>(), address});
    }
}

}  // namespace describe_detail

template <class T, class Base, auto... Members>
bool Describe(std::string_view memberNames) {
    TypeInfo type{.name = TypeName(typeid(T)), .id = &typeid(T)};
    if constexpr (!std::is_void_v<Base>) {
        type.baseId = &typeid(Base);
        type.toBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
    }
    if constexpr (std::is_default_constructible_v<T>) type.create = []() -> void* { return new T(); };

    const auto names = SplitList(memberNames, ',');
    [[maybe_unused]] auto name = names.begin();
    (describe_detail::AddMember<T, Members>(type, *name++), ...);
    TypeInfo::Register(std::move(type));
    return true;
}

}  // namespace mg::inline engine
