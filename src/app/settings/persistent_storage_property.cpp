/*
 * Holds the parts of a setting that do not depend on its value type: clearing it, naming it for
 * the log and warning about an unreadable value.
 */
#include "app/settings/persistent_storage_property.hpp"

#include "core/text/type_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::app {

void IPersistentStorageProperty::ClearValue() {
    _storage.ClearValue(_key);
    // Comes before the event, so that listeners read the value already set up again. Settings
    // without the interface skip it.
    if (auto* initializable = dynamic_cast<IInitializableAfterClear*>(this)) initializable->InitAfterClear();
    RaiseValueChanged();
}

std::string IPersistentStorageProperty::ToString() const {
    return fmt::format("{}[{}]", core::SimplifiedTypeName(typeid(*this)), _key);
}

void IPersistentStorageProperty::WarnUndecodable() const {
    // The exchange sets the flag and returns its old state, so only the first call for this object
    // gets past.
    if (std::exchange(_warned, true)) return;
    LogWarning("The stored setting \"{}\" cannot be read; its default is used", _key);
}

}  // namespace mg::app
