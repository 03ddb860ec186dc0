#pragma once

#include <QString>

namespace platform {
class Printer;
}

// The drawing helpers of every printout. The caller opens the print job
// (platform::Printer), chooses its unit (the printouts use centimetres), starts new
// pages and ends the document; these only draw, at the printer's current position.
// Colours are &H00BBGGRR values.

// The page header: the maker's logo (Graphics + "/Icon/General/QOR.ico") at (2.5, 1.0),
// "Tarvenhold v5.60" at (4.0, 1.0) in Arial 16 bold blue, then 22 blanks, the date,
// 3 blanks and the time in Arial 10, 0.2 lower, ending the line. A missing logo is
// left out.
void PrintHeader(platform::Printer &printer);
// Black Times New Roman 10, then that many line ends (the first ends a line left open).
void PrintOnlyCRLF(platform::Printer &printer, int lines);
// Sets colour and font (kept for what follows), moves to (sngX, sngY) and prints the
// text, leaving the line open just after it.
void PrintLineXY(platform::Printer &printer, const QString &strMsg, double sngX, double sngY,
    qint32 ccColor, const QString &fnFont, double fsFontSize, bool fbfontBold, bool fifontItalic);
// The same, ending the line after the text.
void PrintLineXYCRLF(platform::Printer &printer, const QString &strMsg, double sngX, double sngY,
    qint32 ccColor, const QString &fnFont, double fsFontSize, bool fbfontBold, bool fifontItalic);
