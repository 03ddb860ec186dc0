#pragma once

#include "common/DriveModels.h"

#include <QString>
#include <array>

// The three records every deliverable keeps its own copy of, and their load, save and
// delete in the per-user settings store (application "Tarvenhold v5.60"). Values are
// stored as text; numbers as their decimal text. Everything runs on the GUI thread.
//
// Records: WinReg_GetMyConf/_GetMyProject write MyConf/MyProject; the Save routines read them.

// The user's options, section "MyConf"; each value is named after its field.
// Flags hold "Yes" or "No".
struct tConf
{
    QString strShowWarningAtStartup;
    QString strSerialPortTestAtStartup;
    QString strLanguage; // "Portuguese", "English" or "Spanish"
    qint32 lngMainBackColor = 0; // &H00BBGGRR, or a system colour (high bit set)
    QString strShrinkEffect;
    int intShrinkEffect = 0;
    QString strSound;
    int intTrials = 0; // telegram attempts
    int intSerialPort = 0;
    QString strToolBar;
    QString strDriveBar;
    QString strStatusBar;
    QString strMaximizedfrmMain;
    QString strMaximizedfrmParameters;
    QString strConfirmAction;
    QString strMaximizedfrmErr; // not loaded or saved by the group operations
    QString strFirstTime;
    QString strPrintApplicationData;
    QString strPrintCustomerData;
    QString strPrintEndUserData;
    QString strPrintDriveData;
    QString strPrintDriveImage;
    QString strPrintMotorData;
    QString strPrintMotorImage;
    QString strPrintParameters;
    QString strSoundClosingWindow;
    QString strGrid;
    QString strCommunicateWithTest;
    QString strMarker;
    QString strLine;
    int intChartType = 0;
    int intTelegramTimeout = 0; // ms
    qint32 lngModemDelay = 0; // ms
};

// The open project, section "MyProject". strMainFile "" means no project is open.
struct tProject
{
    QString strVersion;
    QString strName;
    QString strFolder; // the project's folder under Projects; "" when none is open
    QString strMainFile;
    int intSelectedDrive = 0; // 0: no drive selected
    std::array<QString, kDriveTableSize>
        strDriveFile; // by address 1..30 (values "strDriveFile01".."30")
};

// The program's folders, section "MyTarvenhold"; full paths without a final separator.
struct tFolders
{
    QString strBin; // the base folder
    QString strDrivers;
    QString strGraphics;
    QString strHelps;
    QString strProjects;
    QString strMedia;
    QString strFtp;
    QString strDriversBackup;
};

// The program's folders that lie directly under a base folder.
tFolders foldersUnder(const QString &strBin);

extern tConf MyConf;
extern tProject MyProject;
extern tFolders MyTarvenhold;
// True only in the main program when it runs as a development run.
extern bool gblnDevelopmentRun;

// The options' defaults on an empty store: English, port 1, 5 attempts, 300 ms, ...
// (strMaximizedfrmErr stays empty).
tConf defaultConf();

void WinReg_GetMyConf();
void WinReg_SaveMyconf();
void WinReg_GetMyProject();
void WinReg_SaveMyProject();
void WinReg_GetMyTarvenhold();
void WinReg_SaveMyTarvenhold();
void WinReg_DeleteMyConf();
void WinReg_DeleteMyProject();
void WinReg_DeleteMyTarvenhold();

// The last selected address of a project (section "SelectedAddress", value named by the
// project's name, "01".."30"); "01" when none is stored. Any project name is safe: the
// store encodes "/" and "\" so a name never reaches another section.
QString loadSelectedAddress(const QString &projectName);
void saveSelectedAddress(const QString &projectName, const QString &address);
