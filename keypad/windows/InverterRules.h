#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The inverter keypad's rules, without a window: the model groups, the control words of its
// keys, the parameter lists that switch command by serial link on and off, the first
// parameter and the serial-reference caption and target per model, the fault texts and the
// lamps of the digital inputs and outputs. Models are the texts of the drive records (KVX-02
// .. KVX-09, DQV-04, DQV-(A)03, XKA-01). Reads no program-wide record.
namespace kvx {

// Control words: the high byte selects the bits, the low byte sets them.
inline constexpr int kStart = 0x0101;
inline constexpr int kStop = 0x0100;
inline constexpr int kResetFault = 0x8080;
inline constexpr int kGeneralEnableOn = 0x0202;
inline constexpr int kGeneralEnableOff = 0x0200;
inline constexpr int kClockwise = 0x0404;
inline constexpr int kCounterclockwise = 0x0400;
inline constexpr int kJogPressed = 0x0808;
inline constexpr int kJogReleased = 0x0800;
inline constexpr int kJogMinusPressed = 0x1010;
inline constexpr int kJogMinusReleased = 0x1000;
inline constexpr int kRemote = 0x1010;
inline constexpr int kLocal = 0x1000;

// How the keypad reads the drive's status word.
enum class Family {
    Inverter, // KVX-05, KVX-07, KVX-08, KVX-09, XKA-01: decoded as an inverter
    DcDrive, // DQV-04: decoded as a DC drive
    Plain, // KVX-02, -03, -04, -06, DQV-(A)03 and any other: only whether it answers
};
Family family(const QString &model);
bool isDcDrive(const QString &model); // DQV-04 and DQV-(A)03: the DC layout

// Whether the keypad opens for the model (the modem window's Start Monitoring).
bool hasInverterKeypad(const QString &model);

// The word the O key sends: the reset word for a resettable fault, else the stop word.
int stopWord(bool resetFault);

// A list of parameters and the values written into them, in order.
using ParameterList = std::vector<std::pair<int, int>>;
enum class SerialCommand { EnableLocal, DisableLocal, EnableRemote, DisableRemote };
// Empty for the models without command by serial link.
ParameterList serialCommandList(const QString &model, SerialCommand command);

// The first parameter on show: "005", "002" or "000"; nothing leaves the field unchanged.
std::optional<QString> firstParameterText(const QString &model);
// The suffix of the serial-reference caption: " (Hz)", "" or " (%)"; nothing leaves the
// caption unchanged.
std::optional<QString> serialReferenceSuffix(const QString &model);

// Where the serial reference goes and comes from.
struct ReferenceTarget
{
    bool blnParameter = false;
    int number = 0; // basic variable 4 or P056
    int intUnit = 0; // of a basic variable; a parameter's comes from its description
};
std::optional<ReferenceTarget> referenceTarget(const QString &model);
// The reference-source value (P221 local, P222 remote) that means "by serial link".
int serialReferenceCode(const QString &model);

// Portuguese text ids of the library's table; 0 for a code without a text, which leaves
// the previous text in place.
int inverterFaultTextId(int faultCode);
// The DC drive's text by its two error flags and code; 0 means "?????", -1 the empty text.
int dcDriveFaultTextId(bool internalError, bool fault, int faultCode);
inline constexpr auto kUnknownFault = "?????";

// A lamp of an input or output word: nothing (grey) when the word is missing or above 255.
enum class Lamp { Grey, Green, Red };
// Lamp k (0-based) of the eight inputs: KVX-09 reports DI1 in bit 7, DQV-04 in bit 0.
Lamp inputLamp(const QString &model, std::optional<double> word, int k);
// Lamp k of DO1, DO2, RL1, RL2, RL3 (bits 7 .. 3 of the KVX-09's P013).
Lamp outputLamp(std::optional<double> word, int k);

} // namespace kvx
