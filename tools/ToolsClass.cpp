#include "ToolsClass.h"

#include "common/HandOff.h"
#include "common/Scaffolding.h"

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
    ShowNotBuiltYet(QStringLiteral("ToolsClass.SelectLanguage"));
}

void ToolsClass::Options()
{
    ShowNotBuiltYet(QStringLiteral("ToolsClass.Options"));
}

void ToolsClass::Options_General()
{
    ShowNotBuiltYet(QStringLiteral("ToolsClass.Options_General"));
}

void ToolsClass::Options_BackColor()
{
    ShowNotBuiltYet(QStringLiteral("ToolsClass.Options_BackColor"));
}

void ToolsClass::Options_SetAsDefault()
{
    ShowNotBuiltYet(QStringLiteral("ToolsClass.Options_SetAsDefault"));
}

void ToolsClass::DrivesNet()
{
    ShowNotBuiltYet(QStringLiteral("ToolsClass.DrivesNet"));
}
