#include "ReadAll.h"

#include "CommandSupport.h"
#include "CommunicateLogging.h"
#include "ErrorFiles.h"
#include "ParameterProgress.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ModelSpecific.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "drivecomm/texts/ControlModeReadTextIds.h"
#include "parameters/TextIds.h"
#include "platform/MessageBox.h"

#include <QFile>

namespace {

constexpr int kDirect = 7; // the unit code of status words: the drive's integer
constexpr int kStatusWord = 2; // basic variable 2
constexpr int kServoStatus = 6; // P006 of a YBN-05
constexpr int kStatusHelpContext = 195;
constexpr int kReadFailed = PellorClass::kReadFailed;

// How the content of parameter n of a model is read: plain (with n's unit code), as the
// inverter status word, or by the drive communication library's rule for the few
// parameters computed from others.
enum class ReadingRule { Plain, InverterStatus, FromOthers };

ReadingRule ruleFor(const QString &model, int n)
{
    if (model == model::KVX09 && n == 6)
        return ReadingRule::InverterStatus;
    if ((model == model::KVX08 && n == 2) || (model == model::DQV04 && (n == 32 || n == 33)))
        return ReadingRule::FromOthers;
    return ReadingRule::Plain;
}

// Reads parameter n into `content`; the link's result code.
int readParameter(int address, const QString &model, int n, QString &content)
{
    switch (ruleFor(model, n)) {
    case ReadingRule::InverterStatus: {
        const tCommResult status = BasicVariable_Receive(address, kStatusWord, kDirect);
        if (status.blnError)
            return kReadFailed;
        AnalyseStatusKVX(status.dblValue);
        content = ConvertToUserValue(n, status.strValue, model);
        return 0;
    }
    case ReadingRule::FromOthers: {
        // The rule leaves the text empty when a read it needs did not answer (or, for a
        // DQV-04, when P014 selects no unit): no value was obtained.
        QString value;
        ReadIfExceptionParameter(n, value);
        if (value.isEmpty())
            return kReadFailed;
        content = value;
        return 0;
    }
    case ReadingRule::Plain:
        break;
    }
    const tCommResult read = Parameter_Receive(address, n);
    if (read.blnError)
        return kReadFailed;
    content = ConvertToUserValue(n, read.strValue, model);
    return 0;
}

// The error file of an earlier read goes first; one that stays would mix its lines in.
bool removeOldReadErrors(const QString &path)
{
    if (!QFile::exists(path) || QFile::remove(path))
        return true;
    qCWarning(lcCommunicate) << "could not delete the old read-error file" << path;
    return false;
}

} // namespace

bool IsDriveStatusOk(int intDriveAddress)
{
    if (!isDriveAddress(intDriveAddress)) {
        qCCritical(lcCommunicate) << "IsDriveStatusOk called with address" << intDriveAddress;
        return false;
    }
    const QString model = guDrive[std::size_t(intDriveAddress)].strType;
    bool answered = false;
    if (model == model::YBN05) {
        answered = gobjPellor
            && gobjPellor->ReadParameter(
                   intDriveAddress, Convert_DriveNameToDriveId(model), kServoStatus, kDirect)
                == PellorClass::kReadOk;
    } else {
        answered = !BasicVariable_Receive(intDriveAddress, kStatusWord, kDirect).blnError;
    }
    if (answered)
        return true;
    using namespace platform::MessageStyle;
    const QString question = languageText(texts::ControlModeReadError) + QStringLiteral("\r\n")
        + languageText(texts::ContinueWithoutControlMode);
    return QDMsg(question, YesNo | Question, currentHelpFile(), kStatusHelpContext)
        == platform::MessageAnswer::Yes;
}

ReadAllResult ReadAllPXXX(int intDriveAddress)
{
    if (!isDriveAddress(intDriveAddress)) {
        qCCritical(lcCommunicate) << "ReadAllPXXX called with address" << intDriveAddress;
        return ReadAllResult::NotRun;
    }
    const QString parameterFile = ConcFileName_XX_par(intDriveAddress);
    const QString readErrorFile = ConcFileName_ReadErr(intDriveAddress);
    // Without a project there is no folder to write into (the paths would name the root).
    const bool projectOpen = FolderExists(MyProject.strFolder);
    bool errorFileComplete = projectOpen && removeOldReadErrors(readErrorFile);

    if (!AtualizaDriverComunicacao(intDriveAddress))
        return ReadAllResult::NotRun;

    const QString model = guDrive[std::size_t(intDriveAddress)].strType;
    tParameter &table = guParameter[std::size_t(intDriveAddress)];
    int failures = 0;
    {
        ParameterProgress progress(languageText(texts::ReadingParameters));
        for (int n = 0; n < kParameterCount; ++n) {
            const bool twin = model == model::KVX09 && (n == 990 || n == 991);
            const bool read = table.blnExists[std::size_t(n)] && !twin;
            if (read) {
                QString &content = table.strContent[std::size_t(n)];
                content.clear();
                const int code = readParameter(intDriveAddress, model, n, content);
                if (code != 0) {
                    ++failures;
                    if (projectOpen
                        && !AppendReadingErrorInFile(readErrorFile, n, ErrorCodeIntoErrorMsg(code)))
                        errorFileComplete = false;
                }
            }
            progress.step(n, read);
        }
    }
    qCInfo(lcCommunicate) << "read all parameters of address" << intDriveAddress << ":" << failures
                          << "failed";

    const bool parameterFileWritten
        = projectOpen && SalvaParametrosNoArquivoPAR(parameterFile, intDriveAddress);
    if (!parameterFileWritten)
        ShowFileNotWrittenMessage(parameterFile);
    if (!errorFileComplete && (failures > 0 || QFile::exists(readErrorFile))) {
        ShowFileNotWrittenMessage(readErrorFile);
        return ReadAllResult::ErrorsNotRecorded;
    }
    return parameterFileWritten ? ReadAllResult::Read : ReadAllResult::FilesIncomplete;
}
