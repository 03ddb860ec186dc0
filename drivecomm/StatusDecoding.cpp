/*
 * Turns the numeric status of a drive into the global record of its family and converts parameter
 * contents to the text a window shows. Each decoder rounds the status to an integer and picks
 * flags from its bits, except for a YBN-05, whose status is compared as a number. The DC drive
 * decoder and the YBN-05 branch also read a parameter over the link, so they depend on the current
 * drive and take the time of a telegram. ConvertToUserValue takes the KVX-05 and KVX-09 status
 * text from guKVXStatus, so AnalyseStatusKVX has to run before it for P006.
 */
#include "drivecomm/StatusDecoding.h"

#include "CurrentDrive.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Texts.h"
#include "drivecomm/texts/StatusTextIds.h"

#include <cmath>
#include <initializer_list>

tKVXStatus guKVXStatus;
tDQVStatus guDQVStatus;
tZRTStatus guZRTStatus;
tYBNStatus guYBNStatus;

namespace {

// The status value as the integer whose bits are read; negative values carry the two's
// complement of a signed parameter.
qint64 bitsOf(double value)
{
    // The cast to qint64 keeps the low 16 bits of a negative value: -32763 has the same ones as
    // 32773 (0x8005), that is bit 15 and low byte 5. NaN and infinity have no integer value and
    // count as 0.
    return std::isfinite(value) ? qint64(std::nearbyint(value)) : 0;
}

bool bit(qint64 value, int k)
{
    return ((value >> k) & 1) != 0;
}

int lowByte(qint64 value)
{
    return int(value & 0xFF);
}

bool isOneOf(int value, std::initializer_list<int> set)
{
    for (int member : set) {
        if (value == member)
            return true;
    }
    return false;
}

bool inRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

} // namespace

void AnalyseStatusKVX(double dblStatus)
{
    const qint64 v = bitsOf(dblStatus);
    tKVXStatus &s = guKVXStatus;
    s.blnRunning = bit(v, 8);
    s.blnGeneralEnable = bit(v, 9);
    s.blnDirection = bit(v, 10);
    s.blnJog = bit(v, 11);
    s.blnLocRem = bit(v, 12);
    s.blnUndervoltage = bit(v, 13);
    s.blnFault = bit(v, 15);
    if (s.blnFault) {
        s.intFaultCode = lowByte(v);
        // Only these codes mark the fault as resettable, and strStatus below shows a code only for
        // those. For 32773 (0x8005) the code is 5, which gives "E05".
        s.blnResetFault = s.intFaultCode <= 13 || isOneOf(s.intFaultCode, {17, 32, 41});
    } else {
        s.strFaultText.clear();
        s.blnResetFault = false;
    }
    // The order sets the priority: a resettable fault hides undervoltage, and undervoltage hides
    // running. RUN also needs the general enable, so a running bit without it still gives READY.
    if (s.blnResetFault)
        s.strStatus = u'E' + FormatXX(s.intFaultCode);
    else if (s.blnUndervoltage)
        s.strStatus = QStringLiteral("SUB");
    else if (s.blnGeneralEnable && (s.blnRunning || s.blnJog))
        s.strStatus = QStringLiteral("RUN");
    else
        s.strStatus = QStringLiteral("READY");
}

void AnalyseStatusDQV(double dblStatus)
{
    const qint64 v = bitsOf(dblStatus);
    tDQVStatus &s = guDQVStatus;
    s.blnRunning = bit(v, 8);
    s.blnGeneralEnable = bit(v, 9);
    s.blnDirection = bit(v, 10);
    // Error and fault are active low: a status of 0 reports both.
    s.blnError = !bit(v, 11);
    s.blnFault = !bit(v, 12);
    s.blnJogPlus = bit(v, 13);
    s.blnJogMinus = bit(v, 14);

    // The state is not part of the status word, so it costs a read of P004 on each call; without a
    // current drive or an answer the text is cleared instead of keeping an old state.
    std::optional<ReadValue> state;
    if (const std::optional<CurrentDrive> drive = currentDrive("AnalyseStatusDQV"))
        state = readParameter(*drive, 4);
    if (!state)
        s.strState.clear();
    else if (state->number == 0)
        s.strState = languageText(texts::NoDefinedState);
    else if (state->number == 1)
        s.strState = languageText(texts::DefinedState);
    else
        s.strState = QStringLiteral("?????");

    s.intFaultCode = lowByte(v);
    // An error outranks a fault and is not resettable. Example: 2053 (0x0805) has bit 11 set and
    // bit 12 clear, so it is a fault without error; its code 5 lies in 2..10 and can be reset.
    if (!s.blnError && !s.blnFault) {
        s.strFaultText.clear();
        s.blnResetFault = false;
    } else if (s.blnError) {
        s.blnResetFault = false;
    } else {
        s.blnResetFault = inRange(s.intFaultCode, 2, 10);
    }
}

void AnalyseStatusZRT(double dblStatus, double dblErrorNr)
{
    const qint64 v = bitsOf(dblStatus);
    tZRTStatus &s = guZRTStatus;
    s.blnRunning = bit(v, 0);
    s.blnGeneralEnable = bit(v, 1);
    s.blnJog = bit(v, 2);
    s.blnAcceleration = bit(v, 3);
    s.blnCurrentLimit = bit(v, 4);
    s.blnFullVoltage = bit(v, 5);
    s.blnEnergySave = bit(v, 6);
    s.blnDeceleration = bit(v, 7);
    s.blnStatusBit8 = bit(v, 8);
    s.blnDCBraking = bit(v, 9);
    s.blnReversing = bit(v, 10);
    s.blnDirection = !bit(v, 11);
    s.blnStatusBit12 = bit(v, 12);
    s.blnStatusBit13 = bit(v, 13);
    s.blnPowerSupply = bit(v, 14);
    s.blnFault = bit(v, 15);
    if (!s.blnFault) {
        s.strHwErrorText.clear();
        s.strSwErrorText.clear();
        s.intHwErrorCode = 0;
        s.intSwErrorCode = 0;
        return;
    }
    // One number carries two codes, the hardware code in the low byte and the software code in the
    // high byte. 5635 (0x1603) splits into 3 and 22.
    const qint64 error = bitsOf(dblErrorNr);
    const int low = lowByte(error);
    const int high = int((error >> 8) & 0xFF);
    const QString model = currentModel();
    if (model == model::ZRT03 || model == model::ZRT04) {
        s.intHwErrorCode = low;
        s.blnResetFault = inRange(low, 1, 8);
        s.intSwErrorCode = isOneOf(high, {22, 24, 25, 26, 27, 29}) ? high : 0;
    } else if (model == model::ZRT05 || model == model::ZRT06) {
        s.intHwErrorCode = low;
        s.blnResetFault = isOneOf(low, {3, 5, 6, 9, 10, 63, 64, 66, 67, 70, 71, 72, 73, 75});
        // A high byte outside the list is kept at its place in the word rather than dropped: 8195
        // (0x2003) gives 32 * 256 = 8192 here, where a ZRT-03 or ZRT-04 gives 0.
        s.intSwErrorCode = isOneOf(high, {22, 24, 25, 26, 27, 29, 31}) ? high : high * 256;
    }
}

void AnalyseStatusYBN(double dblStatus)
{
    tYBNStatus &s = guYBNStatus;
    const QString model = currentModel();
    if (model == model::YBN04) {
        const qint64 v = bitsOf(dblStatus);
        s.blnFault = bit(v, 15);
        if (!s.blnFault) {
            s.strFaultText.clear();
            s.blnResetFault = false;
            return;
        }
        s.intFaultCode = lowByte(v);
        s.blnResetFault
            = isOneOf(s.intFaultCode, {0, 1, 2, 4, 5, 6, 30, 42, 43, 50, 51, 52, 55, 56, 57});
    } else if (model == model::YBN05) {
        // The status only tells that there is a fault; the code has to be fetched from P014 with
        // unit code 7, "DirectF0" in unitName.
        s.blnFault = dblStatus == 2;
        if (!s.blnFault) {
            s.strFaultText.clear();
            s.blnResetFault = false;
            return;
        }
        const std::optional<CurrentDrive> drive = currentDrive("AnalyseStatusYBN");
        const std::optional<ReadValue> fault = drive ? readParameter(*drive, 14, 7) : std::nullopt;
        // Without an answer blnFault stays set, while the code and the reset flag keep the values
        // of the preceding call.
        if (!fault)
            return;
        s.intFaultCode = toDriveInteger(fault->number);
        s.blnResetFault = isOneOf(s.intFaultCode, {0, 1, 2, 4, 5, 6, 8, 11, 12, 32})
            || inRange(s.intFaultCode, 50, 58);
    }
}

// The content is tested for being a number first, so texts pass through for every model, even
// those whose numbers give "".
QString ConvertToUserValue(int n, const QString &strContent, const QString &model)
{
    const std::optional<double> value = parseNumber(strContent);
    if (!value)
        return strContent;
    if (model == model::KVX09) {
        // The text comes from the last decoded status, not from strContent.
        if (n == 6)
            return guKVXStatus.strStatus;
        // The fault history shows "--" for an entry the drive has not filled.
        if ((inRange(n, 14, 17) || inRange(n, 60, 65)) && std::nearbyint(*value) >= 13107)
            return QStringLiteral("--");
        return strContent;
    }
    if (model == model::KVX05)
        return n == 6 ? guKVXStatus.strStatus : strContent;
    static const QStringList shownAsRead{model::DQVA03, model::KVX07, model::KVX08, model::XKA01,
        model::ZRT03, model::ZRT04, model::ZRT05, model::ZRT06, model::YBN04, model::YBN05,
        model::DQV04};
    // An unlisted model gives an empty text, so a new model must be added to the list before its
    // values appear.
    return shownAsRead.contains(model) ? strContent : QString();
}
