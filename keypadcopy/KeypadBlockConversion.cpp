/*
 * Turns one parameter set of the keypad image into user-notation texts and writes them as a
 * parameter file. The conversion first loads the drive's description into guParameter, which the
 * decoder then reads, so that order must hold. The decoder makes two passes: the first collects
 * the raw words by parameter number and rejects an implausible set, the second converts them,
 * since some contents depend on other words. Only a decoded set reaches the file writer.
 */
#include "KeypadBlockConversion.h"

#include "CopyLogging.h"
#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Formatting.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterTable.h"
#include "keypadcopy/TextIds.h"
#include "link/PellorClass.h"
#include "parameters/CommunicateClass.h"
#include "parameters/KeypadImageLayout.h"

#include <cmath>
#include <map>
#include <memory>

using namespace keypadimage;

namespace keypad {

namespace {

const QString kConversionName = QStringLiteral("ConverteArquivoHMIParaArquivoPAR");

// Parameters a KVX-09 keeps unsigned although parameters are signed.
bool keptUnsigned(const QString &model, int number)
{
    // A raw 40000 stays 40000 for these numbers, while any other parameter would read it as
    // -25536.
    return model == model::KVX09
        && (number == 42 || number == 43 || number == 290 || (number >= 409 && number <= 413));
}

void logFault(const QString &quantity, const QString &emptied)
{
    // The first argument names the quantity that came out as zero, the second the parameters that
    // depend on it.
    EscreveArquivoLogTarvenhold(kConversionName,
        RunTimeError{0, languageText(texts::MotorQuantityZero).arg(quantity, emptied),
            QStringLiteral("Copy")});
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

std::optional<BlockContents> decodeBlock(const QByteArray &image, int start, int address)
{
    const tParameter &description = guParameter[std::size_t(address)];
    const QString model = guDrive[std::size_t(address)].strType;
    const QList<Slot> slotList = keypadSlots(description);
    // This must come before the first wordAt, as the slot offsets are only known to lie inside the
    // image once both sizes fit.
    if (setBytes(slotList) > kBlockBytes || start + kBlockBytes > image.size()) {
        qCWarning(lcCopy) << "the description's parameters do not fit into a keypad set";
        return std::nullopt;
    }

    // The raw words, 0..65535; the twins of P136 and P169 under 990 and 991.
    std::map<int, int> word;
    for (const Slot &slot : slotList) {
        const int first = wordAt(image, start + slot.offset);
        // Both of these slots are two words wide but in opposite order: P136 has its twin 990
        // first, P169 has its own word first and the twin 991 second.
        if (slot.number == 136) {
            word[990] = first;
            word[136] = wordAt(image, start + slot.offset + 2);
        } else if (slot.number == 169) {
            word[169] = first;
            word[991] = wordAt(image, start + slot.offset + 2);
        } else {
            word[slot.number] = first;
        }
    }
    // An empty memory holds 0xFF everywhere: P023 of 65535 fails here.
    if (!inRange(word[23], 100, 999) || !inRange(word[100], 0, 9999)
        || !inRange(word[101], 0, 9999)) {
        // A number without a slot reads as 0 from the map, so a description lacking P023 also ends
        // here.
        qCInfo(lcCopy) << "the keypad set at" << start << "is empty; no file for it";
        return std::nullopt;
    }

    const auto link = std::make_unique<PellorClass>(); // conversions only, no port
    // Two's complement by hand: 65535 becomes -1 and 32768 becomes -32768.
    const auto signedValue = [&](int n, int raw) {
        return raw > 32767 && !keptUnsigned(model, n) ? raw - 65536 : raw;
    };
    // The converted number also stays in link, where ReaddblValue picks it up for P400 and P401,
    // so no other conversion may come between.
    const auto converted = [&](int unitOf, int n, int raw) {
        link->ConverteBinarioParaNotacaoUsuarioString(
            description.intUnit[std::size_t(unitOf)], signedValue(n, raw));
        return link->ReadstrValue();
    };
    // P202 decides which twin counts; the pair is still stored under 136 or 169.
    const bool vector = word[202] == 3 || word[202] == 4;
    const double pi = 4 * std::atan(1.0);
    // These are filled while the loop passes P295, P400 and P401, so those slots must come before
    // P409 to P411.
    double ratedCurrent = 0;
    double peakVoltage = 0;
    double peakCurrent = 0;
    bool peakCurrentFaultLogged = false;

    BlockContents block;
    for (const Slot &slot : slotList) {
        const int n = slot.number;
        const int v = word[n];
        QString content;
        if (isKeptWord(n)) {
            content = QString::number(v);
        } else if (!description.blnExists[std::size_t(n)]) {
            continue; // a keypad word the description lacks: read past, not carried
        } else if (n == 136) {
            content = vector ? converted(990, 990, word[990]) : converted(136, 136, v);
        } else if (n == 169) {
            content = vector ? converted(991, 991, word[991]) : converted(169, 169, v);
        } else if (n == 409 || n == 411) {
            // Both formulas divide by the peak current. When it is zero the contents stay empty,
            // and the flag keeps the second parameter from logging the same fault again.
            if (peakCurrent == 0) {
                if (!peakCurrentFaultLogged)
                    logFault(QStringLiteral("Ipk (P401)"), QStringLiteral("P409, P411"));
                peakCurrentFaultLogged = true;
            } else if (n == 409) {
                // With v = 4096, a peak voltage of 359 and a peak current of 10 this gives 4096 *
                // 359 / 81920 = 17.95.
                content = formatPattern(
                    v * peakVoltage / (8192 * peakCurrent), QStringLiteral("#####0.000"));
            } else if (word[403] == 0) {
                logFault(QStringLiteral("F (P403)"), QStringLiteral("P411"));
            } else {
                // The same figures with P403 = 60 give 17950 / (2 * pi * 60), about 47.61.
                content = formatPattern(
                    v * peakVoltage * 1000 / (8192 * peakCurrent * 2 * pi * word[403]),
                    QStringLiteral("#####0.00"));
            }
        } else if (n == 410) {
            // 8192 stands for the full rated current, so 4096 at 10 A gives 5.0.
            content = formatPattern(ratedCurrent * v / 8192, QStringLiteral("#####0.0"));
        } else {
            content = converted(n, n, v);
            if (n == 295) {
                // P295 holds a code, not a current; its description is looked up and parsed, and
                // text that is no number counts as 0.
                const QString rated = ConvertCodeToNominalCurrentDescription(model::KVX09, content);
                ratedCurrent
                    = parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(rated)).value_or(0);
                if (ratedCurrent == 0)
                    logFault(QStringLiteral("In (P295 = %1)").arg(content), QStringLiteral("P410"));
            } else if (n == 400) {
                // A P400 of 440 gives 440 * 1.4142 / 1.7321 = 359.26, rounded to 359.
                peakVoltage
                    = std::nearbyint(link->ReaddblValue() * std::sqrt(2.0) / std::sqrt(3.0));
            } else if (n == 401) {
                peakCurrent = std::nearbyint(link->ReaddblValue() * std::sqrt(2.0));
            }
        }
        // Appended together, even with empty content, so both lists keep the same length and
        // index.
        block.numbers.append(n);
        block.contents.append(content);
    }
    return block;
}

BlockResult ConverteArquivoHMIParaArquivoPAR(const QByteArray &bytBuffer,
    int intEnderecoMemoriaInicial, const QString &strFileNamePAR, int address)
{
    if (!ReadFile_Driver(address)) {
        qCWarning(lcCopy) << "no driver file for address" << address << "; the set is not decoded";
        return BlockResult::NoDriver;
    }
    std::optional<BlockContents> block = decodeBlock(bytBuffer, intEnderecoMemoriaInicial, address);
    // Also taken when the slots do not fit; returning before the writer runs leaves an earlier
    // file untouched.
    if (!block)
        return BlockResult::Implausible;
    const auto communicate = std::make_unique<CommunicateClass>();
    return communicate->GeraArquivoPar(strFileNamePAR, address, block->numbers, block->contents)
        ? BlockResult::Written
        : BlockResult::NotWritten;
}

} // namespace keypad
