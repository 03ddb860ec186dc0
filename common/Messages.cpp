/*
 * Shows message boxes through the platform layer. ConfirmAction and ShowFilesNotDeletedMessage
 * fetch their wording by text id and end in QDMsg, which adds title and help and switches the
 * current folder for as long as the box is up.
 */
#include "common/Messages.h"

#include "common/Settings.h"
#include "common/TextIds.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"

#include <QDir>

int QDMsg(const QString &text, int style, const QString &helpFile, std::optional<int> helpContext)
{
    // The current folder belongs to the whole process, so it is remembered here and put back once
    // the box has closed.
    const QString previousFolder = QDir::currentPath();
    if (!MyTarvenhold.strHelps.isEmpty())
        QDir::setCurrent(MyTarvenhold.strHelps);

    platform::MessageBoxRequest request;
    request.text = text;
    request.title = QString::fromLatin1(kProgramTitle);
    request.style = style;
    // Without a context the help file is ignored and the box has no Help button.
    if (helpContext) {
        request.style |= platform::MessageStyle::HelpButton;
        request.helpFile = helpFile;
        request.helpContext = *helpContext;
    }
    const int answer = platform::showMessageBox(request);

    QDir::setCurrent(previousFolder);
    return answer;
}

bool ConfirmAction(int intMsgId, std::optional<int> intCtxt)
{
    // The comparison is exact: "no" or an empty setting still asks.
    if (MyConf.strConfirmAction == u"No")
        return true;
    using namespace platform::MessageStyle;
    const int answer = QDMsg(languageText(intMsgId), YesNo | Question, currentHelpFile(), intCtxt);
    // Only Yes confirms: a box closed without an answer does not.
    return answer == platform::MessageAnswer::Yes;
}

void ShowFilesNotDeletedMessage(const QStringList &files, std::optional<int> helpContext)
{
    QStringList lines{languageText(texts::FilesNotDeleted)};
    for (const QString &file : files)
        lines << QDir::toNativeSeparators(file);
    QDMsg(lines.join(QStringLiteral("\r\n")), platform::MessageStyle::Exclamation,
        currentHelpFile(), helpContext);
}
