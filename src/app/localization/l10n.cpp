/*
 * Routes the free localization functions to one service whose handle is kept with the current
 * World, and supplies the engine's TextSource with the same texts. Init stores the handle before
 * it asks for anything, because the binding and the other functions reach the service through it.
 */
#include "app/localization/l10n.hpp"

#include "app/localization/localization_service.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_key.hpp"

namespace mg::app::LocalizationHelper {
namespace {

Handle<ILocalizationService>& Service() {
    return World::Current().Local<Handle<ILocalizationService>>();
}

}  // namespace

void Init(ILocalizationService& service) {
    Service() = &service;
    TextSource::Current().SetLanguage(service.CurrentLocale().SystemLanguage);
    // Returns nothing for a missing key, where L10n would give a "not found" sentence.
    TextSource::Current().Bind([](std::string_view key) { return L10nOrNull(key); });
}

void LoadLocale(const LocaleData& locale) {
    Service()->LoadLocale(locale);
    TextSource::Current().SetLanguage(Service()->CurrentLocale().SystemLanguage);
    // Comes last, so that the refresh meets the new language and table.
    TextSource::Current().Refresh();
}

bool HasLocalizedValue(std::string_view key) {
    return Service()->HasLocalizedValue(key);
}

std::string GetLocalizedValue(std::string_view key, FormatArguments values) {
    return Service()->GetLocalizedValue(key, values);
}

std::string GetLocalizedValueSafely(std::string_view key, FormatArguments values) {
    return Service() ? Service()->GetLocalizedValueSafely(key, values) : std::string(key);
}

}  // namespace mg::app::LocalizationHelper
