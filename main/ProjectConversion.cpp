/*
 * Lets the shared parameter conversion work on the main program's project through the
 * ProjectConversionHost interface. The adapter forwards each request to the program's global
 * functions or to a modal dialog, and keeps no state of its own.
 */
#include "ProjectConversion.h"

#include "ProjectCommands.h"
#include "common/InputBox.h"
#include "conversion/ParameterConversionCommand.h"
#include "frmDlgSelection.h"

#include <QComboBox>

namespace {

// The main program's project model and small dialogs, as the project conversion uses them.
class MainProjectModel : public ProjectConversionHost
{
public:
    // The leading :: is needed: without it the call would find this member first and recurse
    // without end.
    void OpenProject(const QString &strProjectName) override { ::OpenProject(strProjectName); }
    void SetCurrentProject(const QString &strProjectName) override
    {
        ::SetCurrentProject(strProjectName);
    }
    void WriteMainFileHeader() override { ::WriteMainFileHeader(); }
    bool ParameterFileExists(int intAddress) override { return ::ParameterFileExists(intAddress); }
    ChoiceResult chooseFromList(const Choice &choice) override
    {
        frmDlgSelection dialog;
        dialog.SetHelpContextID(choice.helpContext);
        dialog.SetTitle(choice.title);
        dialog.SetLabel(choice.label);
        dialog.SetMessage(choice.message);
        dialog.SetItems(choice.items);
        // Set after SetItems, because a combo box has no row to select until it is filled.
        dialog.cboSelection()->setCurrentIndex(choice.selected);
        dialog.SetDlgSize();
        dialog.exec();
        return {dialog.ReturnState(), dialog.ReturnSelection()};
    }
    QString InputBox(const QString &prompt, const QString &title, const QString &defaultAnswer,
        int helpContext) override
    {
        return inputBox(prompt, title, defaultAnswer, helpContext);
    }
};

} // namespace

void ConvertProjectParameters()
{
    MainProjectModel model;
    // Calls the overload that takes a host, not this function again.
    ConvertProjectParameters(model);
}
