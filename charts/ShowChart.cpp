/*
 * Shows one chart file in a modal window and, when gblnPrintChart is set once exec() returns, puts
 * the picture on the clipboard, asks and prints. The window object outlives exec(), because the
 * picture and the report content are both taken from it afterwards.
 */
#include "ShowChart.h"

#include "ChartLogging.h"
#include "ChartReport.h"
#include "charts/TextIds.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "frmChart.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>

bool gblnPrintChart = false;

void ShowChart(const QString &strFileName)
{
    auto gfrmChart = std::make_unique<frmChart>(QApplication::activeWindow());
    gfrmChart->Create1Chart(strFileName);
    gfrmChart->UpdateControls();
    gfrmChart->exec();

    if (gblnPrintChart) {
        // The user's clipboard holds the chart afterwards, as after a copy.
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setImage(gfrmChart->chartPicture());
        using namespace platform::MessageStyle;
        if (QDMsg(languageText(texts::PrintQuestion), YesNo | Question, currentHelpFile())
            == platform::MessageAnswer::Yes) {
            // Printing takes the clipboard's image first, so what the clipboard holds at the
            // moment of the Yes goes on paper.
            QImage picture = clipboard->image();
            if (picture.isNull()) {
                qCWarning(lcChart)
                    << "the clipboard gave no picture; the chart is printed as shown";
                picture = gfrmChart->chartPicture();
            }
            PrintChart(picture, gfrmChart->reportContent());
        }
    }
    // Print and Export leave the window loaded; its unload step stores the options.
    gfrmChart->unload();
}
