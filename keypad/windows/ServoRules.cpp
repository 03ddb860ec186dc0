/*
 * Answers the servo keypad's questions about a drive from constant tables picked by the model's
 * text. servoModel hands out the numbers a model reads, shows and writes; reference and
 * faultTextId turn an operating mode or a fault code into a parameter or a text id. The functions
 * hold no state between calls besides their constant tables, so they can be called in any order.
 * An unknown model gives a null pointer or an empty optional, but faultTextId still answers for
 * it.
 */
#include "ServoRules.h"

#include "common/DriveModels.h"
#include "keypad/TextIds.h"

#include <QHash>

namespace ybn {

// The returned pointer refers to a function-local static, so it stays valid until the program ends
// and the caller must not delete it. Test it for null before use.
const ServoModel *servoModel(const QString &model)
{
    // The values follow the member order of ServoModel, so inserting or moving a member there
    // shifts their meaning here. On a YBN-04, mode 3 shows parameters 100 to 999.
    static const ServoModel ybn04{
        true, 2, 7, 28, 3, 100, 999, {2, 3, 6, 7, 8, 9, 28}, {2, 3, 8, 9, 28}, true};
    static const ServoModel ybn05{
        false, 6, 99, 202, 4, 750, 899, {2, 3, 50, 99, 432, 202}, {2, 50, 3, 432, 202}, false};
    if (model == model::YBN04)
        return &ybn04;
    if (model == model::YBN05)
        return &ybn05;
    return nullptr;
}

// The two models number their modes differently: mode 1 is the speed reference, parameter 15, on a
// YBN-04 but the torque reference, parameter 119, on a YBN-05.
std::optional<Reference> reference(const QString &model, int mode)
{
    if (model == model::YBN04) {
        switch (mode) {
        case 0:
            return Reference{14, texts::TorqueReference};
        case 1:
            return Reference{15, texts::SpeedReference};
        case 2:
            return Reference{16, texts::PositioningReference};
        default:
            return std::nullopt;
        }
    }
    if (model == model::YBN05) {
        switch (mode) {
        case 1:
            return Reference{119, texts::TorqueReference};
        case 2:
            return Reference{121, texts::SpeedReference};
        case 3:
            return Reference{117, texts::PositioningReference};
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Code 28, for example, gives WritingWithoutPassword on a YBN-04 and SerialWatchdogTimeout on any
// other model. Code 0 is an entry of the table too, so it must not be taken for "no fault" here.
int faultTextId(const QString &model, int faultCode)
{
    // The codes whose text differs: the first id for a YBN-04, the second for the others.
    struct Pair
    {
        int ybn04;
        int other;
    };
    // Built once, on the first call. Most rows repeat one id in both columns; codes 0, 4, 28, 29
    // and 30 are those that differ.
    static const QHash<int, Pair> table{
        {0, {texts::OvertemperatureShortCircuit, texts::OutputOvercurrent}},
        {1, {texts::DCLinkOvervoltage, texts::DCLinkOvervoltage}},
        {2, {texts::DCLinkUndervoltage, texts::DCLinkUndervoltage}},
        {4, {texts::HeatsinkOvertemperatureYBN04, texts::HeatsinkOvertemperature}},
        {5, {texts::OutputOverload, texts::OutputOverload}},
        {6, {texts::ExternalErrorYBN, texts::ExternalErrorYBN}},
        {8, {texts::CpuError, texts::CpuError}},
        {11, {texts::OutputGroundFault, texts::OutputGroundFault}},
        {12, {texts::BrakingResistorOverload, texts::BrakingResistorOverload}},
        {22, {texts::ParityError, texts::ParityError}},
        {23, {texts::WritingDuringE2prom, texts::WritingDuringE2prom}},
        {25, {texts::UnexistingVariable, texts::UnexistingVariable}},
        {26, {texts::ValueOutOfRange, texts::ValueOutOfRange}},
        {27, {texts::WritingReadOnly, texts::WritingReadOnly}},
        {28, {texts::WritingWithoutPassword, texts::SerialWatchdogTimeout}},
        {29, {texts::TooManyItemsTP, texts::FieldbusCommunicationInactive}},
        {30, {texts::ResolverErrorYBN04, texts::FieldbusBoardInactive}},
        {31, {texts::HMIConnectionFailure, texts::HMIConnectionFailure}},
        {32, {texts::ResolverMissing, texts::ResolverMissing}},
        {33, {texts::CanSupplyDisconnected, texts::CanSupplyDisconnected}},
        {34, {texts::BusOff, texts::BusOff}},
        {35, {texts::SlaveNodeGuardFailure, texts::SlaveNodeGuardFailure}},
        {36, {texts::IdleMaster, texts::IdleMaster}},
        {37, {texts::IOConnectionsTimeout, texts::IOConnectionsTimeout}},
        {38, {texts::CanMasterSlaveTimeout, texts::CanMasterSlaveTimeout}},
        {42, {texts::OutOfLimitLeft, texts::OutOfLimitLeft}},
        {43, {texts::OutOfLimitRight, texts::OutOfLimitRight}},
        {50, {texts::LagError, texts::LagError}},
        {51, {texts::ProgramSaveError, texts::ProgramSaveError}},
        {52, {texts::SimultaneousMovingControls, texts::SimultaneousMovingControls}},
        {53, {texts::InvalidPositioningData, texts::InvalidPositioningData}},
        {54, {texts::DisabledServoDrive, texts::DisabledServoDrive}},
        {55, {texts::ProgramNotCompatible, texts::ProgramNotCompatible}},
        {56, {texts::ProgramChecksumError, texts::ProgramChecksumError}},
        {57, {texts::AxisNotReferenced, texts::AxisNotReferenced}},
        {58, {texts::MasterReferenceMissing, texts::MasterReferenceMissing}},
        {61, {texts::BusOff, texts::BusOff}},
    };
    const auto found = table.constFind(faultCode);
    if (found == table.constEnd())
        return 0;
    return model == model::YBN04 ? found->ybn04 : found->other;
}

} // namespace ybn
