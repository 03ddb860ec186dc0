#include "KeypadImageBuilders.h"

#include "CommunicateLogging.h"
#include "KeypadImageLayout.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "conversion/ParameterFileWriter.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"
#include "drivecomm/ParameterTable.h"
#include "link/PellorClass.h"
#include "parameters/TextIds.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <numbers>
#include <optional>

using namespace keypadimage;

namespace {

constexpr int kExclamation = 48;

void tell(const QString &text)
{
    qCWarning(lcCommunicate) << text;
    QDMsg(text, kExclamation, currentHelpFile());
}

// The nearest whole number, a half to the even neighbour.
double nearest(double x)
{
    return std::nearbyint(x);
}

// A content as a number of the user's locale; "" counts as 0.
std::optional<double> numberOf(const QString &content)
{
    if (content.trimmed().isEmpty())
        return 0.0;
    return parseNumber(content);
}

// The words of one set, worked out parameter by parameter in ascending order, so the
// motor quantities (from P295, P400, P401) are known before P409..P411 need them.
class SetBuilder
{
public:
    SetBuilder(const tParameter &table, QByteArray &image, bool newVersion19Image)
        : m_table(table)
        , m_image(image)
        , m_version19(newVersion19Image)
    { }

    // Empty when every slot was written; otherwise the message that says why not.
    QString build()
    {
        const QList<Slot> slotList = keypadSlots(m_table);
        if (setBytes(slotList) > kBlockBytes)
            return languageText(texts::KeypadImageTooLong);
        for (const Slot &slot : slotList) {
            const QString failure = fill(slot);
            if (!failure.isEmpty())
                return failure;
        }
        return {};
    }

private:
    QString content(int n) const { return m_table.strContent[std::size_t(n)]; }
    int unit(int n) const { return m_table.intUnit[std::size_t(n)]; }

    static QString invalid(int n)
    {
        return languageText(texts::KeypadImageInvalidContent).arg(FormatPXXX(n));
    }
    static QString missing(int n)
    {
        return languageText(texts::KeypadImageMissingValue).arg(FormatPXXX(n));
    }

    // The drive's integer of parameter n's content in unit code `unitCode`.
    std::optional<double> driveInteger(int n, int unitCode)
    {
        const QString text = content(n);
        if (!text.trimmed().isEmpty() && !isNumeric(text))
            return std::nullopt;
        m_link.ConverteNotacaoUsuarioStringParaBinario(unitCode, text);
        // The link keeps 0 for a number that has no drive value (below -32768, a speed
        // unit without a rated speed); no other number other than 0 converts to exactly 0.
        const double value = m_link.ReaddblValue();
        if (value == 0 && parseNumber(text).value_or(0) != 0)
            return std::nullopt;
        return nearest(value);
    }

    // Stores a whole number as a word; values from -32768 on are kept as their
    // two's complement, so a negative parameter survives.
    bool store(int offset, double value)
    {
        if (!std::isfinite(value) || value < -32768 || value > 65535)
            return false;
        setWordAt(m_image, offset, quint16(qint32(value) & 0xFFFF));
        return true;
    }

    QString fill(const Slot &slot)
    {
        const int n = slot.number;
        if (isKeptWord(n))
            return {};
        if (isKeypadWord(n)) {
            if (m_version19)
                setWordAt(m_image, slot.offset, keypadWordOfVersion19(n));
            return {};
        }
        if (n == 136 || n == 169)
            return fillTwin(slot);
        if (n == 409 || n == 410 || n == 411)
            return fillMotorWord(slot);
        const auto value = driveInteger(n, unit(n));
        if (!value || !store(slot.offset, *value))
            return invalid(n);
        noteMotorQuantity(n, *value);
        return {};
    }

    static quint16 keypadWordOfVersion19(int n)
    {
        switch (n) {
        case 600:
            return 227;
        case 601:
            return 128;
        case 602:
            return 4;
        case 603:
            return 1072;
        default:
            return 0;
        }
    }

    bool vectorControl() const
    {
        const auto mode = numberOf(content(202));
        return mode && (*mode == 3 || *mode == 4);
    }

    // P136 holds its vector-control twin (unit of P990) in the first word, P169 its twin
    // (unit of P991) in the second; the word the control mode does not use is 0.
    QString fillTwin(const Slot &slot)
    {
        const int n = slot.number;
        const bool vector = vectorControl();
        const int twinUnit = unit(n == 136 ? 990 : 991);
        const auto value = driveInteger(n, vector ? twinUnit : unit(n));
        const bool firstWord = (n == 136) == vector;
        if (!value || !store(slot.offset + (firstWord ? 0 : 2), *value))
            return invalid(n);
        setWordAt(m_image, slot.offset + (firstWord ? 2 : 0), 0);
        return {};
    }

    void noteMotorQuantity(int n, double driveValue)
    {
        if (n == 295) {
            const QString rated = ConvertCodeToNominalCurrentDescription(model::KVX09, content(n));
            m_ratedCurrent
                = parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(rated)).value_or(0);
        } else if (n == 400) {
            m_peakVoltage = nearest(std::sqrt(2.0) * driveValue / std::sqrt(3.0));
        } else if (n == 401) {
            m_peakCurrent = nearest(std::sqrt(2.0) * driveValue / 10.0);
        }
    }

    QString fillMotorWord(const Slot &slot)
    {
        const int n = slot.number;
        const auto x = numberOf(content(n));
        if (!x)
            return invalid(n);
        double word = 0;
        if (n == 410) {
            if (m_ratedCurrent == 0)
                return missing(295);
            word = nearest(*x * 8192 / m_ratedCurrent);
        } else {
            if (m_peakVoltage == 0)
                return missing(400);
            if (m_peakCurrent == 0)
                return missing(401);
            if (n == 409) {
                word = nearest(*x * 8192 * m_peakCurrent / m_peakVoltage);
            } else {
                const auto frequency = numberOf(content(403));
                if (!frequency)
                    return invalid(403);
                const double pi = 4 * std::atan(1.0);
                word = nearest(
                    *x * 8192 * m_peakCurrent * 2 * pi * *frequency / (m_peakVoltage * 1000));
            }
        }
        return store(slot.offset, word) ? QString() : invalid(n);
    }

    const tParameter &m_table;
    QByteArray &m_image;
    bool m_version19;
    PellorClass m_link; // conversions only; its port is never opened
    double m_ratedCurrent = 0;
    double m_peakVoltage = 0;
    double m_peakCurrent = 0;
};

} // namespace

bool BuildKeypadImage(int address)
{
    // Without the description no word can be placed: the old image stays as it was.
    if (!ReadFile_Driver(address, MissingDriver::TellUser))
        return false;
    ReadFile_ParametersXX(address, false);

    const QString path = ConcFileName_EEPROM_HMI(address);
    QByteArray image(kImageBytes, '\0');
    bool newImage = true;
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            tell(languageText(texts::KeypadImageNotRead) + path);
            return false;
        }
        image = file.readAll();
        if (image.size() != kImageBytes) {
            tell(languageText(texts::KeypadImageWrongSize) + path);
            return false;
        }
        newImage = false;
    }

    const bool version19 = newImage
        && guDrive[std::size_t(address)].strFirmwareVersion.startsWith(QLatin1String("1.9"));
    const QString failure = SetBuilder(guParameter[std::size_t(address)], image, version19).build();
    if (!failure.isEmpty()) {
        tell(failure);
        return false;
    }

    QSaveFile file;
    if (!openWholeFile(file, path) || file.write(image) != image.size() || !commitWholeFile(file)) {
        tell(languageText(texts::KeypadImageNotWritten) + path);
        return false;
    }
    return true;
}

bool WriteParameterFileFromPairs(
    const QString &fileName, int address, const QList<qint32> &numbers, const QStringList &contents)
{
    Reset_guParameter_OneAddress(address);
    tParameter &table = guParameter[std::size_t(address)];
    const qsizetype pairs = std::min(numbers.size(), contents.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        const int n = numbers[i];
        if (!isParameterNumber(n) || isKeptWord(n))
            continue;
        table.blnExists[std::size_t(n)] = true;
        table.strContent[std::size_t(n)] = contents[i];
    }
    if (!SalvaParametrosNoArquivoPAR(fileName, address)) {
        tell(languageText(texts::KeypadImageNotWritten) + fileName);
        return false;
    }
    return true;
}
