#pragma once

#include "platform/PrintJob.h"

#include <QString>

class QWidget;

// The printouts of the set-up windows: centimetres, labels at 2.5 cm, the title in Arial 12
// bold blue, lines in Arial 10 black, a terminal grid as a colour picture of the grid as
// shown. Runs on the GUI thread.
//
//   SetupPrintout printout;                 // the default printer, or a PDF in the project
//   PrintHeader(printout.printer());
//   printTitle(printout.printer(), title);
//   if (!printout.end()) ... say the printout is incomplete ...
//
// Records: SetupPrintout reads MyProject (the PDF's folder when there is no printer).

inline constexpr double kSetupLeft = 2.5;

class SetupPrintout
{
public:
    SetupPrintout();
    platform::Printer &printer() { return m_job.printer(); }
    QString targetName() const { return m_job.targetName(); }
    // Ends the document; false when the printer failed at any point.
    bool end() { return m_job.end(); }

private:
    platform::PrintJob m_job;
};

// Ends the printout and restores the pointer; a printer that failed is logged under `what`
// and the user told the printout is incomplete. True when complete.
bool endSetupPrintout(SetupPrintout &printout, const QString &what);

// The title at 2.5 cm in Arial 12 bold blue, ending the line.
void printTitle(platform::Printer &printer, const QString &title);
// A line of Arial 10 black at 2.5 cm.
void printTextLine(platform::Printer &printer, const QString &text);
// A label at 2.5 cm and its value at `valueX` on the same line, Arial 10 black, ending it.
void printLabelValue(
    platform::Printer &printer, const QString &label, const QString &value, double valueX);
// A picture of the widget as shown, at its own size, top-left corner at (x, y), drawn as
// the widget paints itself so its texts stay texts on paper; the width it took, in
// centimetres.
double printGrabbedWidget(platform::Printer &printer, QWidget *widget, double x, double y);
