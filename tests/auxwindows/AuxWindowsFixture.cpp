/*
 * Gives each test a clean start and lets it act on a modal window. The setup resets settings and
 * project data, fills a fresh base folder and publishes both; the teardown reports and hides
 * windows still visible. A document window blocks its caller, so the steps run from a timer that
 * fires inside the window's own event loop.
 */
#include "AuxWindowsFixture.h"

#include "auxwindows/document/DocumentClass.h"
#include "common/HandOff.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "tests/support/TestFolders.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// Copies the shipped folder's files (but the Drivers) into the base folder.
void copyShippedFiles(const QString &base)
{
    const QDir shipped(QStringLiteral(SHIPPED_FOLDER));
    QDirIterator files(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = shipped.relativeFilePath(source);
        if (relative.startsWith(u"Drivers/"))
            continue;
        const QString target = base + u'/' + relative;
        // QFile::copy creates no folders and refuses an existing target, so the path is made first
        // and the base folder has to be new.
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(source, target)) << qPrintable(source);
    }
}

} // namespace

void AuxWindowsTest::SetUp()
{
    TestEnvironment::instance().clearSettings();
    MyConf = defaultConf();
    // Tests of the shrinking effect switch it on themselves and publish again.
    MyConf.strShrinkEffect = QStringLiteral("No");
    MyProject = tProject{};
    Reset_guDrive();

    m_base = makeTestBaseFolder(QStringLiteral("base"));
    copyShippedFiles(m_base);
    publish(QStringLiteral("English"));
}

void AuxWindowsTest::TearDown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            ADD_FAILURE() << "window left open: " << qPrintable(window->objectName());
            window->hide();
        }
    }
}

void AuxWindowsTest::publish(const QString &language)
{
    MyConf.strLanguage = language;
    SelectLanguage();
    SelectHelpFile();
    ClassVars_Write();
}

QWidget *shownWindow(const QString &objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName && window->isVisible())
            return window;
    }
    return nullptr;
}

void withDocumentWindow(
    DocumentMethod method, const QString &objectName, const std::function<void(QWidget *)> &steps)
{
    bool shown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *window = shownWindow(objectName);
        if (!window)
            return;
        // Stopped before the steps run, because steps that process events would otherwise let the
        // timer enter them again.
        poll.stop();
        shown = true;
        // The steps may destroy the window; the guard then turns null instead of dangling.
        const QPointer<QWidget> guard(window);
        steps(window);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << qPrintable(objectName) << " is still open after the test's steps";
            guard->close();
        }
    });
    // Must start before the call below, which returns after the window has closed.
    poll.start();
    {
        DocumentClass document;
        (document.*method)();
    }
    EXPECT_TRUE(shown) << qPrintable(objectName) << " was never shown";
}

QSize twipsSize(int width, int height)
{
    return {twipsToPixels(width), twipsToPixels(height, Qt::Vertical)};
}

ScopedEnvironment::ScopedEnvironment(const char *name, const QByteArray &value)
    : m_name(name)
    , m_old(qgetenv(name))
    , m_had(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // qgetenv gives an empty value for an unset variable too, so the flag decides between
    // restoring and removing.
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}
