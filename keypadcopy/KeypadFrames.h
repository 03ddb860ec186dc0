#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The frames the PC sends to a keypad and the replies it reads (19200 baud, 8E1).
//
// A frame is 44 bytes:
//   0      STX (2)
//   1..32  display text, the keypad's two lines of 16 characters (0 but in the test frame)
//   33     140
//   34     command: 2 read memory, 1 write memory, 0 end of transfer
//   35..38 seven-segment codes (Tabela7SEG; 0 but in the test frame)
//   39     data byte (write) or ACK 6 (acknowledge of a read); 0 otherwise
//   40, 41 memory address, high byte, low byte
//   42     ETX (3)
//   43     XOR of bytes 1..42
// A reply is 8 bytes: STX, -, -, data byte or ACK, address high, address low, ETX, -.
namespace keypad {

inline constexpr int kFrameBytes = 44;
inline constexpr int kReplyBytes = 8;
inline constexpr quint8 kStx = 2;
inline constexpr quint8 kEtx = 3;
inline constexpr quint8 kAck = 6;
inline constexpr quint8 kMarker = 140; // byte 33 of every frame
inline constexpr int kMemoryBytes = 2048;

// Steps of the read frames (MontaTelegramaHMIPC) and the write frames (MontaTelegramaPCHMI).
inline constexpr int kReadRequest = 1;
inline constexpr int kReadAcknowledge = 2;
inline constexpr int kReadEnd = 3;
inline constexpr int kWriteEnd = 3;
inline constexpr int kWriteData = 1000;

// The XOR of the bytes from..to, both included.
quint8 CalculaChecksumXor(const QByteArray &bytarrBuffer, int intPosicaoInicio, int intPosicaoFim);
// The display text into bytes 1..32: padded with blanks, cut after 32 characters.
void EscreveLCD(QByteArray &bytarrBuffer, const QString &strMensagem);
// The plain split of an address 0..2047 into its high and low byte.
void ConvertIntegerToByteHighLow(int intNumeroInteiro, quint8 &bytByteHigh, quint8 &bytByteLow);
// A read frame: request (step 1), acknowledge (2) or end (3) naming the address; any other
// step gives 44 zero bytes.
QByteArray MontaTelegramaHMIPC(int intPasso, quint8 bytEnderHigh, quint8 bytEnderLow);
// A write frame: data (step 1000) with its byte and address, or end (step 3); any other
// step gives 44 zero bytes.
QByteArray MontaTelegramaPCHMI(
    int intPasso, quint8 bytCPY, quint8 bytEnderHigh, quint8 bytEnderLow);
// The communication-test frame: "Tarvenhold x HMI" / "------QOR-------", four dashes.
QByteArray MontaTelegramaTesteComunicacaoHMI();
// The seven-segment code of a character ("8." gives 0); 255 (dark) for any other text.
quint8 Tabela7SEG(const QString &strCaracter);

// A write reply the keypad accepted: STX, ACK and ETX in place.
bool TestProtocolTarvenholdToHMI(const QByteArray &varBufferRecepcao);

// A read reply that can be trusted: 8 bytes, STX and ETX in place, an address below
// `totalBytes`. Its address, or -1 when it cannot be trusted.
int replyAddress(const QByteArray &reply, int totalBytes);

// The reply bytes as the test panel shows them: " 2  0  0  6  0  0  3  0 ".
QString replyText(const QByteArray &reply);

} // namespace keypad
