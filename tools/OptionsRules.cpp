/*
 * Holds the table that ties each check box to its option, the conversion between a tick and the
 * stored "Yes" or "No", and the restore of the defaults. The table names options by pointers to
 * members of tConf, so one loop over it can load or save all the boxes. restoreDefaultSettings()
 * clears the store first and then rebuilds the options from what is left.
 */
#include "OptionsRules.h"

#include "ToolsLogging.h"
#include "platform/SettingsStore.h"
#include "tools/TextIds.h"

const std::array<OptionBox, 6> &optionBoxes()
{
    // Built once, at the first call. Callers share it by reference and cannot change it.
    static const std::array<OptionBox, 6> boxes{{
        {"chkSound", texts::SoundTone, OptionsTab::General, &tConf::strSound},
        {"chkSoundClosingWindow", texts::SoundClosingWindow, OptionsTab::General,
            &tConf::strSoundClosingWindow},
        {"chkConfirmAction", texts::ConfirmAction, OptionsTab::General, &tConf::strConfirmAction},
        {"chkShowWarning", texts::ShowWarning, OptionsTab::Startup,
            &tConf::strShowWarningAtStartup},
        {"chkSerialPortTest", texts::SerialPortTest, OptionsTab::Startup,
            &tConf::strSerialPortTestAtStartup},
        {"chkShrinkEffect", texts::ShrinkEffect, OptionsTab::Effect, &tConf::strShrinkEffect},
    }};
    return boxes;
}

QString optionText(bool ticked)
{
    return ticked ? QStringLiteral("Yes") : QStringLiteral("No");
}

std::optional<bool> tickedFor(const QString &option)
{
    // The comparison is exact, so "yes" or an empty text gives no value rather than a cleared box.
    if (option == u"Yes")
        return true;
    if (option == u"No")
        return false;
    return std::nullopt;
}

const QStringList &defaultedWindowSections()
{
    // "frmCopy" twice, as the list always had it: the second delete finds nothing.
    static const QStringList sections{QStringLiteral("frmAcquireVar"), QStringLiteral("frmChart"),
        QStringLiteral("frmCommSettings"), QStringLiteral("frmCopy"), QStringLiteral("frmErr"),
        QStringLiteral("frmParameters"), QStringLiteral("frmProtocol"), QStringLiteral("frmCopy"),
        QStringLiteral("frmApplication"), QStringLiteral("frmCustomer"), QStringLiteral("frmDrive"),
        QStringLiteral("frmEndUser"), QStringLiteral("frmMotor"), QStringLiteral("frmPicture"),
        QStringLiteral("frmPrint"), QStringLiteral("frmAbout"), QStringLiteral("frmLicense"),
        QStringLiteral("frmTechnicalSupport"), QStringLiteral("frmWarning"),
        QStringLiteral("frmAlwaysLocalCommand"), QStringLiteral("frmAlwaysRemoteCommand"),
        QStringLiteral("frmBasicApplication"), QStringLiteral("frmConnector"),
        QStringLiteral("frmHMIKVX"), QStringLiteral("frmHMIYBN"), QStringLiteral("frmHMIZRT"),
        QStringLiteral("frmLocalCommand"), QStringLiteral("frmLocalRemoteCommand"),
        QStringLiteral("frmModem"), QStringLiteral("frmMultispeed"),
        QStringLiteral("frmSetParameter"), QStringLiteral("frmConfirm"),
        QStringLiteral("frmWizard"), QStringLiteral("frmLumeno"),
        QStringLiteral("frmCommunication"), QStringLiteral("frmCreateRemoteFile"),
        QStringLiteral("frmDir"), QStringLiteral("frmMain"), QStringLiteral("frmManualSelection"),
        QStringLiteral("frmSplash"), QStringLiteral("frmQORClassroom"),
        QStringLiteral("frmDrivesNet"), QStringLiteral("frmLanguage"),
        QStringLiteral("frmOptions")};
    return sections;
}

// The order matters: the delete has to come before the load, or the old options would be read and
// saved again. The defaults are then written out, so the store holds them explicitly.
void restoreDefaultSettings()
{
    WinReg_DeleteMyConf();
    {
        // The block ends the life of this store object before the options are loaded and saved
        // again.
        platform::SettingsStore store;
        for (const QString &section : defaultedWindowSections())
            store.deleteSection(section);
    }
    // The remembered addresses of the projects live in their own section
    // ("SelectedAddress"), which the restore keeps.
    WinReg_GetMyConf();
    WinReg_SaveMyconf();
    qCInfo(lcTools) << "options and window placements restored to their defaults";
}
