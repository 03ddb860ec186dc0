#pragma once

// The command procedures of the main window: one per menu item, named "Cmd" and the key
// of the item ("mnuViewChart" runs CmdViewChart). A toolbar button runs the menu item of
// its key, so both reach the same procedure. They take no argument, return nothing and
// run on the GUI thread; the library's windows they open are modal.
//
// A command that calls a library publishes MyConf and MyProject to it first (it reads
// them); one that reads the options back afterwards writes MyConf.
//
// The project and online drive commands are declared in ProjectCommands.h.

// Project menu
void CmdPageSetup();
// Records: reads MyConf, MyProject; writes MyConf.
void CmdPrint();

// Offline menu
// Records: reads MyConf, MyProject, guDrive; writes MyConf, guParameter (a factory file).
void CmdParameters();
// Records: reads MyConf, MyProject.
void CmdApplication();
// Records: reads MyConf, MyProject.
void CmdCustomer();
// Records: reads MyConf, MyProject.
void CmdEndUser();
// Records: reads MyConf, MyProject; writes MyProject, guDrive (the project is opened again).
void CmdDrive();
// Records: reads MyConf, MyProject.
void CmdMotor();

// Online menu
// Records: reads MyConf, MyProject; writes MyConf.
void CmdMonitorParametersusingModem();
// Records: reads MyConf, MyProject; writes MyConf.
void CmdViewChart();
// Records: reads MyConf, MyProject, guDrive; writes MyConf.
void CmdCommSettings();

// Macros menu: the parameter file must exist first (EnsureParameterFile).
// Records: reads MyConf, MyProject, guDrive; writes MyConf, guParameter (a factory file).
void CmdBasicApplication();
// Records: reads MyConf, MyProject, guDrive; writes MyConf, guParameter (a factory file).
void CmdAlwaysLocalCommand();
// Records: reads MyConf, MyProject, guDrive; writes MyConf, guParameter (a factory file).
void CmdAlwaysRemoteCommand();
// Records: reads MyConf, MyProject, guDrive; writes MyConf, guParameter (a factory file).
void CmdMultispeed();
// Records: reads MyConf, MyProject, guDrive; writes MyConf, guParameter (a factory file).
void CmdLocalRemoteCommand();
// Records: reads MyConf, MyProject, guDrive; writes MyConf, guParameter (a factory file).
void CmdLocalCommand();

// Tools menu
// Records: reads MyConf, MyProject; writes MyProject, guDrive (the project is opened again).
void CmdDrivesNetwork();
// Records: reads MyConf, MyProject; writes MyConf.
void CmdUpdateCommunicationDrivers();
void CmdCreateRemoteInformationFile();
// Records: reads MyConf, MyProject; writes MyConf (and MyProject, guDrive on a new language).
void CmdLanguage();
// Records: reads MyConf, MyProject, guDrive; writes MyConf.
void CmdOptions();

// Help menu
void CmdTopics();
// Records: reads MyConf, MyProject.
void CmdTechnicalSupport();
// Records: reads MyConf, MyProject.
void CmdWarning();
// Records: reads MyConf, MyProject.
void CmdLicense();
// Records: reads MyConf, MyProject.
void CmdAbout();

// The options pop-up menu
// Records: reads MyConf, MyProject; writes MyConf.
void CmdGeneralOptions();
// Records: reads MyConf, MyProject; writes MyConf.
void CmdBackColor();
// Records: reads MyConf, MyProject; writes MyConf.
void CmdSetAsDefault();
