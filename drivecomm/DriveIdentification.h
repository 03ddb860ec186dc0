#pragma once

#include "common/Records.h"

// What the drive at an address is: its model, firmware version and rated values read
// over the link, compared with the project's record before online work, and its motor
// data. Each of these opens a link object of its own and closes it before it returns,
// so the caller must not hold the port open meanwhile.
//
// Records: IsDriveSimilarToProject reads MyConf, MyProject, guDrive; ReadMotorInfo guParameter.

// The drive record of the drive at the address (1..30): strAddress as two digits, and,
// when a drive answers, strType, strFirmwareVersion, strNominalVoltage and
// strNominalCurrent (descriptions from the rating tables, or fixed texts for some
// models). A silent address gives a record with strAddress only. Shows no message.
tDrive VerifyIfDriveConnected(int address);

// Whether a command may go on with the drive at the project's selected address: true at
// once when MyConf.strCommunicateWithTest is "No"; else the connected drive is compared
// with the project's record. Differing rated values: information (ProjectAndDriveDiffer,
// ProjectData, ConnectedDriveData, ProjectUpdateRecommended) and true. Differing model or
// firmware: error (the same with ProjectDataMustBeUpdated last), then, when the two
// firmware texts differ only in their last character, question ContinueEvenSo. The texts
// come from the calling deliverable's table (drivecomm/texts/Identification.tsv).
bool IsDriveSimilarToProject();

// The motor data P400 .. P406 of the drive at gintDriveAddress (whose description must be
// loaded); P404 as a description of the rated-power table of record.strType. The address
// argument is not consulted. A parameter that does not answer leaves its field empty.
tMotor ReadMotorInfo(int address, const tDrive &record);
