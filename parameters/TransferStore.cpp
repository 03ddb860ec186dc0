/*
 * Stores the open project under a new name once the destination address is ready for it.
 * SalvaAlteracoes first settles which parameter table and file the destination contributes, then
 * ArmazenarAlteracoes asks the name and hands the work to storeProjectAs, which calls back through
 * the host class below. The shared state is the global MyProject: the host points it at the new
 * project during the store, so a copy taken beforehand puts it back when the store does not
 * succeed.
 */
#include "TransferStore.h"

#include "CommunicateLogging.h"
#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "conversion/ConversionLog.h"
#include "conversion/ParameterFileWriter.h"
#include "conversion/ProjectStore.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"
#include "frmProjectName.h"
#include "parameters/TextIds.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <exception>

namespace {

constexpr int kHelpContext = 63;
constexpr int kNameHelpContext = 75;
constexpr auto kProjectVersion = "5.60";

int ask(const QString &text, int style)
{
    return QDMsg(text, style, currentHelpFile(), kHelpContext);
}

// What the store needs of this library: the project context is set here, the program
// reopens whatever it names once the transfer window has closed.
class TransferStoreHost : public ProjectStoreHost
{
public:
    // Overwrites the global MyProject, which is why ArmazenarAlteracoes copies it before the store
    // can call this.
    void SetCurrentProject(const QString &strProjectName) override { SetFileNames(strProjectName); }
    void WriteMainFileHeader() override { File_WriteMainFile(); }
    QString InputBox(const QString &prompt, const QString &title, const QString &defaultAnswer,
        int helpContext) override
    {
        return askProjectName(prompt, title, defaultAnswer, helpContext);
    }
};

ProjectStoreTexts storeTexts()
{
    using namespace platform::MessageStyle;
    ProjectStoreTexts store;
    store.chooseNewName = languageText(texts::ChooseNewNameTransfer);
    store.saveProjectAs = languageText(texts::SaveProjectAsTransfer);
    store.updatedSuffix = languageText(texts::UpdatedSuffixTransfer);
    store.discardChanges = languageText(texts::DiscardChangesTransfer);
    store.alreadyExists = languageText(texts::AlreadyExistsTransfer);
    store.originalNotOverwritten = languageText(texts::OriginalNotOverwrittenTransfer);
    store.notAProject = languageText(texts::NotAProjectTransfer);
    store.creatingProject = languageText(texts::CreatingProjectTransfer);
    store.folderNotCreated = languageText(texts::FolderNotCreatedTransfer);
    store.savingDrive = languageText(texts::SavingDriveTransfer);
    store.copyingFile = languageText(texts::CopyingFileTransfer);
    store.copyTo = languageText(texts::CopyToTransfer);
    store.projectStored = languageText(texts::ProjectStoredTransfer);
    store.inputHelpContext = kNameHelpContext;
    // DefaultButton2 preselects No, so pressing Enter without reading does not answer Yes.
    store.discardStyle = YesNo | Question | DefaultButton2;
    store.boxHelpContext = kHelpContext;
    store.originalHelpContext = kHelpContext;
    return store;
}

// A store that failed: the project that was open stays the current one (the program would
// otherwise open whatever the target holds), and the user learns whether the target was
// left marked incomplete.
void reportFailedStore(const ProjectStoreOutcome &outcome, const QString &logPath)
{
    showDefaultPointer();
    QStringList lines{
        languageText(texts::FileNotWrittenTransfer) + QDir::toNativeSeparators(outcome.failedPath),
        languageText(texts::StoreIncomplete)};
    // MyProject must still name the target here to give the right folder, so the caller restores
    // the open project only after this function returns.
    if (outcome.targetMarked)
        lines << languageText(texts::TargetMarkedIncomplete)
                + QDir::toNativeSeparators(MyProject.strFolder);
    // The same lines serve twice: joined by spaces they stay one entry in the log, joined by CR LF
    // they are separate lines in the box.
    LogFileWrite(lines.join(u' '), logPath);
    ask(lines.join(QStringLiteral("\r\n")), platform::MessageStyle::Exclamation);
}

} // namespace

void SetFileNames(const QString &strProjectName)
{
    MyProject.strName = strProjectName;
    MyProject.strFolder = ConcFileName_ProjectFolder(strProjectName);
    MyProject.strMainFile = ConcFileName_MainFile(strProjectName);
    // ConcFileName_XX receives only the address, not the project name, so this loop stays behind
    // the assignments that set the project.
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        MyProject.strDriveFile[std::size_t(address)] = ConcFileName_XX(address);
}

bool File_WriteMainFile()
{
    return writeTextFileLines(MyProject.strMainFile,
        {QStringLiteral("[GENERAL]"), QStringLiteral("Version=") + QLatin1String(kProjectVersion),
            QString()});
}

void SalvaAlteracoes(int intSource, int intDestination, bool blnDestinationRecordChanged)
{
    const tDrive &destination = guDrive[std::size_t(intDestination)];
    // Reloading is right only when the destination's table is a mere copy. With source 3,
    // destination 5 and the record not accepted, address 5 is read back from the project while the
    // converted set stays in table 3. With source and destination both 3, a reload would throw
    // away the converted set itself; with an accepted record, it would throw away what the user
    // chose to keep.
    if (!destination.strType.isEmpty() && !blnDestinationRecordChanged
        && intDestination != intSource) {
        // The destination's table held the copy made for the write; the project's own set
        // is what the new project keeps. Without its description the store copies the
        // address's parameter file as it stands.
        if (ReadFile_Driver(intDestination))
            ReadFile_ParametersXX(intDestination, false);
        else
            qCWarning(lcCommunicate) << "no description for address" << intDestination
                                     << "; its parameter file is stored as it stands";
    }
    // Stays empty unless this call creates the file, so a parameter file the project already had
    // is never removed.
    QString temporary;
    // Built before the store switches MyProject, so the later removal still means the file in the
    // open project.
    const QString parameterFile = ConcFileName_XX_par(intDestination);
    if (!FileExists(resolveFileName(parameterFile)) && blnDestinationRecordChanged) {
        // So that the store counts the destination as an address with a parameter file.
        if (SalvaParametrosNoArquivoPAR(parameterFile, intDestination))
            temporary = parameterFile;
    }
    // The destructor does the removal, so it also happens when an exception leaves the store. It
    // holds a reference, so `temporary` has to be declared before it and outlive it.
    struct RemoveTemporary
    {
        const QString &path;
        ~RemoveTemporary()
        {
            if (!path.isEmpty() && !QFile::remove(path))
                qCWarning(lcCommunicate) << "could not remove" << path;
        }
    } removeTemporary{temporary};
    ArmazenarAlteracoes();
}

void ArmazenarAlteracoes()
{
    // A full copy, not a reference: the store changes MyProject in place.
    const tProject openProject = MyProject;
    // Taken before the switch, so all entries go to the log of the project that was open, even
    // after MyProject names the new one.
    const QString logPath = conversionLogPath();
    // Tells the handler below whether storeProjectAs was reached; until then there is no switch to
    // undo.
    bool started = false;
    try {
        TransferStoreHost host;
        const ProjectStoreTexts store = storeTexts();
        // No name means the user discarded the changes; the function then returns with MyProject
        // untouched.
        const std::optional<QString> name = askNewProjectName(host, store);
        if (!name) {
            ask(languageText(texts::ChangesDiscardedTransfer), platform::MessageStyle::Information);
            LogFileWrite(languageText(texts::ChangesDiscardedTransfer), logPath);
            return;
        }
        started = true;
        const ProjectStoreOutcome outcome = storeProjectAs(host, store, *name, logPath);
        switch (outcome.result) {
        // The one outcome that leaves MyProject on the new project.
        case ProjectStoreOutcome::Result::Stored:
            ask(languageText(texts::OpeningProject) + *name, platform::MessageStyle::Information);
            break;
        case ProjectStoreOutcome::Result::FolderNotCreated:
            MyProject = openProject;
            break;
        case ProjectStoreOutcome::Result::Failed:
            // Report first, restore second: the report reads the target's folder from MyProject.
            reportFailedStore(outcome, logPath);
            MyProject = openProject;
            break;
        }
    } catch (const std::exception &error) {
        EscreveArquivoLogTarvenhold(QStringLiteral("ArmazenarAlteracoes"),
            RunTimeError::fromException(error, QStringLiteral("Communicate")));
        showDefaultPointer();
        if (started)
            MyProject = openProject;
    }
}
