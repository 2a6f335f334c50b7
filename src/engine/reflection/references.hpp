// Turns the paths and event bindings written in a template into the things they name. Errors are std::invalid_argument.
#pragma once

#include <span>
#include <string_view>

#include "engine/reflection/type_info.hpp"

namespace mg::inline engine {

// "." is the object itself and ".." its parent. A name is the nearest object so named below it, else below its parent,
// and so on up to the template's root; further names after a '/' go down from there.
SceneObject& ResolveObject(std::string_view path, const ReadContext& context);

// The object at "path", or the first of its components that the test accepts; "path:Class" picks among several.
Tracked& ResolveReference(std::string_view reference, const ReadContext& context, bool (*accepts)(Tracked&),
                          const std::type_info& wanted);

// Adds the bindings "Method; path.Method; path.Method(constant); path.field" to an event with these parameters.
void ResolveBindings(EventBase& event, std::span<const std::type_info* const> parameters, std::string_view bindings,
                     const ReadContext& context);

void CopyBindings(const EventBase& from, EventBase& to, const Twins& twins);

}  // namespace mg::inline engine
