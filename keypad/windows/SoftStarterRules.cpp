/*
 * Maps a soft-starter model to its control words, opening parameter and message texts. The models
 * fall into two pairs, ZRT-03/04 and ZRT-05/06, and most answers depend only on the pair, which
 * isFirstPair and isSecondPair decide. Nothing is stored between calls except the constant text
 * tables. A model outside both pairs gets an empty optional or the text id 0.
 */
#include "SoftStarterRules.h"

#include "ParameterBrowsing.h"
#include "common/DriveModels.h"
#include "keypad/TextIds.h"

#include <QHash>

namespace zrt {

namespace {

constexpr int kFirstParameterZRT03 = 72;
constexpr int kFirstParameterZRT05 = 2;
// The high byte 02 selects bit 1 and the low byte gives its new state: 0x0202 sets the bit, 0x0200
// clears it.
constexpr int kGeneralEnableSet = 0x0202;
constexpr int kGeneralEnableCleared = 0x0200;

bool isFirstPair(const QString &model)
{
    return model == model::ZRT03 || model == model::ZRT04;
}

bool isSecondPair(const QString &model)
{
    return model == model::ZRT05 || model == model::ZRT06;
}

} // namespace

std::optional<int> generalEnableOnWord(const QString &model)
{
    if (isFirstPair(model))
        return kGeneralEnableCleared;
    if (isSecondPair(model))
        return kGeneralEnableSet;
    return std::nullopt;
}

// Must stay the mirror of generalEnableOnWord: for each pair the two functions return the two
// different words, so a change to one needs the same change in the other.
std::optional<int> generalEnableOffWord(const QString &model)
{
    if (isFirstPair(model))
        return kGeneralEnableSet;
    if (isSecondPair(model))
        return kGeneralEnableCleared;
    return std::nullopt;
}

// Only a ZRT-05 answers false; a model outside the family answers true.
bool hasJogAndDirection(const QString &model)
{
    return model != model::ZRT05;
}

// The table is used for a ZRT-06 alone, where an empty one gives no parameter.
std::optional<int> firstParameter(const QString &model, const tParameter &table)
{
    if (isFirstPair(model))
        return kFirstParameterZRT03;
    if (model == model::ZRT05)
        return kFirstParameterZRT05;
    if (model == model::ZRT06)
        return lowestParameter(table);
    return std::nullopt;
}

// The pairs reuse codes with other meanings: 6 is ImmediateOvercurrent on the first pair and
// ExternalErrorZRT on the second. A code that is not listed gives 0, the default value of an int
// in QHash::value.
int faultTextId(const QString &model, int faultCode)
{
    static const QHash<int, int> firstPair{{1, texts::PhaseFault},
        {2, texts::AccelerationTimeCurrentLimit}, {3, texts::ThyristorOvertemperature},
        {4, texts::MotorOverload}, {5, texts::PumpOvercurrent}, {6, texts::ImmediateOvercurrent},
        {7, texts::InvertedPhaseSequenceZRT03}, {8, texts::ExternalErrorZRT}};
    static const QHash<int, int> secondPair{{3, texts::SupplyUndervoltage},
        {5, texts::OutputOverload}, {6, texts::ExternalErrorZRT}, {10, texts::CopyFunctionError},
        {63, texts::LockedRotor}, {64, texts::ThyristorOverload}, {66, texts::ImmediateOvercurrent},
        {67, texts::InvertedPhaseSequenceZRT05}, {70, texts::ElectronicsUndervoltage},
        {71, texts::BypassContactsOpen}, {72, texts::OvercurrentBeforeBypass},
        {73, texts::BypassImmediateOvercurrent}, {75, texts::FrequencyOutOfTolerance}};
    if (isFirstPair(model))
        return firstPair.value(faultCode);
    if (isSecondPair(model))
        return secondPair.value(faultCode);
    return 0;
}

int serialErrorTextId(const QString &model, int serialError)
{
    static const QHash<int, int> common{{22, texts::ParityError}, {24, texts::ProgrammingError},
        {25, texts::UnexistingVariable}, {26, texts::ValueOutOfRange},
        {27, texts::ReadOnlyOrLogicalControl}};
    constexpr int kInterruptedCommunication = 29;
    if (!isFirstPair(model) && !isSecondPair(model))
        return 0;
    // Code 29 is handled apart from the shared table because its text depends on the pair.
    if (serialError == kInterruptedCommunication)
        return isFirstPair(model) ? texts::InterruptedCyclicCommunication : texts::FieldbusInactive;
    return common.value(serialError);
}

} // namespace zrt
