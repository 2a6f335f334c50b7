/*
 * Turns keys into words through the lookup bound to the current world's source; until one is
 * bound, a key resolves to itself.
 */
#include "engine/text/text_key.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/device/device.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

TextSource& TextSource::Current() {
    return World::Current().Local<TextSource>();
}

void TextSource::Bind(Lookup lookup) {
    _lookup = std::move(lookup);
    Refresh();
}

std::optional<std::string> TextSource::Find(std::string_view key) const {
    return _lookup ? _lookup(key) : std::string(key);
}

SystemLanguage TextSource::Language() const {
    return _language.value_or(Device::Current().language);
}

TextKey TextKey::Parse(std::string_view name) {
    // An empty name passes unchecked, and so does any name while no lookup is bound, since Find
    // then answers with the key.
    if (!name.empty() && !TextSource::Current().Find(name)) {
        throw std::invalid_argument(fmt::format("unknown text key \"{}\"", name));
    }
    return {std::string(name)};
}

std::string TextKey::Resolve() const {
    return name.empty() ? name : TextSource::Current().Find(name).value_or(name);
}

}  // namespace mg::inline engine
