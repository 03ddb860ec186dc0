#pragma once

// The print run of the project documentation: the parts chosen in MyConf's eight print
// choices (compared with the exact text "Yes"), in three groups, each under its own page
// header and from a new page when something was printed before it:
//   application, customer and end-user records;
//   drive data, drive picture, motor data, motor picture (not for address 0);
//   the parameter list (not for address 0).
// The job goes to the default printer, or to a PDF file in the project's folder when the
// system has none (platform/PrintJob); a run that prints nothing sends no document. A
// progress window shows steps 0 to 8 (it stops at 3 for address 0).
//
// A part that cannot be printed (a picture or a driver that cannot be read) or a printer
// error ends the run: the document is ended with what was printed so far, and one message
// names what stopped it and says the printout is incomplete.
//
// Reads MyConf, MyProject, MyTarvenhold and guDrive; reloads guParameter of the address
// when the parameters print.
void printProjectDocumentation(int address);
