#pragma once

// The two choices the wizard windows record under the application "Wizards", section
// "WizardTemplate". Nothing reads them back: the introduction page and the confirmation
// are always shown.

// "IntroductionScreen": "ShowIntro" when ticked, "" when cleared.
void saveIntroductionScreen(bool ticked);
// "ConfirmScreen": "DontShow" when ticked, "" when cleared.
void saveConfirmScreen(bool ticked);
