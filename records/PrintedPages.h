#pragma once

#include <QString>

namespace platform {
class Printer;
}

// The pages of the project documentation. Each routine prints its part from the printer's
// current position downwards, in centimetres (the print run sets the scale), and leaves
// the position below what it printed; none starts a page, prints the page header or ends
// the document. Text is Times New Roman: titles 12 point bold red, headings 10 point bold
// green, labels 10 point black at 2.5 cm with their value in 10 point italic on the same
// line (at 5.5 cm on the record pages, 6.5 cm on the drive, motor and parameter pages). A
// value holding line breaks prints one line per value line, each at the value column.
// A line that no longer fits continues on a new sheet (the printer does that).
//
// A routine that cannot print its part (a picture or a communication driver that cannot
// be read) stops where it is and returns false with why in `failure`.

// The application, customer and end-user records. Read MyProject (the record files).
void PrintApplicationData(platform::Printer &printer);
void PrintCustomerData(platform::Printer &printer);
void PrintEndUserData(platform::Printer &printer);

// The drive record of the address (1..30). Reads guDrive.
void PrintDriveData(platform::Printer &printer, int &intDriveAddress);
// The picture of the drive's model, 5 cm high at 2.5 cm. Reads guDrive and MyTarvenhold.
bool PrintDriveImage(platform::Printer &printer, int &intDriveAddress, QString &failure);
// The motor (servomotor for a YBN-04 or YBN-05) record of the address. Reads guDrive and
// MyProject (the motor record file).
void PrintMotorData(platform::Printer &printer, int &intDriveAddress);
// The motor or servomotor picture, 5 cm high at 2.5 cm. Reads guDrive and MyTarvenhold.
bool PrintMotorImage(platform::Printer &printer, int &intDriveAddress, QString &failure);
// The drive's identification, then every parameter its driver describes, four to a line
// at 2.5, 6.5, 10.5 and 14.5 cm, with the content of the project's parameter file (no
// P990 and P991 for a KVX-09). Reads guDrive, MyConf (the language of the driver) and
// MyProject (the parameter file); reloads guParameter of the address.
bool PrintParameters(platform::Printer &printer, int &intDriveAddress, QString &failure);
