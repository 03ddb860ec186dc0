#pragma once

// The command procedures of the main window: one per menu item, named "Cmd" and the key
// of the item ("mnuViewChart" runs CmdViewChart). A toolbar button runs the menu item of
// its key, so both reach the same procedure. They take no argument, return nothing and
// run on the GUI thread; the library's windows they open are modal.
//
// The project and online drive commands are declared in ProjectCommands.h.

// Project menu
void CmdPageSetup();
void CmdPrint();

// Offline menu
void CmdParameters();
void CmdApplication();
void CmdCustomer();
void CmdEndUser();
void CmdDrive();
void CmdMotor();

// Online menu
void CmdMonitorParametersusingModem();
void CmdViewChart();
void CmdCommSettings();

// Macros menu
void CmdBasicApplication();
void CmdAlwaysLocalCommand();
void CmdAlwaysRemoteCommand();
void CmdMultispeed();
void CmdLocalRemoteCommand();
void CmdLocalCommand();

// Tools menu
void CmdDrivesNetwork();
void CmdUpdateCommunicationDrivers();
void CmdCreateRemoteInformationFile();
void CmdLanguage();
void CmdOptions();

// Help menu
void CmdTopics();
void CmdTechnicalSupport();
void CmdWarning();
void CmdLicense();
void CmdAbout();

// The options pop-up menu
void CmdGeneralOptions();
void CmdBackColor();
void CmdSetAsDefault();
