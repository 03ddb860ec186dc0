#pragma once

#include <QString>

// The paths of a project's files and of the Drivers folder's files, built from
// MyTarvenhold.strProjects, MyTarvenhold.strDrivers and MyProject.strFolder with "/"
// between the parts. They are text operations: with no project open (strFolder "") a
// project path begins with "/", and callers test the project state first. Addresses
// appear as two digits ("07").
//
// Records: the project paths read MyProject.strFolder; the driver path reads guDrive, MyConf.

QString ConcFileName_ProjectFolder(const QString &projectName); // Projects/<name>
// True for the folder of a project: a direct child of the Projects folder whose name
// passes ValidateFileName and that, where an entry of that name exists, is a real folder,
// not a link (wherever it points) nor a file. Check it before a project's folder is
// opened, created, written into or deleted.
bool isProjectFolder(const QString &folder);
QString ConcFileName_MainFile(const QString &projectName); // Projects/<name>/Project.qtp
QString ConcFileName_XX(int address); // drive record: <folder>/XX.qtp
QString ConcFileName_XX_par(int address); // parameter contents: XX.par
QString ConcFileName_ReadErr(int address); // read errors: XX.rer
QString ConcFileName_WriteErr(int address); // write errors: XX.wer
QString ConcFileName_Motor(int address); // motor record: XX.mot
QString ConcFileName_EEPROM_HMI(int address); // keypad memory image: XX.hmi
// The project's two user parameter sets, the same for every address.
QString ConcFileName_XX_User1(int address);
QString ConcFileName_XX_User2(int address);
QString ConcFileName_User1_par(int address);
QString ConcFileName_User2_par(int address);
QString ConcFileName_Application(); // <folder>/Application.app
QString ConcFileName_Customer(); // <folder>/Customer.app
QString ConcFileName_EndUser(); // <folder>/EndUser.app

// The version list of a model given without its "-" ("KVX09"): Drivers/KVX09.ver.
// "" for a text that is not a known model, so no path is built from a stray text.
QString ConcFileName_AvailableVersions(const QString &model);
QString ConcFileName_NominalCurrent(); // Drivers/Current.def
QString ConcFileName_NominalVoltage(); // Drivers/Voltage.def
QString ConcFileName_NominalPower(); // Drivers/Power.def
QString ConcFileName_DriversPadrao(); // Drivers/Padrao.def

// The communication driver file of the drive recorded at the address (0..30) in guDrive,
// in the language of MyConf.strLanguage: for KVX-09, firmware 2.60, English, the first
// of KVX09V260E.wcd, KVX09V26XE.wcd, KVX09V2XXE.wcd that exists (in any letter case),
// else KVX09E.wcd whether it exists or not. strCommunicationDriverOriginal receives the
// exact-version name (the first candidate). A shortened candidate is tried only while
// one version digit stays. The firmware text is used as stored, so "2.60 " (a trailing
// blank) finds no versioned file and falls to KVX09E.wcd; a firmware text that would name
// a file outside the Drivers folder itself ("2.60/..") is not looked for at all and falls
// there too (strCommunicationDriverOriginal stays ""). A model outside the known models
// gives "" for both: the drive has no driver.
QString ConcFileName_CommunicationDriver(int address, QString &strCommunicationDriverOriginal);
