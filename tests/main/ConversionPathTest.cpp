// A KVX-09 parameter set converted from 2.4x to 3.1x and back through the program's own
// command, windows and project model: the version chosen, the review grid confirmed, the
// converted project stored under a new name and opened, the conversion log kept.
#include "ProjectFixture.h"
#include "common/TextFile.h"
#include "conversion/ConversionLog.h"
#include "conversion/frmParameterConversion.h"
#include "main/ProjectModel.h"
#include "main/frmDlgSelection.h"
#include "main/frmInputBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ConversionPath : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Drive 01 of the conversion fixture: a KVX-09 at 2.40 with its parameter set.
        const QString plant = QStringLiteral(CONVERSION_TEST_DATA "/Plant/");
        QDir().mkpath(projectFolder("Plant"));
        for (const char *name : {"Project.qtp", "01.qtp", "01.par"})
            ASSERT_TRUE(QFile::copy(plant + name, projectFolder("Plant") + u'/' + name)) << name;
        OpenProject(QStringLiteral("Plant"));
        ASSERT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("2.40"));
    }

    // Converts the open project's drive to `version` and stores it as `newName`.
    void convert(const QString &version, const QString &newName)
    {
        windows.then<frmDlgSelection>([version](frmDlgSelection *dialog) {
            dialog->cboSelection()->setCurrentText(version);
            dialog->cmdOK()->click();
        });
        windows.then<frmParameterConversion>([this](frmParameterConversion *review) {
            reviewed << review->panelText(QStringLiteral("vOrigem"));
            review->cmdOK()->click();
        });
        windows.then<frmInputBox>([newName](frmInputBox *box) {
            box->txtInput()->setText(newName);
            box->cmdOK()->click();
        });
        boxes.clear();
        gfrmMain->menuItem(QStringLiteral("mnuParameterConversion"))->trigger();
        EXPECT_EQ(windows.pending(), 0u);
    }

    QString parameter(const QString &project, int n) const
    {
        const QString key = QStringLiteral("P%1=").arg(n, 3, 10, QChar(u'0'));
        const auto lines = readTextFileLines(projectFolder(project) + QStringLiteral("/01.par"));
        for (const QString &line : lines.value_or(QStringList())) {
            if (line.startsWith(key))
                return line.mid(key.size());
        }
        return QStringLiteral("<none>");
    }

    QStringList reviewed;
};

TEST_F(ConversionPath, aKvx09SetGoesTo31AndBackThroughTheProgram)
{
    convert(QStringLiteral("3.10"), QStringLiteral("Plant31"));
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ Plant31 ]"));
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("3.10"));
    EXPECT_EQ(parameter("Plant31", 23), QStringLiteral("3.10"));
    EXPECT_TRUE(boxes.texts().contains(
        QStringLiteral("Parameters updating of the drive at address 01 was finished.")));
    EXPECT_TRUE(QFile::exists(projectFolder("Plant") + u'/' + QLatin1String(kConversionLogName)));

    convert(QStringLiteral("2.40"), QStringLiteral("Plant24"));
    EXPECT_EQ(projectPanel(), QStringLiteral("Project [ Plant24 ]"));
    EXPECT_EQ(guDrive[1].strFirmwareVersion, QStringLiteral("2.40"));
    ASSERT_EQ(reviewed.size(), 2);
    EXPECT_TRUE(reviewed[0].endsWith(QStringLiteral("2.4x"))) << qPrintable(reviewed[0]);
    EXPECT_TRUE(reviewed[1].endsWith(QStringLiteral("3.1x"))) << qPrintable(reviewed[1]);
    for (int n : {23, 100, 136, 169, 275, 401, 521})
        EXPECT_EQ(parameter("Plant24", n), parameter("Plant", n)) << "P" << n;
    // The new project opens at its remembered address, the KVX-09, and the window is
    // ready for the next command.
    EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
}

} // namespace
