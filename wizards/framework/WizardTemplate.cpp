/*
 * Each call opens the settings store for a single save; a cleared box is saved too, so that an
 * earlier tick does not stay behind.
 */
#include "WizardTemplate.h"

#include "platform/SettingsStore.h"

namespace {
const QString kApplication = QStringLiteral("Wizards");
const QString kSection = QStringLiteral("WizardTemplate");
} // namespace

void saveIntroductionScreen(bool ticked)
{
    platform::SettingsStore(kApplication)
        .save(kSection, QStringLiteral("IntroductionScreen"),
            ticked ? QStringLiteral("ShowIntro") : QString());
}

void saveConfirmScreen(bool ticked)
{
    platform::SettingsStore(kApplication)
        .save(kSection, QStringLiteral("ConfirmScreen"),
            ticked ? QStringLiteral("DontShow") : QString());
}
