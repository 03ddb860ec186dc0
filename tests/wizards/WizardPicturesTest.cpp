// The pictures of the wizards' pages and confirmation windows, loaded from the shipped
// Graphics folder: each label that shows one holds a picture, and it fits the label.
#include "DriveWizardFixture.h"
#include "HttpServer.h"
#include "common/TextFile.h"
#include "wizards/ostiva/OstivaClass.h"
#include "wizards/update/UpdateClass.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>

namespace {

// The label's picture is loaded and, when the label is shown, lies whole inside it.
void expectPicture(QWidget *window, const QString &name)
{
    auto *label = window->findChild<QLabel *>(name);
    ASSERT_TRUE(label) << qPrintable(name);
    const QPixmap picture = label->pixmap();
    ASSERT_FALSE(picture.isNull()) << qPrintable(name);
    if (label->isVisible()) {
        const QSize shown = picture.deviceIndependentSize().toSize();
        EXPECT_TRUE(label->contentsRect().width() >= shown.width()
            && label->contentsRect().height() >= shown.height())
            << qPrintable(name) << ": " << shown.width() << 'x' << shown.height() << " in "
            << label->contentsRect().width() << 'x' << label->contentsRect().height();
    }
}

class WizardPictures : public DriveWizardFixture
{
protected:
    void SetUp() override
    {
        DriveWizardFixture::SetUp();
        MyTarvenhold.strGraphics = QStringLiteral(SHIPPED_GRAPHICS);
        script->on(QStringLiteral("frmConfirm"), [this](QWidget *confirm) {
            expectPicture(confirm, QStringLiteral("Image1"));
            confirmed = true;
            EXPECT_TRUE(clickButton(confirm, QStringLiteral("cmdOK")));
        });
    }

    bool confirmed = false;
};

TEST_F(WizardPictures, theSelfTuningWizardShowsItsPagesWaitAndFinishPictures)
{
    startSimulator(kvx09(4)); // the drive is self-tuning
    sim::CommissioningSettings settings;
    settings.address = kAddress;
    settings.selfTuningMs = 200;
    simulator->addRule(std::make_shared<sim::Kvx09Commissioning>(settings));
    script->on(QStringLiteral("frmWizard"), [](QWidget *wizard) {
        expectPicture(wizard, QStringLiteral("imgStep_0"));
        ASSERT_TRUE(clickButton(wizard, nav(Next))); // the waiting page
        expectPicture(wizard, QStringLiteral("imgWait"));
        hurryPoll(wizard, "tmrOstiva");
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownPage(wizard) == 2; }, 3000));
        while (shownPage(wizard) < 7)
            ASSERT_TRUE(clickButton(wizard, nav(Next)));
        expectPicture(wizard, QStringLiteral("imgStep_7"));
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });
    ClassVars_Write();
    OstivaClass().OstivaWizard(kAddress);
    EXPECT_TRUE(confirmed);
}

TEST_F(WizardPictures, theUpdateWizardShowsItsPictureAndItsFinishPicture)
{
    // A list whose one file is older than ours: nothing to fetch, straight to the end.
    MyTarvenhold.strDrivers = base + QStringLiteral("/Drivers"); // not the shipped drivers
    HttpServer server;
    writeTestFile(MyTarvenhold.strDrivers + QStringLiteral("/KVX09.ver"), "version list");
    server.serve(QStringLiteral("/update/tarvenhold.rem"), "kvx09.ver, 01/01/2000, 12\r\n");
    ASSERT_TRUE(writeTextFileLines(MyTarvenhold.strDrivers + QStringLiteral("/URLUpdate.def"),
        {server.url(QStringLiteral("/update"))}));
    script->on(QStringLiteral("frmWizard"), [](QWidget *wizard) {
        expectPicture(wizard, QStringLiteral("imgStep_0"));
        ASSERT_TRUE(clickButton(wizard, nav(Next)));
        ASSERT_EQ(shownPage(wizard), 6);
        expectPicture(wizard, QStringLiteral("imgStep_6"));
        ASSERT_TRUE(clickButton(wizard, nav(Finish)));
    });
    ClassVars_Write();
    UpdateClass().UpdateWizard();
    EXPECT_TRUE(confirmed);
}

} // namespace
