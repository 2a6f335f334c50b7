/*
 * Turns the dereference of an empty or expired handle into a std::logic_error that names the
 * pointer type.
 */
#include "engine/scene/handle.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/reflection/type_info.hpp"

namespace mg::inline engine {

void ThrowEmptyHandle(const std::type_info& pointerType) {
    throw std::logic_error(fmt::format("An empty handle was used as {}", TypeName(pointerType)));
}

}  // namespace mg::inline engine
