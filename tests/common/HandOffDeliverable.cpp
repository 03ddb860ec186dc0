/*
 * Supplies the bodies for one class declared by the header. DELIVERABLE_CLASS must be defined as
 * that class's name when this is compiled.
 */
#include "HandOffDeliverable.h"

#include "common/HandOff.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"

DELIVERABLE_CLASS::DELIVERABLE_CLASS()
{
    ClassVars_Read();
}

DELIVERABLE_CLASS::~DELIVERABLE_CLASS()
{
    ClassVars_Write();
}

QString DELIVERABLE_CLASS::language() const
{
    return MyConf.strLanguage;
}

void DELIVERABLE_CLASS::setLanguage(const QString &language)
{
    MyConf.strLanguage = language;
    // Runs after the assignment because it works from strLanguage; languageOffset() and helpFile()
    // then follow the new language at once.
    SelectLanguage();
}

int DELIVERABLE_CLASS::languageOffset() const
{
    return gintLanguage;
}

QString DELIVERABLE_CLASS::helpFile() const
{
    return currentHelpFile();
}

QString DELIVERABLE_CLASS::projectName() const
{
    return MyProject.strName;
}

QString DELIVERABLE_CLASS::driveType(int address) const
{
    return guDrive[address].strType;
}
