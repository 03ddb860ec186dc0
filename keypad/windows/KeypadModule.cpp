#include "KeypadModule.h"

#include "KeypadLogging.h"
#include "common/Records.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "frmHMIYBN.h"
#include "frmHMIZRT.h"

#include <QLabel>
#include <cmath>

bool gblnModemSession = false;

namespace {

constexpr int kControlWordVariable = 3;
constexpr int kDirectUnit = 7;

// The description of the address's model. Without a driver the keypad still polls and
// sends its keys; it shows no parameters.
void loadDriver()
{
    if (!ReadFile_Driver(gintDriveAddress))
        qCWarning(lcKeypad) << "no communication driver for address" << gintDriveAddress;
}

template <typename Window> void openKeypad()
{
    loadDriver();
    Window window;
    window.showFromLauncher();
}

} // namespace

void OpenfrmHMIZRT()
{
    openKeypad<frmHMIZRT>();
}

void OpenfrmHMIYBN()
{
    openKeypad<frmHMIYBN>();
}

void SendControlWord(double dblControlWord)
{
    const QString text = std::nearbyint(dblControlWord) == dblControlWord
        ? QString::number(qint64(dblControlWord))
        : QString::number(dblControlWord);
    const int code = BasicVariable_Send(gintDriveAddress, kControlWordVariable, text, kDirectUnit);
    if (code != 0)
        qCInfo(lcKeypad) << "control word" << text << "not taken, code" << code;
}

void SetIndicatorLabel(QLabel *lblIndicator, bool blnOn, const QString &strText)
{
    lblIndicator->setEnabled(blnOn);
    lblIndicator->setText(blnOn ? strText : QString());
    lblIndicator->repaint();
}
