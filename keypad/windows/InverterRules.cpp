/*
 * Answers questions about a drive from its model name: its family, the parameter values behind a
 * serial command, where its reference goes, which text describes a fault and which colour a lamp
 * takes. The functions are independent lookups that change no shared state, so they can be called
 * in any order. Most model tests go through two small helpers, and a model that matches none of
 * them falls through to an empty list, an empty optional or a default value.
 */
#include "InverterRules.h"

#include "common/DriveModels.h"
#include "keypad/TextIds.h"

#include <QStringList>
#include <cmath>
#include <map>

namespace kvx {

namespace {

// The comparison is exact and case-sensitive, so a model name in another spelling matches nothing.
bool isOneOf(const QString &model, std::initializer_list<QLatin1String> models)
{
    for (const QLatin1String &one : models) {
        if (model == one)
            return true;
    }
    return false;
}

// KVX-05, KVX-07 and XKA-01 share their lists and reference.
bool isSmallInverter(const QString &model)
{
    return isOneOf(model, {model::KVX05, model::KVX07, model::XKA01});
}

} // namespace

// DQVA03 comes out as Plain here although isDcDrive accepts it, so the two functions are not
// interchangeable.
Family family(const QString &model)
{
    if (isSmallInverter(model) || isOneOf(model, {model::KVX08, model::KVX09}))
        return Family::Inverter;
    if (model == model::DQV04)
        return Family::DcDrive;
    return Family::Plain;
}

bool isDcDrive(const QString &model)
{
    return isOneOf(model, {model::DQV04, model::DQVA03});
}

// DQVA03 is named separately because family() puts it under Plain, which would otherwise exclude
// it.
bool hasInverterKeypad(const QString &model)
{
    return family(model) != Family::Plain || model == model::DQVA03;
}

int stopWord(bool resetFault)
{
    return resetFault ? kResetFault : kStop;
}

// Each entry pairs a number with the value for it. The local commands work on 221 and the remote
// ones on 222, while 220 appears in both for the inverters. For example, KVX08 with EnableRemote
// gives 220=6, 222=5, 230=2 and 231=2. An empty list means that the model has no such command.
ParameterList serialCommandList(const QString &model, SerialCommand command)
{
    using C = SerialCommand;
    if (isSmallInverter(model)) {
        switch (command) {
        case C::EnableLocal:
            return {{220, 5}, {221, 5}, {223, 4}, {224, 2}, {225, 3}};
        case C::DisableLocal:
            return {{220, 4}, {221, 0}, {223, 3}, {224, 0}, {225, 2}};
        case C::EnableRemote:
            return {{220, 6}, {222, 5}, {226, 4}, {227, 2}, {228, 3}};
        case C::DisableRemote:
            return {{220, 4}, {222, 1}, {226, 3}, {227, 1}, {228, 2}};
        }
    }
    if (model == model::KVX08) {
        switch (command) {
        case C::EnableLocal:
            return {{220, 5}, {221, 5}, {229, 2}, {231, 2}};
        case C::DisableLocal:
            return {{220, 2}, {221, 0}, {229, 0}, {231, 2}};
        case C::EnableRemote:
            return {{220, 6}, {222, 5}, {230, 2}, {231, 2}};
        case C::DisableRemote:
            return {{220, 2}, {222, 1}, {230, 1}, {231, 2}};
        }
    }
    if (model == model::KVX09) {
        switch (command) {
        case C::EnableLocal:
            return {{220, 5}, {221, 9}, {223, 5}, {224, 2}, {225, 3}};
        case C::DisableLocal:
            return {{220, 2}, {221, 0}, {223, 2}, {224, 0}, {225, 1}};
        case C::EnableRemote:
            return {{220, 6}, {222, 9}, {226, 5}, {227, 2}, {228, 3}};
        case C::DisableRemote:
            return {{220, 2}, {222, 1}, {226, 4}, {227, 1}, {228, 2}};
        }
    }
    // Only the local commands exist for this model; the remote ones drop through to the empty
    // list. The disable list has no entry for 24, so it leaves that value alone.
    if (model == model::DQV04) {
        if (command == C::EnableLocal)
            return {{19, 1}, {20, 1}, {21, 1}, {22, 1}, {65, 1}, {24, 4}};
        if (command == C::DisableLocal)
            return {{19, 0}, {20, 0}, {21, 0}, {22, 0}, {65, 0}};
    }
    return {};
}

std::optional<QString> firstParameterText(const QString &model)
{
    if (model == model::KVX05)
        return QStringLiteral("005");
    if (isOneOf(model, {model::KVX07, model::KVX08, model::KVX09, model::XKA01}))
        return QStringLiteral("002");
    if (isDcDrive(model))
        return QStringLiteral("000");
    return std::nullopt;
}

std::optional<QString> serialReferenceSuffix(const QString &model)
{
    if (isSmallInverter(model) || model == model::KVX08)
        return QStringLiteral(" (Hz)");
    // An empty suffix is still a result, unlike nullopt below, so callers must test whether the
    // optional holds a value and not whether the text is empty.
    if (model == model::KVX09)
        return QString();
    if (model == model::DQV04)
        return QStringLiteral(" (%)");
    return std::nullopt;
}

// DQV04 alone sets the first field to true, and it brings its own number 56 in place of the shared
// variable. DQVA03 gets nullopt.
std::optional<ReferenceTarget> referenceTarget(const QString &model)
{
    constexpr int kReferenceVariable = 4;
    if (isSmallInverter(model) || model == model::KVX08)
        return ReferenceTarget{false, kReferenceVariable, 20};
    if (model == model::KVX09)
        return ReferenceTarget{false, kReferenceVariable, 67};
    if (model == model::DQV04)
        return ReferenceTarget{true, 56, 0};
    return std::nullopt;
}

// These are the same values that the inverters' enable lists in serialCommandList write to 221 or
// 222, 9 for KVX09 and 5 for the others, so a change in one place must be matched in the other.
int serialReferenceCode(const QString &model)
{
    return model == model::KVX09 ? 9 : 5;
}

// Code 0 is a real fault here, output overcurrent. A result of 0 means that the code has no text,
// as for the gaps at 14 and 16.
int inverterFaultTextId(int faultCode)
{
    static const std::map<int, int> ids{{0, texts::OutputOvercurrent},
        {1, texts::DCLinkOvervoltage}, {2, texts::DCLinkUndervoltage},
        {3, texts::SupplyUndervoltage}, {4, texts::InverterOvertemperature},
        {5, texts::OutputOverload}, {6, texts::ExternalErrorZRT}, {7, texts::EncoderFault},
        {8, texts::CpuError}, {9, texts::ProgramMemoryError}, {10, texts::CopyFunctionErrorKVX},
        {11, texts::OutputGroundFault}, {12, texts::BrakingResistorOverloadKVX},
        {13, texts::InvertedWires}, {15, texts::MotorPhaseLoss}, {17, texts::OverspeedFault},
        {22, texts::ParityError}, {24, texts::ProgrammingError}, {25, texts::UnexistingVariable},
        {26, texts::ValueOutOfRange}, {27, texts::ReadOnlyOrLogicalControl},
        {28, texts::SerialWatchdogTimeout}, {29, texts::FieldbusIsInactive},
        {30, texts::FieldbusBoardIsInactive}, {31, texts::KeypadConnectionFault},
        {32, texts::MotorOvertemperature}, {41, texts::SelfDiagnosisFault},
        {70, texts::InternalSupplyUndervoltage}};
    const auto found = ids.find(faultCode);
    return found == ids.end() ? 0 : found->second;
}

// The two flags choose the table, and internalError wins when both are set. The same code
// therefore reads differently: 6 is a programming error as an internal error, a locked rotor as a
// fault, and has no text (0) when neither flag is set.
int dcDriveFaultTextId(bool internalError, bool fault, int faultCode)
{
    if (!internalError && !fault) {
        // With no flag and no code there is nothing to report; -1 keeps that apart from 0, which
        // stands for a code without a text.
        if (faultCode == 0)
            return -1;
        static const std::map<int, int> serial{{22, texts::ParityError},
            {24, texts::ProgrammingError}, {25, texts::UnexistingVariable},
            {26, texts::ValueOutOfRange}, {27, texts::ReadOnlyOrLogicalControl}};
        const auto found = serial.find(faultCode);
        return found == serial.end() ? 0 : found->second;
    }
    if (!internalError) {
        static const std::map<int, int> faults{{1, texts::GeneralDisableInput},
            {2, texts::ExternalFaultInput}, {3, texts::PhaseOrNetworkFault},
            {4, texts::Supply15VFault}, {5, texts::NetworkUndervoltage}, {6, texts::LockedRotorDQV},
            {7, texts::OverloadIxt}, {8, texts::TachogeneratorFault},
            {9, texts::FieldCurrentLoopFault}, {10, texts::SynchronizationSignalFault}};
        const auto found = faults.find(faultCode);
        return found == faults.end() ? 0 : found->second;
    }
    static const std::map<int, int> internal{{2, texts::ADConversionProblem},
        {3, texts::TimerProblem}, {4, texts::SyncToNetworkProblem}, {5, texts::EepromSavingProblem},
        {6, texts::ProgrammingError}};
    const auto found = internal.find(faultCode);
    return found == internal.end() ? 0 : found->second;
}

namespace {

// A missing word or one outside 0..255 gives grey, so red always means a bit that was read as 0.
// The word is rounded to an integer before the shift. With word 5, bit 2 gives green and bit 1
// gives red.
Lamp bitLamp(std::optional<double> word, int bit)
{
    if (!word || *word < 0 || *word > 255)
        return Lamp::Grey;
    return (qint64(std::llround(*word)) >> bit) & 1 ? Lamp::Green : Lamp::Red;
}

} // namespace

// KVX09 numbers its inputs from the top bit down, the other models from the bottom up: word 128
// lights k = 0 on KVX09 but k = 7 elsewhere. k must stay within 0..7, since a negative shift is
// undefined.
Lamp inputLamp(const QString &model, std::optional<double> word, int k)
{
    return bitLamp(word, model == model::KVX09 ? 7 - k : k);
}

Lamp outputLamp(std::optional<double> word, int k)
{
    // Outputs count from the top bit for every model, so word 64 lights k = 1. The same 0..7 range
    // applies to k.
    return bitLamp(word, 7 - k);
}

} // namespace kvx
