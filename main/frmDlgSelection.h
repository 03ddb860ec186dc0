#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// A modal question with a list of choices: a message, a caption in front of a drop-down
// list, OK and Cancel. The caller sets the texts and fills the list, calls SetDlgSize
// last, shows it with exec() and then reads the state and the choice.
class frmDlgSelection : public QDialog
{
    Q_OBJECT
public:
    explicit frmDlgSelection(QWidget *parent = nullptr);
    ~frmDlgSelection() override;

    // Lays the window out around its texts and centres it on the screen.
    void SetDlgSize();
    // True after OK; false after Cancel, Esc or the close box.
    bool ReturnState() const { return m_state; }
    QString ReturnSelection() const;
    int ReturnSelectionIndex() const;
    QString ReturnSelectionText() const;
    void SetHelpContextID(int helpContextId) { m_helpContextId = helpContextId; }
    int helpContextId() const { return m_helpContextId; }
    void SetMessage(const QString &message);
    void SetTitle(const QString &title);
    void SetLabel(const QString &label);
    void SetItems(const QStringList &items);

    QComboBox *cboSelection() const { return m_cboSelection; }
    QLabel *lblMessage() const { return m_lblMessage; }
    QLabel *lblInfo() const { return m_lblInfo; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    QLabel *m_lblMessage;
    QLabel *m_lblInfo;
    QComboBox *m_cboSelection;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    bool m_state = false;
    bool m_hourglassBefore;
    int m_helpContextId = 0;
};
