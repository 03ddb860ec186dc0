/*
 * Reads and writes the macro files and converts combo box selections to and from their stored
 * form. Reading splits into a pure parser and ReadMacroFile, which hands the values to the
 * window's callback. That callback may use ApplyMacroChoice, whose MacroReadFault for a bad value
 * ends up in the catch block of ReadMacroFile.
 */
#include "MacroFile.h"

#include "common/ErrorLog.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "keypad/macros/TextIds.h"
#include "keypad/windows/KeypadLogging.h"
#include "platform/MessageBox.h"

#include <QComboBox>

using namespace platform::MessageStyle;

MacroFileContent ParseMacroFileLines(const QStringList &lines, const MacroFileFormat &format)
{
    MacroFileContent content;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // The section line may stand anywhere, because values are collected whether or not it has
        // been seen.
        if (line.contains(format.section)) {
            content.blnValid = true;
            continue;
        }
        if (line.isEmpty() || line.startsWith(u'\''))
            continue;
        for (const QString &key : format.keys) {
            if (line.contains(key + u'=')) {
                // Everything after the first equals sign is the value: P100=20,5 gives "20,5". The
                // break keeps a line to one key, the first match in the order of the format.
                content.values.append({key, line.mid(line.indexOf(u'=') + 1)});
                break;
            }
        }
    }
    return content;
}

bool ReadMacroFile(const QString &path, const MacroFileFormat &format,
    const std::function<void(const QString &key, const QString &value)> &apply)
{
    try {
        const std::optional<QStringList> lines = readTextFileLines(path);
        if (!lines)
            throw MacroReadFault("the file cannot be read: " + path.toStdString());
        const MacroFileContent content = ParseMacroFileLines(*lines, format);
        for (const MacroFileValue &value : content.values)
            apply(value.key, value.value);
        // Tested only after the values have been applied, so a missing section line is a message
        // and not a failure.
        if (!content.blnValid) {
            QDMsg(languageText(texts::NotValidFileFormat), Ok | Information, currentHelpFile());
        }
        return true;
    } catch (const MacroReadFault &fault) {
        qCWarning(lcKeypad) << "macro file" << path << "not read to its end:" << fault.what();
        // The pointer is reset before the log entry is shown, as the caller may have set the
        // hourglass.
        showDefaultPointer();
        EscreveArquivoLogTarvenhold(QStringLiteral("ReadMacroFile"),
            RunTimeError::fromException(fault, QStringLiteral("HMI")));
        return false;
    }
}

bool WriteMacroFile(const QString &path, const MacroFileFormat &format, const QStringList &values)
{
    if (FileExists(path)) {
        const int answer
            = QDMsg(languageText(texts::FileExistsOverwrite), YesNo | Question, currentHelpFile());
        if (answer != platform::MessageAnswer::Yes)
            return false;
    }
    QStringList lines{format.section};
    // A missing value is no error: value(k) returns an empty string beyond the end, and the line
    // becomes "key=".
    for (qsizetype k = 0; k < format.keys.size(); ++k)
        lines << format.keys[k] + u'=' + values.value(k);
    if (!writeTextFileLines(path, lines)) {
        qCWarning(lcKeypad) << "macro file" << path << "could not be written";
        QDMsg(languageText(texts::MacroFileNotWritten) + path, Ok | Exclamation, currentHelpFile());
        return false;
    }
    return true;
}

int MacroChoiceIndex(const QString &value, int count)
{
    bool ok = false;
    const int index = value.trimmed().toInt(&ok);
    if (!ok)
        throw MacroReadFault("the choice \"" + value.toStdString() + "\" is not an integer");
    // With 3 entries, -1 to 2 pass and 3 throws.
    if (index < -1 || index >= count)
        throw MacroReadFault("the choice " + std::to_string(index) + " is outside the list of "
            + std::to_string(count) + " entries");
    return index;
}

void ApplyMacroChoice(QComboBox *combo, const QString &value, const std::function<void()> &clicked)
{
    // The index is checked before the box is touched, so a bad value leaves the selection
    // unchanged and clicked is not run.
    combo->setCurrentIndex(MacroChoiceIndex(value, combo->count()));
    if (clicked)
        clicked();
}

QString MacroChoiceValue(const QComboBox *combo)
{
    return QString::number(combo->currentIndex());
}
