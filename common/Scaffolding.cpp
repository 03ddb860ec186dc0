#include "common/Scaffolding.h"

#include "common/Logging.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"

namespace {
constexpr int kNotBuiltYet = 1981;
}

void ShowNotBuiltYet(const QString &functionName)
{
    qCInfo(lcCommon) << "not built yet:" << functionName;
    QDMsg(languageText(kNotBuiltYet) + u' ' + functionName, platform::MessageStyle::Information,
        currentHelpFile());
}
