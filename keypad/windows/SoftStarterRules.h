#pragma once

#include <QString>
#include <optional>

struct tParameter;

// The soft-starter keypad's rules, without a window: the control words of its keys, the
// parameter it opens on, and the texts of the fault and serial-error codes. Models are the
// texts of the drive records (ZRT-03 .. ZRT-06). Reads no program-wide record.
namespace zrt {

// Control words: the high byte selects the bits, the low byte sets them.
inline constexpr int kClockwise = 0x0800;
inline constexpr int kCounterClockwise = 0x0808;
inline constexpr int kJogPressed = 0x0404;
inline constexpr int kJogReleased = 0x0400;
inline constexpr int kStart = 0x0101;
inline constexpr int kStop = 0x0100;
inline constexpr int kResetFault = 0x8080;
// The pause after the reset word before the status is read again.
inline constexpr int kResetWaitMs = 1000;

// General enable is bit 1, inverted between the model pairs: 0x0202 switches it off on a
// ZRT-03/04 and on on a ZRT-05/06. Nothing for other models.
std::optional<int> generalEnableOnWord(const QString &model);
std::optional<int> generalEnableOffWord(const QString &model);

// The ZRT-05 keypad has no jog and no direction keys.
bool hasJogAndDirection(const QString &model);

// The parameter the keypad opens on and returns to after a reset: P072 on a ZRT-03/04,
// P002 on a ZRT-05, and on a ZRT-06 (which names none) its lowest parameter; nothing for
// other models or an empty table.
std::optional<int> firstParameter(const QString &model, const tParameter &table);

// Portuguese text ids of the library's table; 0 for a code without a text.
int faultTextId(const QString &model, int faultCode);
int serialErrorTextId(const QString &model, int serialError);

} // namespace zrt
