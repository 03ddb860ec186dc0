#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The project chooser: the folders of Projects in upper case, sorted, and OK and Cancel.
// The caller sets the caption and help context, shows it modally, reads the chosen name
// when it has been hidden, and unloads it. It opens, deletes and changes nothing.
// Records: reads MyConf (its sounds and closing effect).
class frmDir : public QDialog
{
    Q_OBJECT
public:
    explicit frmDir(QWidget *parent = nullptr);
    ~frmDir() override;

    // The selected project's name; "" when none is selected (after Cancel or the close box).
    QString chosenName() const;
    void setHelpContextId(int helpContextId) { m_helpContextId = helpContextId; }
    int helpContextId() const { return m_helpContextId; }
    // Stores the position, plays the closing sound and runs the closing effect, once.
    void unload();

    QLabel *lblMessage() const { return m_lblMessage; }
    QListWidget *lstProjects() const { return m_lstProjects; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FillProjectList();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel *m_lblMessage;
    QListWidget *m_lstProjects;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    int m_helpContextId = 0;
    bool m_unloaded = false;
};
