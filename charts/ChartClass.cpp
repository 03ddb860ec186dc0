#include "ChartClass.h"

#include "ChartInfo.h"
#include "ShowChart.h"
#include "common/HandOff.h"
#include "drivecomm/LinkAccess.h"
#include "frmAcquireVar.h"

#include <QApplication>

ChartClass::ChartClass()
{
    ClassVars_Read();
}

ChartClass::~ChartClass()
{
    ClassVars_Write();
}

void ChartClass::AcquireVar()
{
    // The port is open exactly while the window is up; a port that did not open shows as
    // failing reads.
    SerialPortInitialize();
    {
        frmAcquireVar window(freeDiskBytes, QApplication::activeWindow());
        window.exec();
    }
    SerialPortKill();
}

void ChartClass::CreateChart(const QString &strChartFile)
{
    uChartInfo.strFileName = strChartFile;
    ShowChart(strChartFile);
}
