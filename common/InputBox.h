#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The program's one-line question: a prompt, a text box holding a proposal, OK, Cancel and
// Help (the help file of the language at the caller's context; also F1). The Help folder
// is the current folder while it is shown. Over the parent given, else the active window.
//
//   const QString name = inputBox(prompt, title, proposal, 31); // "" after Cancel
QString inputBox(const QString &strPrompt, const QString &strTitle, const QString &strDefault,
    int helpContext, QWidget *parent = nullptr);

class frmInputBox : public QDialog
{
    Q_OBJECT
public:
    frmInputBox(const QString &strPrompt, const QString &strTitle, const QString &strDefault,
        int helpContext, QWidget *parent = nullptr);

    // The text after OK; "" after Cancel, Esc or the close box.
    QString answer() const;

    QLabel *lblPrompt() const { return m_lblPrompt; }
    QLineEdit *txtInput() const { return m_txtInput; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    QPushButton *cmdHelp() const { return m_cmdHelp; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showHelp();

    QLabel *m_lblPrompt;
    QLineEdit *m_txtInput;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    QPushButton *m_cmdHelp;
    int m_helpContext;
};
