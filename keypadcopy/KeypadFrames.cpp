/*
 * Builds the frames sent to a keypad and checks the replies that come back. Each valid frame
 * starts from the same template, gets its fields and is sealed last, because the check byte covers
 * the fields. Reads and writes have separate reply tests, since byte 3 carries data in one case
 * and ACK in the other. The functions keep no state between calls.
 */
#include "KeypadFrames.h"

#include <QStringConverter>
#include <array>
#include <utility>

namespace keypad {

namespace {

constexpr int kTextStart = 1;
constexpr int kTextLength = 32;
constexpr int kMarkerByte = 33;
constexpr int kCommandByte = 34;
constexpr int kSegmentStart = 35;
constexpr int kDataByte = 39;
constexpr int kAddressHigh = 40;
constexpr int kAddressLow = 41;
constexpr int kEtxByte = 42;
constexpr int kCheckByte = 43;

// Bytes left alone stay 0, so a builder sets only what its frame needs.
QByteArray emptyFrame()
{
    QByteArray frame(kFrameBytes, '\0');
    frame[0] = char(kStx);
    frame[kMarkerByte] = char(kMarker);
    frame[kEtxByte] = char(kEtx);
    return frame;
}

// Must be the last step, as a later change would make the check byte stale. A read request gives
// 140 ^ 2 ^ 3 = 141.
QByteArray sealed(QByteArray frame)
{
    frame[kCheckByte] = char(CalculaChecksumXor(frame, 1, kEtxByte));
    return frame;
}

QByteArray addressed(int command, quint8 data, quint8 high, quint8 low)
{
    QByteArray frame = emptyFrame();
    frame[kCommandByte] = char(command);
    frame[kDataByte] = char(data);
    frame[kAddressHigh] = char(high);
    frame[kAddressLow] = char(low);
    return sealed(frame);
}

const std::array<std::pair<const char *, quint8>, 36> kSegments{{
    {"0", 3},
    {"0.", 2},
    {"1", 159},
    {"1.", 158},
    {"2", 37},
    {"2.", 36},
    {"3", 13},
    {"3.", 12},
    {"4", 153},
    {"4.", 152},
    {"5", 73},
    {"5.", 72},
    {"6", 65},
    {"6.", 64},
    {"7", 31},
    {"7.", 30},
    {"8", 1},
    {"8.", 0},
    {"9", 9},
    {"9.", 8},
    {"A", 17},
    {"b", 193},
    {"c", 229},
    {"d", 133},
    {"E", 97},
    {"F", 113},
    {"H", 145},
    {"P", 49},
    {"r", 245},
    {"u", 199},
    {"U", 131},
    {"y", 137},
    {" ", 255},
    {"-", 253},
    {"N", 213},
    {"C", 99},
}};

} // namespace

quint8 CalculaChecksumXor(const QByteArray &bytarrBuffer, int intPosicaoInicio, int intPosicaoFim)
{
    // The loop also stops at the end of the buffer, so an end position beyond it is cut off, and
    // an empty range gives 0.
    quint8 check = 0;
    for (int i = intPosicaoInicio; i <= intPosicaoFim && i < bytarrBuffer.size(); ++i)
        check ^= quint8(bytarrBuffer.at(i));
    return check;
}

void EscreveLCD(QByteArray &bytarrBuffer, const QString &strMensagem)
{
    // Cutting comes before encoding; Latin-1 needs at most one byte per character, so exactly 32
    // bytes are replaced and the frame keeps its length.
    auto encode = QStringEncoder(QStringEncoder::Latin1);
    const QByteArray text
        = QByteArray(encode(strMensagem.left(kTextLength))).leftJustified(kTextLength, ' ');
    bytarrBuffer.replace(kTextStart, kTextLength, text);
}

void ConvertIntegerToByteHighLow(int intNumeroInteiro, quint8 &bytByteHigh, quint8 &bytByteLow)
{
    // Address 300 splits into 1 and 44, and 2047 into 7 and 255.
    bytByteHigh = quint8(intNumeroInteiro / 256);
    bytByteLow = quint8(intNumeroInteiro - bytByteHigh * 256);
}

QByteArray MontaTelegramaHMIPC(int intPasso, quint8 bytEnderHigh, quint8 bytEnderLow)
{
    switch (intPasso) {
    case kReadRequest:
        return addressed(2, 0, 0, 0);
    case kReadAcknowledge:
        return addressed(2, kAck, bytEnderHigh, bytEnderLow);
    case kReadEnd:
        return addressed(0, kAck, bytEnderHigh, bytEnderLow);
    default:
        return QByteArray(kFrameBytes, '\0');
    }
}

QByteArray MontaTelegramaPCHMI(int intPasso, quint8 bytCPY, quint8 bytEnderHigh, quint8 bytEnderLow)
{
    switch (intPasso) {
    // Data 5 for address 300 goes out as command 1, data 5, high 1, low 44, with check byte 166.
    case kWriteData:
        return addressed(1, bytCPY, bytEnderHigh, bytEnderLow);
    case kWriteEnd:
        return addressed(0, 0, 0, 0);
    default:
        return QByteArray(kFrameBytes, '\0');
    }
}

QByteArray MontaTelegramaTesteComunicacaoHMI()
{
    // The text is exactly 32 characters, so the break between the two display lines falls after
    // "HMI".
    QByteArray frame = emptyFrame();
    EscreveLCD(frame, QStringLiteral("Tarvenhold x HMI------QOR-------"));
    for (int i = 0; i < 4; ++i)
        frame[kSegmentStart + i] = char(Tabela7SEG(QStringLiteral("-")));
    return sealed(frame);
}

quint8 Tabela7SEG(const QString &strCaracter)
{
    // The match is exact, case included: "b" has an entry but "B" falls through to 255, the same
    // code a blank has.
    for (const auto &[text, code] : kSegments) {
        if (strCaracter == QLatin1String(text))
            return code;
    }
    return 255;
}

bool TestProtocolTarvenholdToHMI(const QByteArray &varBufferRecepcao)
{
    // The size test comes first because it guards the at() calls. The address in the reply is not
    // compared, so the caller must make sure that no older reply is waiting.
    return varBufferRecepcao.size() >= kReplyBytes && quint8(varBufferRecepcao.at(0)) == kStx
        && quint8(varBufferRecepcao.at(3)) == kAck && quint8(varBufferRecepcao.at(6)) == kEtx;
}

int replyAddress(const QByteArray &reply, int totalBytes)
{
    // Byte 3 is memory data here and may hold any value, so it is not tested. High 1 and low 44
    // give 300; high 8 and low 0 give 2048, which is refused when totalBytes is 2048.
    if (reply.size() != kReplyBytes || quint8(reply.at(0)) != kStx || quint8(reply.at(6)) != kEtx)
        return -1;
    const int address = quint8(reply.at(4)) * 256 + quint8(reply.at(5));
    return address < totalBytes ? address : -1;
}

QString replyText(const QByteArray &reply)
{
    QString text;
    // The cast keeps a byte of 0xFF at 255 rather than -1 where char is signed.
    for (const char byte : reply)
        text += u' ' + QString::number(quint8(byte)) + u' ';
    return text;
}

} // namespace keypad
