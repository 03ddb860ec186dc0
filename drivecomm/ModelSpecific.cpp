/*
 * Handles parameters whose value or unit depends on other parameters of the same drive, for three
 * models. ReadIfExceptionParameter picks them by model and number and reads what they depend on
 * first; for the rest it returns false and reads nothing. The two AtualizaDriverComunicacao
 * routines adapt the unit of P169 on a KVX-09 to the control mode in P202, one using the value
 * held in guParameter, the other asking the drive.
 */
#include "drivecomm/ModelSpecific.h"

#include "CurrentDrive.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/Logging.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "drivecomm/texts/ControlModeReadTextIds.h"
#include "drivecomm/texts/ControlModeTextIds.h"
#include "platform/MessageBox.h"

#include <cmath>

namespace {

constexpr int kInvalidP202HelpContext = 63;
constexpr int kReadP202HelpContext = 195;

// Units of the DQV-04 armature values by the P014 selection.
constexpr int kDividedBy10F1 = 26;
constexpr int kDividedBy100F1 = 20;

bool isVectorControl(const QString &controlMode)
{
    // The mode is rounded before the comparison: 2.6 counts as 3 and 4.4 as 4, but 4.6 does not
    // count. A text that is no number is not vector control.
    const std::optional<double> mode = parseNumber(controlMode);
    return mode && (std::nearbyint(*mode) == 3 || std::nearbyint(*mode) == 4);
}

void useVectorControlUnits(int address)
{
    tParameter &table = guParameter[std::size_t(address)];
    // Entry 991 must already be filled, so the driver file has to be loaded first. Loading it
    // again clears the table and undoes this change, which must then be repeated.
    table.intUnit[169] = table.intUnit[991];
}

// KVX-09: the scale of parameter n depends on P210 or P529, which the link must hold
// before n is converted.
void readScaled(const CurrentDrive &drive, int n, int scaleParameter, QString &strValue)
{
    const std::optional<ReadValue> scale = readParameter(drive, scaleParameter);
    // Without its scale the value could be converted wrongly, so an empty text is given instead.
    if (!scale) {
        strValue.clear();
        return;
    }
    // ReadIfExceptionParameter passes 529 for P040 and 210 for P001 and P002. A third scale
    // parameter would need a branch of its own, since the else takes whatever is not 210.
    if (scaleParameter == 210)
        gobjPellor->WriteP210Content(toDriveInteger(scale->number));
    else
        gobjPellor->WriteP529Content(toDriveInteger(scale->number));
    if (const std::optional<ReadValue> value = readParameter(drive, n))
        strValue = value->text;
}

// KVX-08: P002 is the product of P005 and P208; nothing is computed from a value that
// was not read.
void readProduct(const CurrentDrive &drive, QString &strValue)
{
    const std::optional<ReadValue> p005 = readParameter(drive, 5);
    // P208 is asked for only after P005 was read, which spares a second exchange when the first
    // has failed.
    const std::optional<ReadValue> p208 = p005 ? readParameter(drive, 208) : std::nullopt;
    // For example, 60 and 1.5 give 90 with two decimals.
    strValue = p005 && p208
        ? formatPattern(p005->number * p208->number, QStringLiteral("#####0.00"))
        : QString();
}

// DQV-04: P032 and P033 are read in the unit that P014 selects.
void readBySelection(const CurrentDrive &drive, int n, QString &strValue)
{
    const std::optional<ReadValue> selection = readParameter(drive, 14);
    if (!selection) {
        strValue.clear();
        return;
    }
    // Selection 0 reads with unit 26 and selection 1 with unit 20. For another selection nothing
    // more is read and strValue stays as the caller passed it.
    int unit = 0;
    if (selection->number == 0)
        unit = kDividedBy10F1;
    else if (selection->number == 1)
        unit = kDividedBy100F1;
    else
        return;
    if (const std::optional<ReadValue> value = readParameter(drive, n, unit))
        strValue = value->text;
}

} // namespace

bool ReadIfExceptionParameter(int n, QString &strValue)
{
    // Each flag asks for a different model, so at most one is true. P002 is an exception on two
    // models, scaled on the KVX-09 and computed on the KVX-08.
    const QString model = currentModel();
    const bool kvx09Scaled = model == model::KVX09 && (n == 1 || n == 2 || n == 40);
    const bool kvx08Product = model == model::KVX08 && n == 2;
    const bool dqv04Selected = model == model::DQV04 && (n == 32 || n == 33);
    if (!kvx09Scaled && !kvx08Product && !dqv04Selected)
        return false;

    const std::optional<CurrentDrive> drive = currentDrive("ReadIfExceptionParameter");
    if (!drive) {
        // True says that the parameter is handled here, not that a value was read; the empty text
        // shows that there is none.
        strValue.clear();
        return true;
    }
    if (kvx09Scaled)
        readScaled(*drive, n, n == 40 ? 529 : 210, strValue);
    else if (kvx08Product)
        readProduct(*drive, strValue);
    else
        readBySelection(*drive, n, strValue);
    return true;
}

bool AtualizaDriverComunicacaoBaseadoPxxx(int address)
{
    if (!isDriveAddress(address)) {
        qCCritical(lcDriveComm) << "AtualizaDriverComunicacaoBaseadoPxxx called with address"
                                << address;
        return false;
    }
    if (guDrive[std::size_t(address)].strType != model::KVX09)
        return true;
    // No exchange with the drive takes place: the content of P202 must have been put into
    // guParameter before this call.
    const QString controlMode = guParameter[std::size_t(address)].strContent[202];
    if (!isNumeric(controlMode)) {
        QDMsg(languageText(texts::InvalidP202), platform::MessageStyle::Exclamation,
            currentHelpFile(), kInvalidP202HelpContext);
        return false;
    }
    if (isVectorControl(controlMode))
        useVectorControlUnits(address);
    return true;
}

bool AtualizaDriverComunicacao(int address)
{
    if (!isDriveAddress(address)) {
        qCCritical(lcDriveComm) << "AtualizaDriverComunicacao called with address" << address;
        return false;
    }
    const QString model = guDrive[std::size_t(address)].strType;
    if (model != model::KVX09)
        return true;
    const tCommResult controlMode = Parameter_Receive(address, 202);
    if (!controlMode.blnError) {
        // The reading is converted to the user's value before the mode is tested. Unlike in
        // AtualizaDriverComunicacaoBaseadoPxxx, a value that is no number raises no message and
        // still gives true.
        if (isVectorControl(ConvertToUserValue(202, controlMode.strValue, model)))
            useVectorControlUnits(address);
        return true;
    }
    using namespace platform::MessageStyle;
    const QString text = languageText(texts::ControlModeReadError) + QStringLiteral("\r\n")
        + languageText(texts::ContinueWithoutControlMode);
    // A failed read leaves the decision to the user: Yes returns true with the unit of P169
    // unchanged.
    return QDMsg(text, YesNo | Question, currentHelpFile(), kReadP202HelpContext)
        == platform::MessageAnswer::Yes;
}

void ConverteInteiroparaByteLowEHigh(int value, quint8 &bytEnderLow, quint8 &bytEnderHigh)
{
    // Keeps the lowest 16 bits: 1000 (0x03E8) gives low 232 and high 3, while 65536 gives 0 and 0.
    bytEnderLow = quint8(value & 0xFF);
    bytEnderHigh = quint8((value >> 8) & 0xFF);
}
