#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One 512-byte parameter set of the keypad image turned into parameter contents in the
// user's notation, by the slots of parameters/KeypadImageLayout.h, and written as a
// parameter file through the communication library.
//
// Everything runs on the GUI thread.
namespace keypad {

// The pairs a set gives, in ascending number: described parameters (P023, P100 on) and
// the kept words (P324, P500..P511, which the file writer leaves out). P990 and P991 live
// in the words of P136 and P169 and have no pair of their own.
struct BlockContents
{
    QList<qint32> numbers;
    QStringList contents;
};

// Decodes the set that starts at `start` for the drive at `address`, by its description
// as loaded in guParameter (ReadFile_Driver). A word above 32767 is the negative value it carries,
// except for the parameters the drive keeps unsigned. Nothing when the set is implausible (an empty
// memory: P023 outside 100..999, P100 or P101 outside 0..9999). A motor word that
// cannot be decoded (Ipk or F zero) stays empty, with a run-time log entry.
// Records: reads guDrive, MyConf, guParameter (the address's entry).
std::optional<BlockContents> decodeBlock(const QByteArray &image, int start, int address);

enum class BlockResult { Written, Implausible, NotWritten, NoDriver };

// ConverteArquivoHMIParaArquivoPAR: loads the address's description, decodes the set and
// writes it to strFileNamePAR (CommunicateClass::GeraArquivoPar). An implausible set leaves
// an earlier file alone; so does a missing driver file (NoDriver, without a message: the
// command says it once for its three sets).
// Records: reads guDrive, MyConf; writes guParameter (the address's entry).
BlockResult ConverteArquivoHMIParaArquivoPAR(const QByteArray &bytBuffer,
    int intEnderecoMemoriaInicial, const QString &strFileNamePAR, int address);

} // namespace keypad
