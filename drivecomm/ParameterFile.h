#pragma once

#include <QString>

// The reader of a project's parameter files: "[PARAMETERS]" and one line "P<nnn>=<content>"
// per parameter, the content in the user's notation. Lines without "=" and lines whose
// key is not a parameter number are skipped.
//
// Records: ReadFile_ParametersXX reads MyProject and guDrive and writes guParameter.

// The full path of the file the last ReadFile_ParametersXX chose, whether or not it
// exists; the parameter grid writes back to it.
extern QString gstrParametersFile;

// Clears the contents of the address (1..30) and fills them from the address's parameter
// file in the open project. With blnUser1User2 at address 1 the user first chooses
// whether to see one of the project's user sets (User1.par, User2.par) instead; those
// questions are the texts User1Detected .. User2Question of the calling deliverable's table. For a
// KVX-09 the status P006 is stored by name and entries 990 and 991, when described, follow P136 and
// P169. A missing file leaves every content empty, without a message.
void ReadFile_ParametersXX(int address, bool blnUser1User2);
