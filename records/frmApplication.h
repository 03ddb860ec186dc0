#pragma once

#include "RecordWindow.h"

class QLineEdit;
class QPlainTextEdit;

// The application record of the open project: title, version and date on the first tab,
// description and comment (several lines each) on the other two. OK writes the whole
// record file; Cancel, Esc and the close box leave it as it was. A record that cannot be
// written is named in a message and the window stays open with what was typed.
class frmApplication : public RecordWindow
{
    Q_OBJECT

public:
    frmApplication();

    // Fills the boxes from the record file (empty boxes without one). Reads MyProject.
    void LoadApplicationDataIntoWindow();

private:
    bool writeRecord();

    QLineEdit *txtTitle;
    QLineEdit *txtVersion;
    QLineEdit *txtDate;
    QPlainTextEdit *txtDescription;
    QPlainTextEdit *txtComment;
};
