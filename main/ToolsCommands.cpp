// The commands that bring the main window up to date after a tools or communication
// window, the drives network with its generic-driver check, and the chart, page set-up
// and help-contents commands.
#include "CommandFrame.h"
#include "CommandStates.h"
#include "Commands.h"
#include "GenericDriverCheck.h"
#include "MainWindowReset.h"
#include "MainWindowTexts.h"
#include "ProjectCommands.h"
#include "ProjectFiles.h"
#include "common/Formatting.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "frmMain.h"
#include "main/TextIds.h"
#include "platform/Help.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>

namespace {

// Fallback size for CmdSetAsDefault: 628 x 468 pixels at 96 dpi, where a pixel is 15 twips.
constexpr double kDefaultWidthTwips = 9420;
constexpr double kDefaultHeightTwips = 7020;

// The placement is written first: the options window may delete the section.
void storePlacementUnlessMinimised()
{
    // A minimised window is skipped, which leaves the placement stored earlier as it was.
    if (!gfrmMain->isMinimized())
        gfrmMain->storePlacement();
}

// "Description|*.ext|..." as the file dialog's filters.
QString fileDialogFilter(const QString &pairs)
{
    // "Charts|*.abc|All|*.*" becomes "Charts (*.abc);;All (*.*)". A description that already has a
    // "(" is taken as it stands and its pattern part is dropped; a last description without a
    // pattern is left out.
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        filters << (description.contains(u'(')
                ? description
                : description + QStringLiteral(" (") + parts[i + 1] + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

QSizeF screenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(800, 600);
    return {pixelsToTwips(size.width()), pixelsToTwips(size.height(), Qt::Vertical)};
}

} // namespace

void CmdLanguage()
{
    CommandScope command;
    command.hourglass();
    // Must be copied before rereadOptions, after which MyConf may hold the new choice.
    const QString languageBefore = MyConf.strLanguage;
    command.publish();
    command.call(LibraryOperation::SelectLanguage);
    command.rereadOptions();
    SelectLanguage();
    SelectHelpFile();
    if (MyConf.strLanguage != languageBefore) {
        // CloseProject empties MyProject, so the name has to be kept in a copy to reopen the
        // project afterwards.
        const QString projectName = MyProject.strName;
        CloseProject();
        ShowStatusWait();
        SetMainWindowTexts();
        // ReopenProject leaves out the drives network, which a change of language gives no reason
        // to run. With no project open before, the window simply stays without one.
        if (!projectName.isEmpty())
            ReopenProject(projectName);
    }
    command.end();
}

// Sets the window's texts again whether or not the language changed and, unlike CmdLanguage,
// leaves the project open.
void CmdOptions()
{
    CommandScope command;
    command.hourglass();
    storePlacementUnlessMinimised();
    command.publish();
    command.call(LibraryOperation::Options);
    command.rereadOptions();
    UpdateDriveBar(selectedDrive());
    gfrmMain->applyBackColor();
    // A maximised window keeps its state; only a window that is not maximised is moved to the
    // stored placement.
    if (!gfrmMain->isMaximized()) {
        const QSizeF workArea = frmMain::workAreaTwips();
        gfrmMain->applyStoredPlacement(workArea.width(), workArea.height(), 0, 0);
    }
    command.applyState();
    SelectLanguage();
    SelectHelpFile();
    SetMainWindowTexts();
    command.end();
}

void CmdSetAsDefault()
{
    CommandScope command;
    command.hourglass();
    storePlacementUnlessMinimised();
    command.publish();
    command.call(LibraryOperation::Options_SetAsDefault);
    command.rereadOptions();
    if (!gfrmMain->isMaximized()) {
        const double width
            = frmMain::storedPlacementValue(QStringLiteral("Width"), kDefaultWidthTwips);
        const double height
            = frmMain::storedPlacementValue(QStringLiteral("Height"), kDefaultHeightTwips);
        const QSizeF screen = screenTwips();
        // Width and height are read first because the fallback position centres the window from
        // them. At 96 dpi a 1920 x 1080 screen is 28800 x 16200 twips, so the default size gives
        // left (28800 - 9420) / 2 = 9690 and top (16200 - 7020) / 2 = 4590.
        const double left = frmMain::storedPlacementValue(
            QStringLiteral("Left"), float((screen.width() - width) / 2));
        const double top = frmMain::storedPlacementValue(
            QStringLiteral("Top"), float((screen.height() - height) / 2));
        gfrmMain->placeWindow(width, height, left, top);
    }
    command.end();
}

void CmdCommSettings()
{
    CommandScope command;
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::ShowfrmCommSettings);
    command.rereadOptions();
    // The port may have changed.
    UpdateDriveBar(selectedDrive());
    command.end();
}

void CmdGeneralOptions()
{
    CommandScope command;
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::Options_General);
    command.rereadOptions();
    command.end();
}

void CmdBackColor()
{
    CommandScope command;
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::Options_BackColor);
    command.rereadOptions();
    // Comes after rereadOptions, as in CmdOptions, so that the window is coloured from the options
    // as the dialog left them.
    gfrmMain->applyBackColor();
    command.end();
}

// The project is loaded again through ReopenProject because OpenProject would run the drives
// network a second time. The command is ended first, since ReopenProject brings its own end step.
void CmdDrivesNetwork()
{
    CommandScope command;
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::DrivesNet);
    command.end();
    ReopenProject(MyProject.strName);
    CheckGenericDrivers();
}

void CmdViewChart()
{
    CommandScope command;
    QFileDialog dialog(gfrmMain, ExtractCharacter(languageText(texts::Open), QStringLiteral("&")),
        MyProject.strFolder, fileDialogFilter(languageText(texts::ChartFilter)));
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList chosen
        = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    // Cancelling leaves here before anything is published or the library is called.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;

    // The hourglass waits until a file has been chosen, so the dialog is not used under it.
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::CreateChart, 0, QDir::cleanPath(chosen.first()));
    command.rereadOptions();
    command.end();
}

void CmdPageSetup()
{
    CommandScope command;
    // The choice is not read back: printing takes its own settings.
    QPrinter printer;
    // The dialog keeps a pointer to the printer, so the printer is declared first and is destroyed
    // after it.
    QPageSetupDialog dialog(&printer, gfrmMain);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.exec();
    command.end();
}

void CmdTopics()
{
    CommandScope command;
    // The current folder belongs to the whole process, and SetupFolders leaves it at the Projects
    // folder; it is put back after the help call so that relative paths keep their meaning.
    const QString previousFolder = QDir::currentPath();
    QDir::setCurrent(MyTarvenhold.strHelps);
    // Context 0 is the help file's contents, its first page.
    platform::showHelp(currentHelpFile(), 0);
    QDir::setCurrent(previousFolder);
}
