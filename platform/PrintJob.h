#pragma once

#include "Printer.h"

#include <QString>
#include <memory>

class QPrinter;

namespace platform {

// Where a printout goes: the system's default printer with its current settings, or, when
// the system has none, a PDF file in a folder the caller names (the open project's folder;
// the home folder when that is empty). The PDF is "Printout.pdf", or "Printout-2.pdf" and so
// on when that name is taken (by a link too, even one that leads nowhere), so an earlier
// printout is never overwritten and nothing is written through a link.
//
//     platform::PrintJob job(MyProject.strFolder);
//     platform::Printer &printer = job.printer();
//     ... draw ...
//     if (!job.end()) ... tell the user the printout is incomplete ...
class PrintJob
{
public:
    explicit PrintJob(const QString &pdfFolder);
    ~PrintJob(); // ends the document if the caller did not
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    Printer &printer() { return *m_printer; }
    // The printer's name, or the PDF file's full path.
    QString targetName() const { return m_targetName; }
    // Ends the document; false when the printer failed at any point of the job.
    bool end();

private:
    std::unique_ptr<QPrinter> m_qprinter;
    std::unique_ptr<Printer> m_printer;
    QString m_targetName;
};

// The name a job started now would show: the default printer's name or the PDF file.
QString currentPrinterName(const QString &pdfFolder);

// Tests send every printout to a PDF file of their choosing; one hook per process.
class PrintTargetHook
{
public:
    virtual ~PrintTargetHook() = default;
    // The PDF file the next job writes.
    virtual QString pdfFile() = 0;
};
void installPrintTargetHook(PrintTargetHook *hook);

} // namespace platform
