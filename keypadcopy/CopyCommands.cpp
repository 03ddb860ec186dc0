/*
 * Runs the two transfers between a keypad's memory and an address's files, wrapped by trapped so
 * that a standard exception ends the command and not the program. Reading takes the whole image,
 * checks its firmware version, stores it and decodes it into three parameter files. Writing checks
 * the parameter contents, has the image file rebuilt from them and sends that image. Both use the
 * one buffer of keypadImageBuffer, so a transfer overwrites the image of the one before, and both
 * load the driver description before using the port.
 */
#include "CopyCommands.h"

#include "CopyLogging.h"
#include "KeypadBlockConversion.h"
#include "KeypadFrames.h"
#include "KeypadLink.h"
#include "common/ErrorLog.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"
#include "drivecomm/ParameterTable.h"
#include "keypadcopy/TextIds.h"
#include "parameters/CommunicateClass.h"
#include "parameters/KeypadImageLayout.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <exception>
#include <memory>

namespace keypad {

namespace {

constexpr int kHelpContext = 22;
const QString kCrLf = QStringLiteral("\r\n");

void tell(const QString &text, int style, bool withHelp)
{
    QDMsg(
        text, style, currentHelpFile(), withHelp ? std::optional<int>(kHelpContext) : std::nullopt);
}

void playAsync(const char *wave)
{
    RunWaveFileIfPossible(QString::fromLatin1(wave), true);
}

// Releases the window on every way out of a transfer that locked it.
class Locked
{
public:
    explicit Locked(CopyHost &host)
        : m_host(host)
    {
        m_host.lockWindow();
    }
    ~Locked() { m_host.releaseWindow(); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    CopyHost &m_host;
};

// After each frame: the progress, then the window's events, so Esc can arrive.
KeypadLink::Progress betweenFrames(CopyHost &host)
{
    return [&host](int value, int maximum) {
        host.showProgress(value, maximum);
        host.letEventsIn();
    };
}

// The run-time trap of a command: logged, shown, and the command ends.
template <typename Step> void trapped(const char *name, Step &&step)
{
    // Unwinding has already destroyed Locked when the handler runs, so the window is released
    // before the error is reported. An exception not derived from std::exception passes through.
    try {
        step();
    } catch (const std::exception &error) {
        EscreveArquivoLogTarvenhold(
            QLatin1String(name), RunTimeError::fromException(error, QStringLiteral("Copy")));
    }
}

bool writeImageFile(const QString &path, const QByteArray &image)
{
    QSaveFile file;
    // A short write counts as a failure. QSaveFile puts the new file in place on commit, so a
    // failure before that leaves the earlier image there.
    if (openWholeFile(file, path) && file.write(image) == image.size() && commitWholeFile(file))
        return true;
    tell(
        languageText(texts::CopyFileNotWritten) + path, platform::MessageStyle::Exclamation, false);
    return false;
}

// Text 1000 with the driver file the drive's firmware asks for (else the model's).
void tellDriverMissing(int address)
{
    QString exact;
    QString driver = ConcFileName_CommunicationDriver(address, exact);
    if (!exact.isEmpty())
        driver = exact;
    // With neither name known the model itself is shown, so the message still says what is
    // missing.
    if (driver.isEmpty())
        driver = guDrive[std::size_t(address)].strType;
    tell(languageText(texts::FileNotFound) + driver, platform::MessageStyle::Exclamation, false);
}

// Loads the address's description. Without its driver file nothing of the copy can be
// trusted: the user hears of it once, before anything is sent or written.
bool driverLoaded(int address)
{
    if (ReadFile_Driver(address))
        return true;
    tellDriverMissing(address);
    return false;
}

// The contents that go into the keypad and are not numbers: "P205  P410  ". The kept
// words (P324, P500..P511) keep the image's own bytes and no parameter file holds them.
QString invalidContents(int address)
{
    const tParameter &table = guParameter[std::size_t(address)];
    QString list;
    for (int n = 0; n < kParameterCount; ++n) {
        // Number 23 and those from 100 up are checked, save 990, 991 and the kept words. Text in
        // number 205 is listed as P205, while text in 50 or 324 is passed over.
        const bool carried
            = (n == 23 || (n >= 100 && n != 990 && n != 991)) && !keypadimage::isKeptWord(n);
        if (carried && table.blnExists[std::size_t(n)]
            && !isNumeric(table.strContent[std::size_t(n)]))
            list += FormatPXXX(n) + QStringLiteral("  ");
    }
    return list;
}

// No file is written until the image has been read in full and its version equals the drive's.
void keypadToPc(KeypadLink &link, CopyHost &host, int address)
{
    if (!driverLoaded(address))
        return;
    Locked locked(host);
    QByteArray &image = keypadImageBuffer();
    if (!link.LeBytesDaHMI(image, kMemoryBytes, betweenFrames(host))) {
        tell(languageText(texts::TransferError), platform::MessageStyle::Exclamation, true);
        return;
    }
    // An exact match is required: a keypad holding 2.60 is refused for a drive recorded as 2.61,
    // before its bytes are decoded with that drive's description.
    if (keypadimage::firmwareVersionOf(image) != guDrive[std::size_t(address)].strFirmwareVersion) {
        tell(languageText(texts::FirmwareMismatch), platform::MessageStyle::Exclamation, true);
        return;
    }
    // The raw image is stored ahead of the decoded sets, and pcToKeypad later needs this same
    // file. If it cannot be stored, no set is written.
    if (!writeImageFile(ConcFileName_EEPROM_HMI(address), image))
        return;
    const struct
    {
        int start;
        QString path;
    } sets[] = {
        {0, ConcFileName_XX_par(address)},
        {keypadimage::kUserSet1Start, ConcFileName_User1_par(address)},
        {keypadimage::kUserSet2Start, ConcFileName_User2_par(address)},
    };
    bool allWritten = true;
    for (const auto &set : sets) {
        const BlockResult result
            = ConverteArquivoHMIParaArquivoPAR(image, set.start, set.path, address);
        if (result == BlockResult::NoDriver) {
            // The driver went after the check: the sets left cannot be decoded either.
            tellDriverMissing(address);
            return;
        }
        // Unlike a missing driver, a failed file does not stop the loop: the sets left are still
        // tried, and just the closing text is withheld.
        if (result == BlockResult::NotWritten)
            allWritten = false; // the writer has said which file
    }
    playAsync("Complete.wav");
    if (allWritten)
        tell(languageText(texts::SlightVariations), platform::MessageStyle::Information, true);
}

void pcToKeypad(KeypadLink &link, CopyHost &host, int address)
{
    // The image file must exist beforehand because the kept words keep their bytes from it;
    // GeraArquivoHMI then builds the new image.
    const QString imagePath = ConcFileName_EEPROM_HMI(address);
    if (!QFileInfo::exists(imagePath)) {
        tell(languageText(texts::FileNotFound) + imagePath, platform::MessageStyle::Exclamation,
            true);
        return;
    }
    const QString parPath = ConcFileName_XX_par(address);
    if (!QFileInfo::exists(parPath)) {
        tell(languageText(texts::FileNotFound) + parPath, platform::MessageStyle::Exclamation,
            false);
        return;
    }
    if (!driverLoaded(address))
        return;
    // Must stand between driverLoaded and invalidContents: it brings the parameter file's contents
    // into the table that the check reads.
    ReadFile_ParametersXX(address, false);
    if (const QString invalid = invalidContents(address); !invalid.isEmpty()) {
        tell(languageText(texts::InvalidParameters) + kCrLf + invalid,
            platform::MessageStyle::Critical, true);
        return;
    }

    Locked locked(host);
    {
        const auto communicate = std::make_unique<CommunicateClass>();
        if (!communicate->GeraArquivoHMI(parPath, address))
            return; // the builder has said why; the old image is not sent
    }
    if (!QFileInfo::exists(imagePath)) {
        tell(languageText(texts::FileNotFound) + imagePath, platform::MessageStyle::Exclamation,
            false);
        return;
    }
    QFile file(imagePath);
    // A file that cannot be opened gives an empty array, whose size of 0 ends in the wrong-size
    // message below.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.size() != kMemoryBytes) {
        tell(languageText(texts::CopyImageWrongSize) + imagePath,
            platform::MessageStyle::Exclamation, false);
        return;
    }
    // Replaced after the size check, so a refused file leaves the shared buffer as it was.
    QByteArray &image = keypadImageBuffer();
    image = bytes;

    // From here the port is open, and both the failure and the success path below end it with
    // FechaPortaSerial.
    if (!link.AbrePortaSerial()) {
        tell(languageText(texts::SerialPortNotAvailable), platform::MessageStyle::Exclamation,
            false);
        return;
    }
    playAsync("ir_begin.wav");
    const int last = kMemoryBytes - 1;
    host.showProgress(0, last);
    const RunResult result = link.writeMemory(image, betweenFrames(host));
    // A timeout is told before the port is closed, a cancel after it. Cancelling midway can leave
    // the keypad part new and part old, hence the text about invalid content.
    if (result != RunResult::Done) {
        if (result == RunResult::TimedOut)
            tell(languageText(texts::SerialCommunicationError), platform::MessageStyle::Exclamation,
                false);
        host.showProgress(0, last);
        link.FechaPortaSerial();
        playAsync("Complete.wav");
        if (result == RunResult::Cancelled)
            tell(languageText(texts::HmiContentInvalid), platform::MessageStyle::Exclamation, true);
        return;
    }
    // The end frame is built here but sent after the wait and the message, so the port has to stay
    // open across both.
    const QByteArray endFrame = MontaTelegramaPCHMI(kWriteEnd, 0, 0, 0);
    WaitForEventsToFinish(1000);
    tell(languageText(texts::SlightVariations), platform::MessageStyle::Information, true);
    link.sendLast(endFrame);
    host.showProgress(0, last);
    link.FechaPortaSerial();

    if (keypadimage::firmwareVersionOf(image) != guDrive[std::size_t(address)].strFirmwareVersion) {
        tell(languageText(texts::FirmwareMismatch), platform::MessageStyle::Exclamation, true);
        return;
    }
    playAsync("Complete.wav");
}

} // namespace

void copyKeypadToPc(KeypadLink &link, CopyHost &host, int address)
{
    // Capturing by reference works because trapped runs the lambda before it returns; the name is
    // what the log entry carries.
    trapped("cmdHMIPC", [&] { keypadToPc(link, host, address); });
}

void copyPcToKeypad(KeypadLink &link, CopyHost &host, int address)
{
    trapped("cmdPCHMI", [&] { pcToKeypad(link, host, address); });
}

} // namespace keypad
