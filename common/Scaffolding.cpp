/*
 * Logs the given name, then shows it after a translated sentence in an information box that is
 * handed the current help file.
 */
#include "common/Scaffolding.h"

#include "common/Logging.h"
#include "common/Messages.h"
#include "common/TextIds.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"

void ShowNotBuiltYet(const QString &functionName)
{
    qCInfo(lcCommon) << "not built yet:" << functionName;
    QDMsg(languageText(texts::NotBuiltYet) + u' ' + functionName,
        platform::MessageStyle::Information, currentHelpFile());
}
