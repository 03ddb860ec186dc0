#include "CopyClass.h"

#include "KeypadLink.h"
#include "common/ErrorLog.h"
#include "common/HandOff.h"
#include "common/Records.h"
#include "frmCopyHMI.h"
#include "parameters/KeypadImageLayout.h"

#include <exception>
#include <memory>

CopyClass::CopyClass()
{
    ClassVars_Read();
}

CopyClass::~CopyClass()
{
    ClassVars_Write();
}

void CopyClass::ShowCopyFunction(int intAddress)
{
    gintDriveAddress = intAddress;
    const auto window = std::make_unique<frmCopyHMI>(intAddress);
    window->exec();
}

QString CopyClass::IdentifyFirmwareVersion()
{
    QString version;
    try {
        bool read = false;
        {
            // Loaded, never shown (so never unloaded as a closed window): its link reads
            // the first 8 bytes of the keypad and closes the port.
            const auto window = std::make_unique<frmCopyHMI>(gintDriveAddress);
            read = window->LeBytesDaHMI(8);
        }
        if (read)
            version = keypadimage::firmwareVersionOf(keypad::keypadImageBuffer());
    } catch (const std::exception &error) {
        EscreveArquivoLogTarvenhold(QStringLiteral("IdentifyFirmwareVersion"),
            RunTimeError::fromException(error, QStringLiteral("Copy")));
    }
    return version;
}
