#include "PrintJob.h"

#include "ProcessSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

constexpr auto kPrintTargetHook = "tarvenhold.platform.printTargetHook";

QString pdfFileIn(const QString &pdfFolder)
{
    const QString folder
        = pdfFolder.isEmpty() || !QFileInfo(pdfFolder).isDir() ? QDir::homePath() : pdfFolder;
    const QDir dir(folder);
    // A link counts as taken, also one that leads nowhere: the printer opens the name and
    // would create the file where the link points, outside the folder.
    const auto taken = [](const QString &path) {
        const QFileInfo entry(path);
        return entry.exists() || entry.isSymLink();
    };
    QString path = dir.absoluteFilePath(QStringLiteral("Printout.pdf"));
    for (int n = 2; taken(path); ++n)
        path = dir.absoluteFilePath(QStringLiteral("Printout-%1.pdf").arg(n));
    return path;
}

// The PDF file the job writes, or "" to use the default printer.
QString pdfTarget(const QString &pdfFolder)
{
    if (auto *hook = seam::find<PrintTargetHook>(kPrintTargetHook))
        return hook->pdfFile();
    if (!QPrinterInfo::defaultPrinter().isNull())
        return {};
    return pdfFileIn(pdfFolder);
}

} // namespace

PrintJob::PrintJob(const QString &pdfFolder)
    : m_qprinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    const QString pdf = pdfTarget(pdfFolder);
    if (pdf.isEmpty()) {
        m_targetName = m_qprinter->printerName();
    } else {
        m_qprinter->setOutputFormat(QPrinter::PdfFormat);
        m_qprinter->setOutputFileName(pdf);
        m_targetName = pdf;
    }
    m_printer = std::make_unique<Printer>(*m_qprinter);
}

PrintJob::~PrintJob()
{
    m_printer.reset(); // ends the document
}

bool PrintJob::end()
{
    return m_printer->endDoc();
}

QString currentPrinterName(const QString &pdfFolder)
{
    const QString pdf = pdfTarget(pdfFolder);
    return pdf.isEmpty() ? QPrinterInfo::defaultPrinter().printerName() : pdf;
}

void installPrintTargetHook(PrintTargetHook *hook)
{
    seam::install(kPrintTargetHook, hook);
}

} // namespace platform
