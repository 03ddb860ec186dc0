#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The question for a chart file's name: the prompt "Enter file name:", an empty text box,
// OK, Cancel and Help (help context 31; also F1). The caller builds the path.
//
//   const QString name = frmFileName::ask(this);   // "" after Cancel, Esc or the close box
class frmFileName : public QDialog
{
    Q_OBJECT
public:
    explicit frmFileName(QWidget *parent = nullptr);

    static QString ask(QWidget *parent);

    QString answer() const;
    QLineEdit *txtInput() const { return m_txtInput; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showHelp();

    QLabel *m_lblPrompt;
    QLineEdit *m_txtInput;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    QPushButton *m_cmdHelp;
};
