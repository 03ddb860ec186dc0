#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The list of a read-error or write-error file, in a fixed-width font so padded values
// line up. The caller sets the caption (text 1051 "Errors"), loads the file and shows the
// window modally. It opens where it was last closed in the normal state (section "frmErr":
// Left, Top, Width, Height) or maximised when it was last closed maximised.
//
// Reads and writes MyConf.strMaximizedfrmErr, which it also keeps in section "MyConf" of
// the settings store itself (the options' load and save leave that value out).
class frmErr : public QDialog
{
    Q_OBJECT
public:
    explicit frmErr(QWidget *parent = nullptr);

    // Shows the whole file; a file that cannot be read shows nothing.
    void LoadFileIntoTextbox(const QString &strFileName);

    QPlainTextEdit *txtError() const { return m_txtError; }
    QPushButton *cmdOK() const { return m_cmdOK; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPlainTextEdit *m_txtError;
    QPushButton *m_cmdOK;
    bool m_unloaded = false;
};
