/*
 * Gives the conversion tests a known starting state and plays the user's part for review windows
 * and keys. SetUp rebuilds the global folders, settings, drive records and parameter tables that
 * the engine works on, so tests do not inherit each other's data. A drive record must be filled in
 * before loadDriver is called for its address. ReviewWindows watches the whole application and
 * answers a modal review from inside that window's own event loop.
 */
#include "ConversionFixture.h"

#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "conversion/frmParameterConversion.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterTable.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

void ConversionTest::SetUp()
{
    TestEnvironment::instance().clearSettings();
    QLocale::setDefault(kPointLocale);
    base = TestEnvironment::instance().makeFolder(QStringLiteral("base"));
    for (const char *folder : {"Projects", "Graphics", "Help", "Media"})
        QDir().mkpath(base + u'/' + QLatin1String(folder));
    // The driver folder is the shipped one, so a test that needs a different set of drivers
    // switches with useDrivers. The Ftp and DriversBackup folders are named here but not created.
    MyTarvenhold
        = tFolders{base, QStringLiteral(SHIPPED_DRIVERS), base + "/Graphics", base + "/Help",
            base + "/Projects", base + "/Media", base + "/Ftp", base + "/DriversBackup"};
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    MyProject = tProject{};
    gintLanguage = 1000;
    Reset_guDrive();
    for (int address = 1; address <= 30; ++address)
        Reset_guParameter_OneAddress(address);
}

void ConversionTest::TearDown()
{
    QLocale::setDefault(kPointLocale);
    // Override cursors form a stack and each restore removes one, so the loop runs until none is
    // left for the next test.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString ConversionTest::openProject(const QString &name)
{
    return openTestProject(name);
}

void ConversionTest::loadDriver(int address)
{
    ASSERT_TRUE(ReadFile_Driver(address)) << "no driver for address " << address;
}

void ConversionTest::setParameter(
    int address, int n, const QString &content, const QString &factory)
{
    tParameter &table = guParameter[std::size_t(address)];
    const auto i = std::size_t(n);
    table.blnExists[i] = true;
    table.blnEditable[i] = true;
    table.strContent[i] = content;
    table.strFactory[i] = factory;
}

QString ConversionTest::useDrivers(const QStringList &shippedFiles)
{
    const QString folder = base + QStringLiteral("/Drivers");
    QDir().mkpath(folder);
    for (const QString &name : shippedFiles)
        QFile::copy(QStringLiteral(SHIPPED_DRIVERS) + u'/' + name, folder + u'/' + name);
    MyTarvenhold.strDrivers = folder;
    return folder;
}

// Copies into whatever folder strDrivers names, so useDrivers has to come first; otherwise the
// target is the shipped folder. QFile::copy does not overwrite, so a name already present fails
// the test.
void ConversionTest::addDriver(const QString &shippedFile, const QString &name)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_DRIVERS) + u'/' + shippedFile,
        MyTarvenhold.strDrivers + u'/' + name));
}

QStringList ConversionTest::logMessages(const QString &path)
{
    const std::optional<QStringList> lines = readTextFileLines(path);
    // A missing log becomes a visible entry, so it cannot be mistaken for an empty one in a
    // comparison.
    if (!lines)
        return {QStringLiteral("<no log>")};
    QStringList messages;
    for (const QString &line : *lines) {
        const qsizetype marker = line.indexOf(QStringLiteral(" >> "));
        // The marker is four characters long, so "date >> text" yields "text". Lines without a
        // marker are kept and labelled.
        messages << (marker < 0 ? QStringLiteral("<no time stamp> ") + line : line.mid(marker + 4));
    }
    return messages;
}

ReviewWindows::ReviewWindows(Action action)
    : m_action(std::move(action))
{
    // A filter on the application object sees events for windows that do not exist yet, which the
    // engine creates on its own.
    qApp->installEventFilter(this);
}

ReviewWindows::~ReviewWindows()
{
    qApp->removeEventFilter(this);
}

bool ReviewWindows::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<frmParameterConversion *>(watched);
    if (window && event->type() == QEvent::Show && window->isModal()) {
        ++m_shown;
        const auto versionOf = [window](const char *key) {
            // Keeps the last word of the panel text, so words before the version are dropped.
            return window->panelText(QLatin1String(key)).section(u' ', -1);
        };
        m_versions << versionOf("vOrigem") + QStringLiteral(" -> ") + versionOf("vDestino");
        // The Show event arrives before the modal loop is running, so acting right here would be
        // too early. The zero timer fires inside that loop, and with the window as its context it
        // is dropped if the window is destroyed first.
        QTimer::singleShot(0, window, [this, window] {
            if (m_action)
                m_action(*window);
            else
                window->cmdOK()->click();
            // Rejecting ends the modal loop, so the test fails with a message instead of blocking.
            if (window->isVisible()) {
                ADD_FAILURE() << "the review window was left open";
                window->reject();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent is synchronous: the widget has handled the press and the release by the time this
    // function returns.
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}
