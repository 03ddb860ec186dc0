/*
 * Reads printed PDFs back by running poppler's command-line tools and picking their output apart.
 * The tools run through one helper, which gives an empty string when a tool cannot be started or
 * takes longer than a minute; the readers turn that into no words, no text or a count of 0. The
 * page count also serves the check of where a printout lands when a link already stands at its
 * name.
 */
#include "PdfText.h"

#include "FolderSnapshot.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// A point is 1/72 inch and an inch 2.54 cm, so about 28.35 points make a centimetre; a page 595
// points wide measures 21 cm.
constexpr double kPointsPerCentimetre = 72.0 / 2.54;

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QList<PdfWord> pdfWords(const QString &pdf)
{
    const QString html
        = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Page starts and words are matched by one expression, so they come in document order and
    // counting the page starts gives each word its page.
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    for (const auto &m : item.globalMatch(html)) {
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // The ampersand is decoded last. A printed "&lt;" arrives as "&amp;lt;" and, decoded
        // first, would go on to become "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, page, m.captured(1).toDouble() / kPointsPerCentimetre,
            m.captured(2).toDouble() / kPointsPerCentimetre,
            m.captured(3).toDouble() / kPointsPerCentimetre,
            m.captured(4).toDouble() / kPointsPerCentimetre});
    }
    return words;
}

QList<PdfWord> findWords(const QList<PdfWord> &words, const QString &text)
{
    QList<PdfWord> found;
    for (const PdfWord &w : words) {
        if (w.text == text)
            found.append(w);
    }
    return found;
}

QString pdfText(const QString &pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

int pdfPages(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int pdfImages(const QString &pdf)
{
    // A heading of two lines, then one line per image.
    const QString list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).trimmed();
    // Five lines mean three images. The output was trimmed because its final line break would
    // otherwise count as one more line.
    return list.isEmpty() ? 0 : int(list.split(u'\n').size()) - 2;
}

void expectPrintoutPassesOverALinkAtItsName(
    const QString &folder, const std::function<void()> &print)
{
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "a printer is in reach";
    const QString outside = TestEnvironment::instance().makeFolder(QStringLiteral("print-outside"));
    writeTestFile(outside + QStringLiteral("/existing.pdf"), "outside, not the project's");
    const auto before = folderSnapshot(outside);
    const QString link = folder + QStringLiteral("/Printout.pdf");
    const QString printout = folder + QStringLiteral("/Printout-2.pdf");
    // The first target does not exist, so writing through the link would create it; the second
    // does, and would be overwritten. The snapshot of the folder shows either.
    for (const char *target : {"planted.pdf", "existing.pdf"}) {
        SCOPED_TRACE(::testing::Message() << "a link at Printout.pdf to " << target);
        QFile::remove(link);
        // Without this the second round would find the first round's printout at the name it
        // checks.
        QFile::remove(printout);
        const QString pointsTo = outside + u'/' + QLatin1String(target);
        ASSERT_TRUE(QFile::link(pointsTo, link));

        print();

        EXPECT_EQ(folderSnapshot(outside), before);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), pointsTo);
        EXPECT_GE(pdfPages(printout), 1) << "the printout beside the link";
    }
    QFile::remove(link);
    QFile::remove(printout);
}
