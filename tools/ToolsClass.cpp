/*
 * Opens the language, options and drives network windows, each as a local object that lives until
 * its exec() returns. The constructor reads the shared settings and the destructor writes them
 * back, so changes leave this class only when the object is released.
 */
#include "ToolsClass.h"

#include "common/HandOff.h"
#include "frmDrivesNet.h"
#include "frmLanguage.h"
#include "frmOptions.h"

#include <optional>

namespace {

// The options window, on the tab it was closed on or with one tab only.
void showOptions(std::optional<OptionsTab> onlyTab = std::nullopt)
{
    frmOptions window;
    // The tabs are reduced before exec(), which blocks until the window closes.
    if (onlyTab)
        window.showOnlyTab(*onlyTab);
    window.exec();
}

} // namespace

ToolsClass::ToolsClass()
{
    ClassVars_Read();
}

ToolsClass::~ToolsClass()
{
    ClassVars_Write();
}

void ToolsClass::SelectLanguage()
{
    frmLanguage window;
    window.exec();
}

void ToolsClass::Options()
{
    showOptions();
}

void ToolsClass::Options_General()
{
    showOptions(OptionsTab::General);
}

void ToolsClass::Options_Debug()
{
    showOptions(OptionsTab::Startup);
}

void ToolsClass::Options_BackColor()
{
    showOptions(OptionsTab::BackColor);
}

void ToolsClass::Options_SetAsDefault()
{
    showOptions(OptionsTab::Standard);
}

void ToolsClass::DrivesNet()
{
    frmDrivesNet window;
    window.exec();
}
