// The acquisition and chart windows headless in each language: every label, button, check
// box and frame heading that shows holds its whole text.
#include "ChartsFixture.h"
#include "GeneratedChart.h"
#include "charts/frmAcquireVar.h"
#include "charts/frmChart.h"
#include "common/DriveModels.h"
#include "common/Settings.h"
#include "common/Texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

// The texts of a shown window that do not fit their widget, as "name: text"; widgets that
// do not show are passed over.
QStringList textsCutShort(const QWidget *window)
{
    QStringList cut;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        QSize needed;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
            // A wrapping label can always be given more lines, so its height at the present width
            // is checked and its width is left out with 0. Other labels must fit in both
            // directions.
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                       : label->sizeHint();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            text = button->text();
            needed = button->sizeHint();
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(widget)) {
            text = frame->title();
            // Just the heading matters for a frame, so the height is set to 0 and cannot fail.
            needed = QSize(frame->minimumSizeHint().width(), 0);
        }
        // Widgets of other kinds leave the text empty and are passed over here, before their unset
        // size counts.
        if (!text.isEmpty()
            && (needed.width() > widget->width() || needed.height() > widget->height()))
            cut << widget->objectName() + QStringLiteral(": ") + text;
    }
    return cut;
}

void settle()
{
    // processEvents does not deliver deferred deletions by itself, so they are sent first. The
    // pending layout work then runs, and sizes measured afterwards are the final ones.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

class WindowTextsTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        addDrive(1, model::KVX09, QStringLiteral("2.61"));
        // Must follow ChartsTest::SetUp, which resets MyProject. The settings were published there
        // already, so this choice stands in the global alone.
        MyProject.intSelectedDrive = 1;
    }

    struct Language
    {
        const char *name;
        int offset;
        const char *acquisitionTitle;
        const char *updateChart;
    };
    static constexpr Language kLanguages[] = {
        {"Portuguese", 0, "Aquisição de Parâmetros", "Atualizar Gráfico"},
        {"English", 1000, "Acquire Parameter", "Update Chart"},
        {"Spanish", 2000, "Adquisición de Parámetros", "Actualizar Gráfico"},
    };
};

TEST_F(WindowTextsTest, theAcquisitionWindowShowsEveryTextWholeInEachLanguage)
{
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.name);
        // Set before the window is built, so that its texts come from this language.
        // ChartsTest::SetUp puts English back for the next test.
        gintLanguage = language.offset;
        frmAcquireVar window([](const QString &) { return 50LL * 1000 * 1000 * 1000; });
        window.show();
        settle();
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(language.acquisitionTitle));
        EXPECT_EQ(textsCutShort(&window), QStringList()) << "set up for Start";
        // The other half of the window: Trigger, the event's comparison, hh:mm:ss.
        window.cboTriggerMode()->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it to make the window react.
        emit window.cboTriggerMode()->activated(0);
        window.cboTimeBetweenPointsUnit()->setCurrentIndex(2);
        emit window.cboTimeBetweenPointsUnit()->activated(2);
        settle();
        // Shows that the window really changed over. Hidden widgets are passed over, so without
        // this the text check could succeed on the first layout again.
        EXPECT_TRUE(window.lblElapsedTime()->isVisible());
        EXPECT_EQ(textsCutShort(&window), QStringList()) << "set up for Trigger";
    }
}

TEST_F(WindowTextsTest, theChartWindowShowsEveryTextWholeInEachLanguage)
{
    const QString path = project + "/Four.cht";
    // Four curves fill all four parameter places of the chart, so their texts are measured too.
    ASSERT_TRUE(writeGeneratedChart(path, 100, 4));
    for (const Language &language : kLanguages) {
        SCOPED_TRACE(language.name);
        gintLanguage = language.offset;
        frmChart window;
        ASSERT_TRUE(window.Create1Chart(path));
        window.UpdateControls();
        window.show();
        settle();
        EXPECT_EQ(window.findChild<QAbstractButton *>("cmdUpdateChart")->text(),
            QString::fromUtf8(language.updateChart));
        // A hidden slider would drop out of the check below without notice, so its presence is
        // tested first.
        EXPECT_TRUE(window.findChild<QWidget *>("sldPointsPerDivision")->isVisible());
        EXPECT_EQ(textsCutShort(&window), QStringList());
    }
}

} // namespace
