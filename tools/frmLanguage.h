#pragma once

#include "ToolsWindow.h"
#include "common/Settings.h"

class QComboBox;

// The language window: Português, English or Español for the whole program. It edits a
// copy of MyConf taken when it loads; OK hands the copy back, Cancel and the close box
// drop it. The new language reaches the store as "strLanguage" when the tools library's
// class is released, and the program loads its texts in it afterwards; the window keeps
// the language it was opened in. Closing, unless minimised, also stores MyConf's language
// as "Language" in section "MyConf" (a value nothing reads).
//
// Reads MyConf; reads MyTarvenhold again from the store; OK writes MyConf.
class frmLanguage : public ToolsWindow
{
    Q_OBJECT

public:
    frmLanguage();

    const tConf &copy() const { return m_copy; }

protected:
    void storeOnUnload() override;

private:
    void cboLanguage_Click(int item);

    tConf m_copy;
    QComboBox *cboLanguage;
};
