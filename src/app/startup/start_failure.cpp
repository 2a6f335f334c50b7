/*
 * Turns a failure found early in startup into a screen that the player can read and close.
 * ShowStartFailure leaves the failure in the world's local storage, brings up localization from
 * default settings and loads the scene. StartFailureScreen then reads the failure back, shows its
 * message with the path, and ends the program with a failure code.
 */
#include "app/startup/start_failure.hpp"

#include <cstdlib>
#include <memory>

#include "app/localization/l10n.hpp"
#include "app/localization/localization_service.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"

namespace mg::app {

MG_COMPONENT(StartFailureScreen, Component, _message, OnQuitClicked);

namespace {

const char* MessageKey(StartFailure::Reason reason) {
    switch (reason) {
    case StartFailure::Reason::UnwritableDirectory: return "start_failure_unwritable_message";
    case StartFailure::Reason::UnopenableFile: return "start_failure_unopenable_message";
    case StartFailure::Reason::InUse: return "start_failure_in_use_message";
    }
    // Reached only by a value outside the enumeration. It gives the same text as the default
    // reason.
    return "start_failure_unwritable_message";
}

}  // namespace

void ShowStartFailure(const StartFailure& failure) {
    // Stored before the scene is loaded, because the screen's OnStart reads it from there.
    World::Current().Local<StartFailure>() = failure;
    // The settings, and the language chosen in them, may be out of reach as well.
    const LocalizationServiceSettings settings;
    auto localization = std::make_shared<LocalizationService>(LocaleData::DefaultLocale(),
                                                              settings.LocalizationDataPath,
                                                              settings.LocalizationDataFileFormat);
    // Has to come before the registration, which moves the pointer away and leaves it empty.
    LocalizationHelper::Init(*localization);
    AllServices::RegisterSingle<ILocalizationService>(std::move(localization));
    World::Current().LoadScene("StartFailureScene");
}

void StartFailureScreen::OnStart() {
    const auto& failure = World::Current().Local<StartFailure>();
    // The path is escaped so that characters in it are not read as rich text markup.
    _message->SetText(L10n(MessageKey(failure.reason), EscapeRichText(failure.path.string())));
}

// Escape is the way out everywhere else too.
void StartFailureScreen::OnUpdate() {
    if (Input::Current().KeyPressed(KeyCode::Escape)) OnQuitClicked();
}

void StartFailureScreen::OnQuitClicked() {
    World::Current().Quit(EXIT_FAILURE);
}

}  // namespace mg::app
