#pragma once

#include "platform/PrintJob.h"

#include <QList>
#include <QString>
#include <functional>

// What a printed PDF holds, read back with poppler's tools (pdftotext, pdfinfo, pdfimages).

struct PdfWord
{
    QString text;
    int page; // from 1
    double xMin, yMin, xMax, yMax; // centimetres from the page's top-left corner
};

// Every word with its page and box, in reading order.
QList<PdfWord> pdfWords(const QString &pdf);
// The words that are exactly `text`.
QList<PdfWord> findWords(const QList<PdfWord> &words, const QString &text);
// The text of the document, its pages separated by form feeds, laid out as printed.
QString pdfText(const QString &pdf);
int pdfPages(const QString &pdf);
int pdfImages(const QString &pdf);

// Sends every printout to the PDF file `file` for as long as it lives.
class PdfPrintTarget : public platform::PrintTargetHook
{
public:
    explicit PdfPrintTarget(QString file)
        : m_file(std::move(file))
    {
        platform::installPrintTargetHook(this);
    }
    ~PdfPrintTarget() override { platform::installPrintTargetHook(nullptr); }
    PdfPrintTarget(const PdfPrintTarget &) = delete;
    PdfPrintTarget &operator=(const PdfPrintTarget &) = delete;
    QString pdfFile() override { return m_file; }

private:
    QString m_file;
};

// Prints with `print`, no PdfPrintTarget living (the system's printers are out of reach):
// once with a link at "Printout.pdf" of `folder` that leads nowhere, once with one to a
// file outside that exists. Each time the printout goes to "Printout-2.pdf" beside the
// link, and the link and what lies outside stay as they were.
void expectPrintoutPassesOverALinkAtItsName(
    const QString &folder, const std::function<void()> &print);
