#include "Help.h"

#include "ProcessSeam.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {
constexpr auto kHookName = "tarvenhold.platform.helpHook";

// Help files keep the names the program gives them, with ".html" in place of the old
// help extension, so "Qundrae.HLP" opens "Qundrae.html".
QString htmlFileFor(const QString &helpFile)
{
    const QFileInfo info(helpFile);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".html");
}
} // namespace

void installHelpHook(HelpHook *hook)
{
    seam::install(kHookName, hook);
}

bool showHelp(const QString &helpFile, int contextId)
{
    if (auto *hook = seam::find<HelpHook>(kHookName)) {
        hook->show(helpFile, contextId);
        return true;
    }
    const QString file = htmlFileFor(helpFile);
    if (helpFile.isEmpty() || !QFileInfo::exists(file))
        return false;
    QUrl url = QUrl::fromLocalFile(file);
    url.setFragment(QStringLiteral("ctx%1").arg(contextId));
    return QDesktopServices::openUrl(url);
}

} // namespace platform
