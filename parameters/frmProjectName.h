#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The question for a project's new name: a prompt, a text box holding a proposal, OK,
// Cancel and Help (the help file of the language at the caller's context; also F1).
//
//   const QString name = askProjectName(prompt, title, proposal, 75); // "" after Cancel
QString askProjectName(
    const QString &strPrompt, const QString &strTitle, const QString &strDefault, int helpContext);

class frmProjectName : public QDialog
{
    Q_OBJECT
public:
    frmProjectName(const QString &strPrompt, const QString &strTitle, const QString &strDefault,
        int helpContext, QWidget *parent = nullptr);

    // The text after OK; "" after Cancel, Esc or the close box.
    QString answer() const;

    QLineEdit *txtInput() const { return m_txtInput; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showHelp();

    QLineEdit *m_txtInput;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    QPushButton *m_cmdHelp;
    int m_helpContext;
};
