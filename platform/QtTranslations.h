#pragma once

#include <QLocale>

namespace platform {

// Qt's own translations of its dialogs and standard buttons (file, printer and colour
// dialogs, message-box buttons) for a language, from Qt's translations folder (Debian's
// qt6-translations-l10n). One set for the whole process: loading another language
// replaces it, English removes it. False when the language has no translation installed;
// Qt's dialogs then stay in English.
bool loadQtTranslations(const QLocale &locale);

} // namespace platform
