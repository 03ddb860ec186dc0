#include "WriteAll.h"

#include "CommandSupport.h"
#include "CommunicateLogging.h"
#include "ErrorFiles.h"
#include "ModelSets.h"
#include "ParameterProgress.h"
#include "common/DriveAccess.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/TextIds.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QStringList>
#include <cmath>
#include <initializer_list>
#include <optional>

QString strSavedP006Content;

namespace {

constexpr int kDirect = 7; // basic variables: the drive's integer
constexpr int kOperatingMode = 6; // basic variable 6 of a KVX-09
constexpr int kCommissioningCommand = 7; // basic variable 7 of a KVX-09
constexpr int kVectorControlSetUp = 2;
// The DC drive's current limits P032/P033 by the scale in P014.
constexpr int kDividedBy10F0 = 25;
constexpr int kDividedBy100F1 = 20;
// A DC drive in a defined operating state needs this long after P013 = 1 before it
// takes parameters.
constexpr int kDcDriveSettleMs = 7000;

// Whether strSavedP006Content holds a value read in this transfer.
bool gblnP006ContentSaved = false;

const tParameter &tableOf(int address)
{
    return guParameter[std::size_t(address)];
}

QString modelOf(int address)
{
    return guDrive[std::size_t(address)].strType;
}

// The numbers the write-all never sends, by the destination's model: written before or
// after it, or never (a KVX-09's password P200 and self-tuning P408, serial addresses).
bool isLeftToOtherSteps(const QString &model, int n)
{
    using namespace model;
    struct Skip
    {
        std::initializer_list<QLatin1String> models;
        std::initializer_list<int> numbers;
    };
    static const Skip skips[] = {
        {{KVX09}, {136, 169, 200, 202, 408, 990, 991}},
        {{YBN04}, {6, 55, 67}},
        {{DQV04}, {0, 4, 13, 56, 57, 84}},
        {{KVX05, KVX07, KVX08, KVX09, YBN05, ZRT05}, {308}},
        {{ZRT03, ZRT04}, {62}},
    };
    for (const Skip &skip : skips) {
        if (!isOneOf(model, skip.models))
            continue;
        for (int number : skip.numbers) {
            if (number == n)
                return true;
        }
    }
    return false;
}

// One write into the destination with the unit code given; the link's result code.
int writeInto(int destination, int n, int unit, const QString &value)
{
    if (!gobjPellor) {
        qCCritical(lcCommunicate) << "a write of all parameters without SerialPortInitialize";
        return PellorClass::kNotWritten;
    }
    return gobjPellor->WriteParameter(
        destination, Convert_DriveNameToDriveId(modelOf(destination)), n, unit, value);
}

struct ReadValue
{
    QString text;
    double number = 0;
};

std::optional<ReadValue> readFrom(int destination, int n, int unit)
{
    if (!gobjPellor
        || gobjPellor->ReadParameter(
               destination, Convert_DriveNameToDriveId(modelOf(destination)), n, unit)
            != PellorClass::kReadOk)
        return std::nullopt;
    return ReadValue{gobjPellor->ReadstrValue(), gobjPellor->ReaddblValue()};
}

std::optional<float> single(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    return value ? std::optional<float>(float(*value)) : std::nullopt;
}

// The failures of one step, each appended to the destination's write-error file.
class WriteErrors
{
public:
    explicit WriteErrors(int destination)
        : m_path(ConcFileName_WriteErr(destination))
        , m_projectOpen(FolderExists(MyProject.strFolder))
    { }

    // Records a write that gave a code other than 0, showing `value`; true when it failed.
    bool failed(int code, int n, const QString &value)
    {
        if (code == 0)
            return false;
        record(n, value, ErrorCodeIntoErrorMsg(code));
        return true;
    }

    void record(int n, const QString &value, const QString &message)
    {
        ++m_failures.count;
        if (!m_projectOpen) {
            qCWarning(lcCommunicate) << "no project folder for the write error of" << n;
            m_failures.recorded = false;
            return;
        }
        if (!AppendWritingErrorInFile(m_path, n, value, message))
            m_failures.recorded = false;
    }

    // A failure the user was shown in a message box instead of the file.
    void shown() { ++m_failures.count; }

    bool any() const { return m_failures.count > 0; }
    const WriteFailures &failures() const { return m_failures; }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    bool m_projectOpen;
    WriteFailures m_failures;
};

// P133 and P134 limit the speeds written after them: the source's values go first.
void writeSpeedLimits(int source, int destination, WriteErrors &errors)
{
    const tParameter &table = tableOf(source);
    for (int n : {133, 134}) {
        const QString &content = table.strContent[std::size_t(n)];
        errors.failed(
            writeInto(destination, n, table.intUnit[std::size_t(n)], content), n, content);
    }
}

// A DC drive in a defined state (P004 not 0) is taken out of it (P013 = 1) and given the
// time it needs before parameters are written.
void leaveDefinedState(int destination, WriteErrors &errors)
{
    const tParameter &table = tableOf(destination);
    const std::optional<ReadValue> state = readFrom(destination, 4, table.intUnit[4]);
    if (!state) {
        errors.record(4, QString::fromLatin1(kValueNotRead), ErrorCodeIntoErrorMsg(4));
        return;
    }
    if (state->number == 0)
        return;
    const QString one = QStringLiteral("1");
    errors.failed(writeInto(destination, 13, table.intUnit[13], one), 13, one);
    showHourglass();
    platform::sleepMs(kDcDriveSettleMs);
    showDefaultPointer();
    readFrom(destination, 4, table.intUnit[4]);
}

// A YBN-04 takes parameters only while P006 holds the access value and P067 the code.
void openServoAccess(int destination, WriteErrors &errors)
{
    const tParameter &table = tableOf(destination);
    strSavedP006Content.clear();
    gblnP006ContentSaved = false;
    if (const std::optional<ReadValue> p006 = readFrom(destination, 6, table.intUnit[6])) {
        strSavedP006Content = p006->text;
        gblnP006ContentSaved = true;
    } else {
        errors.record(6, QString::fromLatin1(kValueNotRead), ErrorCodeIntoErrorMsg(4));
    }
    const tDriveAccess access = ReadDriveAccess();
    errors.failed(writeInto(destination, 6, table.intUnit[6], access.strYBN04ParameterAccess), 6,
        access.strYBN04ParameterAccess);
    errors.failed(writeInto(destination, 67, table.intUnit[67], access.strYBN04AccessCode), 67,
        QString::fromLatin1(kHiddenAccessCode));
}

// Closes a YBN-04's parameter access again: P067 "0", then P006 as it was read in this
// transfer. A P006 that was never read gets no invented value: the line says so.
void closeServoAccess(int source, int destination, WriteErrors &errors)
{
    const tParameter &table = tableOf(source);
    const QString zero = QStringLiteral("0");
    errors.failed(writeInto(destination, 67, table.intUnit[67], zero), 67, zero);
    if (gblnP006ContentSaved) {
        errors.failed(writeInto(destination, 6, table.intUnit[6], strSavedP006Content), 6,
            strSavedP006Content);
    } else {
        errors.record(
            6, QString::fromLatin1(kValueNotRead), languageText(texts::AccessNotRestored));
    }
    gblnP006ContentSaved = false;
}

void writeDcDriveLast(int source, int destination, WriteErrors &errors)
{
    const tParameter &table = tableOf(source);
    const QString one = QStringLiteral("1");
    errors.failed(writeInto(destination, 4, table.intUnit[4], one), 4, one);
    const QString store = ReadDriveAccess().strDQVParameterAccess;
    using namespace platform::MessageStyle;
    if (QDMsg(languageText(texts::StoreInEeprom).arg(store), YesNo | Question, currentHelpFile())
        == platform::MessageAnswer::Yes)
        errors.failed(writeInto(destination, 0, table.intUnit[0], store), 0, store);
}

// The control mode, the commissioning command of the vector control set-up and the
// parameters that depend on the mode; failures are shown, not recorded.
void writeInverterLast(int source, int destination, bool blnEscreverSempre, WriteErrors &errors)
{
    const tParameter &table = tableOf(source);
    const auto wanted
        = [&](int n) { return blnEscreverSempre || !table.strContent[std::size_t(n)].isEmpty(); };
    const auto write = [&](int n) {
        return writeInto(
            destination, n, table.intUnit[std::size_t(n)], table.strContent[std::size_t(n)]);
    };
    if (wanted(202)) {
        if (const int code = write(202); code != 0) {
            CommParameterError(code, 202);
            errors.shown();
            return;
        }
    }
    const QString setUp = QString::number(kVectorControlSetUp);
    const tCommResult mode = BasicVariable_Receive(destination, kOperatingMode, kDirect);
    // Without an answer the command goes anyway: only a drive in the set-up takes it.
    if (mode.blnError || mode.dblValue == kVectorControlSetUp) {
        if (const int code = BasicVariable_Send(destination, kCommissioningCommand, setUp, kDirect);
            code != 0) {
            CommBasicVariableError(code, kCommissioningCommand);
            errors.shown();
        }
    }
    for (int n : {136, 169, 0}) {
        if (!wanted(n))
            continue;
        if (const int code = write(n); code != 0) {
            CommParameterError(code, n);
            errors.shown();
        }
    }
}

bool addressesAreValid(int source, int destination, const char *routine)
{
    if (isDriveAddress(source) && isDriveAddress(destination))
        return true;
    qCCritical(lcCommunicate) << routine << "called with addresses" << source << destination;
    return false;
}

} // namespace

bool TodosParametrosOk(int intSourceAddress)
{
    if (!isDriveAddress(intSourceAddress))
        return false;
    const tParameter &table = tableOf(intSourceAddress);
    const bool kvx09 = modelOf(intSourceAddress) == model::KVX09;
    for (int n = 0; n < kParameterCount; ++n) {
        if (kvx09 && (n == 990 || n == 991))
            continue;
        const auto i = std::size_t(n);
        if (table.blnExists[i] && table.blnEditable[i] && table.strContent[i].isEmpty())
            return false;
    }
    return true;
}

bool KVX09TestConditionsForWriting(int intAddress)
{
    if (!isDriveAddress(intAddress))
        return false;
    const tParameter &table = tableOf(intAddress);
    const auto content = [&](int n) { return table.strContent[std::size_t(n)]; };
    QStringList failed;
    // Each motor-data entry must hold a number other than zero ("P409=" empty, "P409=0").
    const auto requireSet = [&](int n) {
        const QString text = content(n);
        const std::optional<float> value = single(text);
        if (text.isEmpty() || !value)
            failed << FormatPXXX(n) + u'=' + text;
        else if (*value == 0)
            failed << FormatPXXX(n) + QStringLiteral("=0");
    };

    const QString controlMode = content(202);
    if (controlMode.isEmpty()) {
        failed << QStringLiteral("P202=");
    } else if (const std::optional<float> mode = single(controlMode)) {
        const double rounded = std::nearbyint(*mode);
        if (rounded == 3 || rounded == 4) {
            for (int n = 409; n <= 413; ++n)
                requireSet(n);
            const std::optional<float> selfTuning = single(content(408));
            if (content(408).isEmpty())
                failed << QStringLiteral("P408=");
            else if (!selfTuning || *selfTuning != 0)
                failed << QStringLiteral("P408<>0");
            if (rounded == 4)
                requireSet(405);
        }
    }
    if (failed.isEmpty())
        return true;
    QString list;
    for (const QString &item : failed)
        list += item + QStringLiteral("\r\n");
    QDMsg(languageText(texts::InvalidParameters) + QStringLiteral(" :\r\n\r\n") + list,
        platform::MessageStyle::Information, currentHelpFile());
    return false;
}

bool ActionsBeforeWriting(int intSourceAddress, int intDestinationAddress)
{
    if (!addressesAreValid(intSourceAddress, intDestinationAddress, "ActionsBeforeWriting"))
        return false;
    using namespace model;
    const QString model = modelOf(intDestinationAddress);
    if (model == KVX09 && !KVX09TestConditionsForWriting(intDestinationAddress))
        return false;

    WriteErrors errors(intDestinationAddress);
    if (isOneOf(model, {KVX05, KVX07, KVX08, KVX09, XKA01})) {
        writeSpeedLimits(intSourceAddress, intDestinationAddress, errors);
    } else if (isOneOf(model, {DQVA03, DQV04})) {
        leaveDefinedState(intDestinationAddress, errors);
    } else if (model == YBN04) {
        openServoAccess(intDestinationAddress, errors);
        // The transfer stops here: the drive must not stay open to anyone at its keypad.
        if (errors.any())
            closeServoAccess(intSourceAddress, intDestinationAddress, errors);
    }
    if (!errors.any())
        return true;
    QDMsg(languageText(texts::InvalidParameters) + u'.', platform::MessageStyle::Information,
        currentHelpFile());
    if (!errors.failures().recorded)
        ShowFileNotWrittenMessage(errors.path());
    return false;
}

WriteFailures WriteAllPXXX(int intSourceAddress, int intDestinationAddress, bool blnEscreverSempre)
{
    if (!addressesAreValid(intSourceAddress, intDestinationAddress, "WriteAllPXXX"))
        return WriteFailures{1, true};
    const tParameter &table = tableOf(intSourceAddress);
    const QString model = modelOf(intDestinationAddress);
    const bool dqv04 = model == model::DQV04;
    const std::optional<double> currentScale = parseNumber(table.strContent[14]);
    const int currentLimitUnit
        = currentScale && *currentScale == 0 ? kDividedBy10F0 : kDividedBy100F1;

    WriteErrors errors(intDestinationAddress);
    ParameterProgress progress(languageText(texts::WritingParameters));
    for (int n = 0; n < kParameterCount; ++n) {
        const auto i = std::size_t(n);
        bool written = false;
        if (table.blnExists[i] && table.blnEditable[i] && !isLeftToOtherSteps(model, n)) {
            const QString &content = table.strContent[i];
            written = (dqv04 && (n == 32 || n == 33)) || blnEscreverSempre || !content.isEmpty();
            const int unit = dqv04 && (n == 32 || n == 33) ? currentLimitUnit : table.intUnit[i];
            if (written)
                errors.failed(writeInto(intDestinationAddress, n, unit, content), n, content);
        }
        progress.step(n, written);
    }
    return errors.failures();
}

WriteFailures ActionsAfterWriting(
    int intSourceAddress, int intDestinationAddress, bool blnEscreverSempre)
{
    if (!addressesAreValid(intSourceAddress, intDestinationAddress, "ActionsAfterWriting"))
        return WriteFailures{1, true};
    using namespace model;
    const QString model = modelOf(intDestinationAddress);
    WriteErrors errors(intDestinationAddress);
    if (isOneOf(model, {DQVA03, DQV04}))
        writeDcDriveLast(intSourceAddress, intDestinationAddress, errors);
    else if (model == KVX09)
        writeInverterLast(intSourceAddress, intDestinationAddress, blnEscreverSempre, errors);
    else if (model == YBN04)
        closeServoAccess(intSourceAddress, intDestinationAddress, errors);
    return errors.failures();
}
