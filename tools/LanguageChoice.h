#pragma once

#include <QString>

// The items of the language list ("Português", "English", "Español", in this order) and
// the option text each one stands for.

inline constexpr int kLanguageItems = 3;

// The item of an option text ("Portuguese" 0, "English" 1, "Spanish" 2, exact case); -1
// for any other text.
int languageItemOf(const QString &strLanguage);
// The option text of an item; "" outside 0..2.
QString languageOfItem(int item);
// The caption of an item, the same in every language.
QString languageCaption(int item);
// The list's tool tip once the item is chosen: the word "language" in the current
// language for Português, in English for English and in Spanish for Español.
QString languageToolTip(int item);
