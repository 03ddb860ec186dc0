// The set-up windows come back where they were stored, wholly on the screen, on one framed
// screen of 1366 x 768 pixels (tests/support/data/screen-1366x768.json): each takes its size
// from its content only when it is shown, after its place was restored.
#include "MacroFixture.h"
#include "common/WindowHelpers.h"
#include "keypad/macros/SetupLaunchers.h"
#include "platform/SettingsStore.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSet>

namespace {

class SetupPlacement : public MacroFixture
{
protected:
    // Opens the window `name` with its launcher and runs `walk` in it.
    void open(const char *name, void (*launch)(const CommissioningWizards &),
        const std::function<void(QWidget *)> &walk)
    {
        ClassVars_Write();
        const int before = script->handled(QLatin1String(name));
        script->on(QLatin1String(name), [walk](QWidget *window) {
            walk(window);
            window->close();
        });
        launch(wizards);
        EXPECT_EQ(script->handled(QLatin1String(name)), before + 1) << name;
    }
};

// The window is larger than the test's usual screen (800 x 600), where it comes back at
// the screen's corner wherever it was stored; here it fits where it was left.
TEST_F(SetupPlacement, theRemoteAndLocalWindowsKeepTheirPlacesApart)
{
    open("frmAlwaysLocalCommand", OpenfrmAlwaysLocalCommand,
        [](QWidget *window) { window->move(53, 37); });
    QPoint remote;
    open("frmAlwaysRemoteCommand", OpenfrmAlwaysRemoteCommand,
        [&](QWidget *window) { remote = window->pos(); });
    EXPECT_FALSE(std::abs(remote.x() - 53) <= 2 && std::abs(remote.y() - 37) <= 2);
    QPoint local;
    open("frmAlwaysLocalCommand", OpenfrmAlwaysLocalCommand,
        [&](QWidget *window) { local = window->pos(); });
    EXPECT_NEAR(local.x(), 53, 2);
    EXPECT_NEAR(local.y(), 37, 2);
}

TEST_F(SetupPlacement, eachSetUpWindow_opensWithItsButtonsOnTheScreen_whereverItsPlaceWasStored)
{
    // The windows open with their choices filled, as large as they come in use, in each
    // language.
    writeParameterFile("P202=0\r\n");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1366, 768));
    const std::pair<const char *, void (*)(const CommissioningWizards &)> windows[] = {
        {"frmBasicApplication", OpenfrmBasicApplication},
        {"frmAlwaysRemoteCommand", OpenfrmAlwaysRemoteCommand},
        {"frmAlwaysLocalCommand", OpenfrmAlwaysLocalCommand},
        {"frmMultispeed", OpenfrmMultispeed},
        {"frmLocalRemoteCommand", OpenfrmLocalRemoteCommand},
        {"frmLocalCommand", OpenfrmLocalCommand},
    };
    const std::pair<const char *, QPoint> places[] = {
        {"where the right third and the buttons were off the screen", {365, 184}},
        {"off every screen", {4000, 3000}},
        {"above and left of the screen", {-700, -500}},
    };
    const std::pair<const char *, int> languages[]
        = {{"Portuguese", 0}, {"English", 1000}, {"Spanish", 2000}};
    for (const auto &[language, offset] : languages) {
        MyConf.strLanguage = QLatin1String(language);
        gintLanguage = offset;
        SCOPED_TRACE(language);
        for (const auto &[name, launch] : windows) {
            for (const auto &[where, place] : places) {
                platform::SettingsStore store;
                store.save(QLatin1String(name), QStringLiteral("Left"),
                    QString::number(qRound(pixelsToTwips(place.x()))));
                store.save(QLatin1String(name), QStringLiteral("Top"),
                    QString::number(qRound(pixelsToTwips(place.y(), Qt::Vertical))));
                open(name, launch, [&, name = name, where = where](QWidget *window) {
                    const QRect frame = window->frameGeometry();
                    const QMargins margins(window->geometry().left() - frame.left(),
                        window->geometry().top() - frame.top(),
                        frame.right() - window->geometry().right(),
                        frame.bottom() - window->geometry().bottom());
                    EXPECT_FALSE(margins.isNull()) << "framed";
                    const QString at = QStringLiteral("%1, %2: %3,%4 %5x%6")
                                           .arg(QLatin1String(name), QLatin1String(where))
                                           .arg(frame.x())
                                           .arg(frame.y())
                                           .arg(frame.width())
                                           .arg(frame.height());
                    EXPECT_TRUE(screen.contains(frame)) << qPrintable(at);
                    for (QPushButton *button : window->findChildren<QPushButton *>()) {
                        if (!button->isVisible())
                            continue;
                        const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
                        EXPECT_TRUE(screen.contains(shown))
                            << qPrintable(at) << " " << qPrintable(button->objectName());
                    }
                });
            }
        }
    }
}

} // namespace
