#pragma once

#include <QList>
#include <QString>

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
