#include "RecordsFixture.h"

#include "common/HandOff.h"
#include "common/Texts.h"
#include "platform/SettingsStore.h"
#include "records/DataClass.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

void RecordsTest::SetUp()
{
    TestEnvironment::instance().clearSettings();
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    MyConf.strShrinkEffect = QStringLiteral("No");
    MyConf.intSerialPort = kPort;
    MyConf.intTrials = 2;
    MyConf.intTelegramTimeout = kTimeoutMs;
    MyProject = tProject{};
    Reset_guDrive();
    gintLanguage = 1000;
    const QString name
        = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The test's own name goes into the folder name, so tests don't meet in one folder.
    base = makeTestBaseFolder(QStringLiteral("base-") + name);
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    const QDir pictures(QStringLiteral(SHIPPED_GRAPHICS "/Jpg"));
    QDir().mkpath(MyTarvenhold.strGraphics + QStringLiteral("/Jpg"));
    for (const QString &picture : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(picture),
            MyTarvenhold.strGraphics + QStringLiteral("/Jpg/") + picture);
    folder = openTestProject(QStringLiteral("Plant"));
    writeTestFile(MyProject.strMainFile, "[PROJECT]\r\n");
    // The simulator's port, unless a test starts one: nothing there.
    platform::SettingsStore().save(QStringLiteral("SerialPorts"),
        QStringLiteral("COM%1").arg(kPort), base + QStringLiteral("/no-such-tty"));

    boxes = std::make_unique<ScriptedMessageBoxes>();
    sounds = std::make_unique<RecordedSounds>();
    script = std::make_unique<ModalScript>();
    m_watchdog.setInterval(20000);
    // The timer repeats, so a window that opens after an earlier one was closed is caught as well.
    // Closing it also ends a modal loop that would otherwise keep the test from returning.
    QObject::connect(&m_watchdog, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                ADD_FAILURE() << "window still open: " << qPrintable(window->objectName());
                window->close();
            }
        }
    });
    m_watchdog.start();
    // Comes last, once options, folders and project are all set.
    publish();
}

void RecordsTest::TearDown()
{
    // Stopped first, so that an open window is reported by the loop below only.
    m_watchdog.stop();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            ADD_FAILURE() << "window left open: " << qPrintable(window->objectName());
            window->close();
        }
    }
    simulator.reset();
    script.reset();
    sounds.reset();
    boxes.reset();
}

void RecordsTest::publish()
{
    SelectLanguage();
    ClassVars_Write();
}

bool RecordsTest::withDataClass(const std::function<bool(DataClass &)> &call)
{
    // Must come before the constructor, so that the new object finds the globals as the test has
    // just set them.
    publish();
    DataClass data;
    return call(data);
}

QStringList RecordsTest::projectFiles() const
{
    // Hidden files are included so that a leftover temporary file shows up too.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

bool RecordsTest::played(const QString &wave) const
{
    for (const auto &sound : sounds->played) {
        // The slash makes the whole file name count: "Click.wav" doesn't match a path ending in
        // "/NIMClick.wav".
        if (sound.path.endsWith(u'/' + wave))
            return true;
    }
    return false;
}

void RecordsTest::startSimulator(const sim::NetworkDescription &network)
{
    simulator = std::make_unique<sim::SimulatedNetwork>(network);
    QString error;
    // A failed start returns here, before the port is mapped to the simulator.
    ASSERT_TRUE(simulator->start(&error)) << qPrintable(error);
    simulator->mapToPort(kPort);
}

void RecordsTest::useShortTimeout()
{
    MyConf.intTelegramTimeout = kShortTimeoutMs;
    WinReg_SaveMyconf();
}

void choose(QWidget *window, const char *list, const QString &item)
{
    auto *combo = child<QComboBox>(window, list);
    // Without a match the index is -1; the expectation fails, and setting -1 then clears the
    // selection.
    const int index = combo->findText(item, Qt::MatchExactly);
    EXPECT_GE(index, 0) << qPrintable(item) << " in " << list;
    combo->setCurrentIndex(index);
}

QStringList itemsOf(QWidget *window, const char *list)
{
    auto *combo = child<QComboBox>(window, list);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QString selectedIn(QWidget *window, const char *list)
{
    auto *combo = child<QComboBox>(window, list);
    // An editable list can show text while nothing is selected, so the index decides; textIn
    // returns that text regardless.
    return combo->currentIndex() < 0 ? QString() : combo->currentText();
}

QString textIn(QWidget *window, const char *combo)
{
    return child<QComboBox>(window, combo)->currentText();
}

void type(QWidget *window, const char *box, const QString &text)
{
    // Searched as a plain QObject because the same name may belong to one of three kinds of
    // control, which the casts then tell apart.
    QObject *found = window->findChild<QObject *>(QString::fromLatin1(box));
    if (auto *line = qobject_cast<QLineEdit *>(found))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(found))
        plain->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(found))
        combo->setEditText(text);
    else
        ADD_FAILURE() << "no box " << box;
}

QString boxText(QWidget *window, const char *box)
{
    // Reads line and text boxes only; for a combo box use textIn or selectedIn.
    QObject *found = window->findChild<QObject *>(QString::fromLatin1(box));
    if (auto *line = qobject_cast<QLineEdit *>(found))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(found))
        return plain->toPlainText();
    ADD_FAILURE() << "no box " << box;
    return {};
}
