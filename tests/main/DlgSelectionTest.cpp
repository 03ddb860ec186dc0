/*
 * Checks the selection dialog's result, choice, layout and mouse pointer. The fixture sets up the
 * folders and the English texts before a dialog is built, because captions are compared literally.
 * A test that needs a user's action passes it to runDialog, which queues it ahead of the modal
 * loop and gives back the dialog's state. The layout test only sets texts, calls SetDlgSize and
 * measures.
 */
#include "MainFixture.h"
#include "common/WindowHelpers.h"
#include "main/frmDlgSelection.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Shows the dialog modally and lets act() end it.
bool runDialog(frmDlgSelection &dialog, const std::function<void()> &act)
{
    // exec() blocks until the dialog ends, so the action is queued first and runs inside the
    // dialog's own event loop.
    QTimer::singleShot(0, act);
    dialog.exec();
    return dialog.ReturnState();
}

} // namespace

class DlgSelectionTest : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        SetupFolders(base);
        MyConf.strLanguage = QStringLiteral("English");
        SelectLanguage();
    }
};

TEST_F(DlgSelectionTest, okCancelAndTheCloseBox_giveTheStateAndTheChoice)
{
    frmDlgSelection dialog;
    dialog.SetTitle(QStringLiteral("Conversion"));
    dialog.SetLabel(QStringLiteral("Version:"));
    dialog.SetMessage(QStringLiteral("Drive 01"));
    dialog.SetItems({QStringLiteral("2.40"), QStringLiteral("2.60"), QStringLiteral("3.10")});
    // Filling the list chooses nothing: the index stays -1 until an entry is set.
    EXPECT_EQ(dialog.ReturnSelectionIndex(), -1);
    dialog.cboSelection()->setCurrentIndex(1);
    dialog.SetDlgSize();
    EXPECT_EQ(dialog.cmdOK()->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(dialog.cmdCancel()->toolTip(), QStringLiteral("Cancel (Alt+C)"));

    EXPECT_TRUE(runDialog(dialog, [&] { dialog.cmdOK()->click(); }));
    EXPECT_EQ(dialog.ReturnSelection(), QStringLiteral("2.60"));
    EXPECT_EQ(dialog.ReturnSelectionIndex(), 1);
    EXPECT_EQ(dialog.ReturnSelectionText(), QStringLiteral("2.60"));

    EXPECT_FALSE(runDialog(dialog, [&] { dialog.cmdCancel()->click(); }));
    EXPECT_FALSE(runDialog(dialog, [&] { dialog.close(); }));
}

TEST_F(DlgSelectionTest, enterPressesOkAndEscPressesCancel)
{
    frmDlgSelection dialog;
    dialog.SetItems({QStringLiteral("A")});
    dialog.SetDlgSize();
    EXPECT_TRUE(runDialog(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Return); }));
    EXPECT_FALSE(runDialog(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }));
}

TEST_F(DlgSelectionTest, layout_takesTheWidthOfTheWidestRowAndCentresTheButtons)
{
    frmDlgSelection wide;
    wide.SetMessage(QString(120, u'M'));
    wide.SetLabel(QStringLiteral("V"));
    wide.SetDlgSize();
    const double messageRight = pixelsToTwips(wide.lblMessage()->geometry().right() + 1);
    EXPECT_NEAR(pixelsToTwips(wide.width()), messageRight + 120 + 90, 30);

    frmDlgSelection narrow;
    narrow.SetMessage(QStringLiteral("A"));
    narrow.SetLabel(QStringLiteral("B"));
    narrow.SetDlgSize();
    // With one-letter texts the expected width is a constant sum, 2872 twips, so here the text no
    // longer decides it.
    EXPECT_NEAR(pixelsToTwips(narrow.width()), 1215 + 1215 + 352 + 90, 30);
    const int gap = narrow.cmdCancel()->x() - (narrow.cmdOK()->x() + narrow.cmdOK()->width());
    EXPECT_NEAR(pixelsToTwips(gap), 112, 30);
    EXPECT_EQ(narrow.cmdOK()->y(), narrow.cmdCancel()->y());

    frmDlgSelection tall;
    tall.SetMessage(QStringLiteral("one\ntwo\nthree"));
    tall.SetLabel(QStringLiteral("B"));
    tall.SetDlgSize();
    // Three message lines against one must push the row below down and make the dialog taller.
    EXPECT_GT(tall.lblInfo()->y(), narrow.lblInfo()->y());
    EXPECT_GT(tall.height(), narrow.height());
}

TEST_F(DlgSelectionTest, emptyItems_leaveTheListEmpty)
{
    frmDlgSelection dialog;
    dialog.SetItems({QStringLiteral("x")});
    // A second call replaces the earlier items, so "x" must not survive an empty list.
    dialog.SetItems({});
    EXPECT_EQ(dialog.cboSelection()->count(), 0);
    EXPECT_EQ(dialog.ReturnSelectionIndex(), -1);
}

TEST_F(DlgSelectionTest, dialogShowsTheArrowAndGivesTheHourglassBack)
{
    showHourglass();
    {
        // The inner scope destroys the dialog before the last check, because its end is what must
        // bring the hourglass back.
        frmDlgSelection dialog;
        EXPECT_FALSE(isHourglassShown());
    }
    EXPECT_TRUE(isHourglassShown());
}
