#include "PrintRun.h"

#include "DataLogging.h"
#include "Pictures.h"
#include "PrintedPages.h"
#include "auxwindows/lumeno/LumenoClass.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Printing.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"
#include "records/TextIds.h"

#include <functional>
#include <initializer_list>
#include <optional>

namespace {

bool chosen(const QString &option)
{
    return option == u"Yes";
}

struct Failure
{
    QString part; // the caption of the part, or "Printer"
    QString detail;
};

// One part of the documentation: its choice, its caption, its page routine (false, with
// why, when it could not print) and the progress step shown after it.
struct Part
{
    const QString &option;
    int captionId;
    std::function<bool(QString &failure)> print;
    int step;
};

class PrintRun
{
public:
    PrintRun(platform::PrintJob &job, LumenoClass &progress, int address)
        : m_job(job)
        , m_printer(job.printer())
        , m_progress(progress)
        , m_address(address)
    { }

    void printAll();
    // The document is ended; a printer error not yet met stops the run now.
    void ended(bool ok)
    {
        if (!ok && !m_failure)
            printerFailed();
    }
    const std::optional<Failure> &failure() const { return m_failure; }

private:
    // A group starts with the page header, on a new page when one is due.
    bool header()
    {
        if (m_newPageDue)
            m_printer.newPage();
        m_newPageDue = false;
        PrintHeader(m_printer);
        return printerOk();
    }
    // The next group starts a new page. Taken only when something follows, so that no
    // blank sheet ends the printout or stands between two groups.
    void newPage() { m_newPageDue = true; }
    bool printerOk()
    {
        if (m_printer.failed())
            printerFailed();
        return !m_failure;
    }
    void printerFailed()
    {
        m_failure = Failure{
            languageText(texts::Printer), languageText(texts::PrinterFailed) + m_job.targetName()};
    }
    // Each part when it is chosen, the progress step after each whether or not it printed.
    bool printGroup(std::initializer_list<Part> parts);

    platform::PrintJob &m_job;
    platform::Printer &m_printer;
    LumenoClass &m_progress;
    int m_address;
    std::optional<Failure> m_failure;
    bool m_newPageDue = false;
};

bool PrintRun::printGroup(std::initializer_list<Part> parts)
{
    for (const Part &part : parts) {
        if (chosen(part.option)) {
            QString why;
            if (!part.print(why)) {
                m_failure = Failure{languageText(part.captionId), why};
                return false;
            }
            if (!printerOk())
                return false;
        }
        m_progress.ShowCurrentPosition(part.step);
    }
    return true;
}

void PrintRun::printAll()
{
    platform::Printer &p = m_printer;
    const tConf &c = MyConf;
    const auto always = [](auto print) {
        return [print](QString &) {
            print();
            return true;
        };
    };

    bool headerPrinted = false;
    if (chosen(c.strPrintApplicationData) || chosen(c.strPrintCustomerData)
        || chosen(c.strPrintEndUserData)) {
        if (!header())
            return;
        headerPrinted = true;
    }
    if (!printGroup({
            {c.strPrintApplicationData, texts::ApplicationData,
                always([&] { PrintApplicationData(p); }), 1},
            {c.strPrintCustomerData, texts::CustomerData, always([&] { PrintCustomerData(p); }), 2},
            {c.strPrintEndUserData, texts::EndUserData, always([&] { PrintEndUserData(p); }), 3},
        }))
        return;
    if (m_address == 0)
        return;

    if (headerPrinted)
        newPage();
    if (chosen(c.strPrintDriveData) || chosen(c.strPrintDriveImage) || chosen(c.strPrintMotorData)
        || chosen(c.strPrintMotorImage)) {
        if (!header())
            return;
        headerPrinted = true;
    }
    int &address = m_address;
    const bool servomotor = drivesServomotor(guDrive[std::size_t(address)].strType);
    if (!printGroup({
            {c.strPrintDriveData, texts::DriveData, always([&] { PrintDriveData(p, address); }), 4},
            {c.strPrintDriveImage, texts::DriveImage,
                [&](QString &why) { return PrintDriveImage(p, address, why); }, 5},
            {c.strPrintMotorData, servomotor ? texts::ServomotorData : texts::MotorData,
                always([&] { PrintMotorData(p, address); }), 6},
            {c.strPrintMotorImage, servomotor ? texts::ServomotorImage : texts::MotorImage,
                [&](QString &why) { return PrintMotorImage(p, address, why); }, 7},
        }))
        return;

    if (chosen(c.strPrintParameters)) {
        if (headerPrinted)
            newPage();
        if (!header())
            return;
    }
    printGroup({{c.strPrintParameters, texts::Parameters,
        [&](QString &why) { return PrintParameters(p, address, why); }, 8}});
}

void tellIncomplete(const Failure &failure)
{
    qCWarning(lcData) << "the printout is incomplete; it stopped at" << failure.part << ":"
                      << failure.detail;
    using namespace platform::MessageStyle;
    QDMsg(languageText(texts::PrintoutIncomplete) + failure.part + QStringLiteral("\r\n")
            + failure.detail,
        Ok | Exclamation, currentHelpFile());
}

} // namespace

void printProjectDocumentation(int address)
{
    showHourglass();
    std::optional<Failure> failure;
    {
        LumenoClass progress;
        progress.ShowLumenoWindow();
        progress.InitLumeno(0, 8, languageText(texts::Printing));
        progress.ShowCurrentPosition(0);

        // Nothing is sent when nothing was drawn: the document starts with the first drawing.
        platform::PrintJob job(MyProject.strFolder);
        job.printer().setScale(platform::Printer::Scale::Centimetres);
        PrintRun run(job, progress, address);
        run.printAll();
        run.ended(job.end());
        failure = run.failure();
        progress.UnloadLumeno();
    }
    showDefaultPointer();
    if (failure)
        tellIncomplete(*failure);
}
