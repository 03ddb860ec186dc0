#pragma once

#include "common/MousePointer.h"
#include "drivecomm/LinkAccess.h"
#include "platform/PrintJob.h"
#include "sim/FactoryReset.h"
#include "tests/support/RecordedSleeps.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/TestFiles.h"
#include "tests/wizards/DriveWizardFixture.h"
#include "wizards/modecheck/CommissioningCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

// A set-up window test: drive 1 of project "Plant" is a KVX-09 (2.60) served by the
// simulator with every parameter, the drive is not compared with the project (the
// comparison has tests of its own), printouts go to a PDF of the test's, and the
// commissioning wizards are stand-ins that count their runs and may change the mode.
class MacroFixture : public DriveWizardFixture, public platform::PrintTargetHook
{
protected:
    static constexpr char kKVX09 = '8';

    void SetUp() override
    {
        DriveWizardFixture::SetUp();
        MyConf.strCommunicateWithTest = QStringLiteral("No");
        MyConf.strConfirmAction = QStringLiteral("No");
        ClassVars_Write();
        gintDriveAddress = kAddress;
        sleeps = std::make_unique<RecordedSleeps>();
        pdf = QDir(MyProject.strFolder).filePath(QStringLiteral("printout.pdf"));
        platform::installPrintTargetHook(this);
        wizards.initialPowerup = [this] {
            ++powerUps;
            if (afterPowerUp)
                afterPowerUp();
        };
        wizards.vectorControl = [this] { ++others; };
        wizards.selfTuning = [this] { ++others; };
    }

    void TearDown() override
    {
        platform::installPrintTargetHook(nullptr);
        sleeps.reset();
        DriveWizardFixture::TearDown();
    }

    QString pdfFile() override { return pdf; }

    // The project's parameter file of drive 1.
    void writeParameterFile(const QByteArray &lines)
    {
        writeTestFile(MyProject.strFolder + QStringLiteral("/01.par"), "[PARAMETERS]\r\n" + lines);
    }

    // Drive 1 with the basic values (raw: tenths of a second, rpm) and mode `mode`.
    static sim::Drive basicDrive(std::uint16_t mode = 0)
    {
        return kvx09(mode)
            .set(sim::parameter(100), 50)
            .set(sim::parameter(101), 70)
            .set(sim::parameter(133), 300)
            .set(sim::parameter(134), 1800);
    }

    // The writes the drive received (first attempts), as "P100=100".
    QStringList writtenItems() const
    {
        QStringList names;
        for (const sim::LoggedRequest &request : requests()) {
            if (request.isWrite() && request.attempt == 1 && request.item)
                names << request.item->toString() + u'=' + QString::number(request.value);
        }
        return names;
    }

    // Answers the next file-name prompt with `answer` (Cancel when nothing is given).
    void answerPrompt(std::optional<QString> answer)
    {
        script->on(QStringLiteral("InputMacroFileName"), [answer](QWidget *widget) {
            auto *prompt = qobject_cast<QInputDialog *>(widget);
            ASSERT_TRUE(prompt);
            if (!answer) {
                prompt->reject();
                return;
            }
            prompt->setTextValue(*answer);
            prompt->accept();
        });
    }

    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }

    static void leave(QLineEdit *box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    template <typename T = QWidget> static T *child(QWidget *window, const QString &name)
    {
        T *found = window->findChild<T *>(name);
        EXPECT_TRUE(found) << "no control " << name.toStdString();
        return found;
    }

    CommissioningWizards wizards;
    int powerUps = 0;
    int others = 0;
    std::function<void()> afterPowerUp;
    std::unique_ptr<RecordedSleeps> sleeps;
    QString pdf;
};
