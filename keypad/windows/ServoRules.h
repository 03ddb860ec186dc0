#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The servo keypad's rules, without a window: what each model of the YBN family reads,
// shows and writes, the reference of each operating mode and the fault texts. Reads no
// program-wide record.
namespace ybn {

struct ServoModel
{
    // The status: basic variable 2 (YBN-04) or parameter P006 (YBN-05), with unit code 7.
    bool statusInBasicVariable = false;
    int statusNumber = 0;
    int enableParameter = 0; // written by the three enable keys
    int modeParameter = 0; // the operating mode
    // The mode that shows the positioning-board parameters, and their numbers.
    int boardMode = 0;
    int boardFirst = 0;
    int boardLast = 0;
    // Read every tick after the reference, in this order.
    std::vector<int> tickReads;
    // Named in lblPxxx1Msg .. lblPxxx5Msg and shown in lblPxxx1 .. lblPxxx5.
    std::array<int, 5> monitored{};
    bool hasParameterAccess = false; // YBN-04: P006 opens the parameters
};

inline constexpr int kParameterAccess = 6; // YBN-04
inline constexpr int kStatusUnit = 7;
inline constexpr int kTickIntervalMs = 200;

// Nothing for a model outside the family.
const ServoModel *servoModel(const QString &model);

// The reference shown in a mode: its parameter and caption; nothing for a mode without
// one (the mode parameter is then shown, disabled).
struct Reference
{
    int parameter = 0;
    int captionId = 0;
};
std::optional<Reference> reference(const QString &model, int mode);

// The Portuguese text id of a fault code; 0 for a code without a text.
int faultTextId(const QString &model, int faultCode);

} // namespace ybn
