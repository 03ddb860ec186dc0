#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window in which the user enters one drive by hand: address, model, firmware
// version, rated voltage, rated current and tag. The manual entry fills its heading and
// its free addresses before each showing, shows it modally once per drive and reads the
// entry and the flag that tells how it was left. It writes no file.
// Records: reads MyConf (its sounds and closing effect).
class frmManualSelection : public QDialog
{
    Q_OBJECT
public:
    explicit frmManualSelection(QWidget *parent = nullptr);
    ~frmManualSelection() override;

    // How the window was left the last time: each button that closes it sets its own
    // flag and clears the other two. The close box sets none and unloads the window.
    bool blnInsert = false;
    bool blnCancel = false;
    bool blnFinish = false;
    // True once the window has been unloaded (by its close box or by unload()).
    bool isUnloaded() const { return m_unloaded; }
    // Stores the position, plays the closing sound and runs the closing effect, once.
    void unload();

    // No choice in the three lists, the three text boxes empty.
    void ClearFields();
    // Loads the firmware versions of the chosen model when the model changed.
    void cboDriveType_Click();
    void cmdInsert_Click();
    void cmdFinish_Click();
    void cmdReset_Click();
    void cmdCancel_Click();

    QLabel *lblDriverNumber() const { return m_lblDriverNumber; }
    QComboBox *cboDriveAddress() const { return m_cboDriveAddress; }
    QComboBox *cboDriveType() const { return m_cboDriveType; }
    QComboBox *cboFirmwareVersion() const { return m_cboFirmwareVersion; }
    QLineEdit *txtNominalVoltage() const { return m_txtNominalVoltage; }
    QLineEdit *txtNominalCurrent() const { return m_txtNominalCurrent; }
    QLineEdit *txtTag() const { return m_txtTag; }
    QPushButton *cmdInsert() const { return m_cmdInsert; }
    QPushButton *cmdFinish() const { return m_cmdFinish; }
    QPushButton *cmdReset() const { return m_cmdReset; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // False (with the message and the focus on the first list without a choice) when an
    // address, a model or a firmware version is missing.
    bool entryIsComplete();
    bool entryIsEmpty() const;
    void leaveWith(bool &flag);

    QLabel *m_lblDriverNumber;
    QComboBox *m_cboDriveAddress;
    QComboBox *m_cboDriveType;
    QComboBox *m_cboFirmwareVersion;
    QLineEdit *m_txtNominalVoltage;
    QLineEdit *m_txtNominalCurrent;
    QLineEdit *m_txtTag;
    QPushButton *m_cmdInsert;
    QPushButton *m_cmdFinish;
    QPushButton *m_cmdReset;
    QPushButton *m_cmdCancel;
    QString m_loadedModel; // the model whose firmware versions the list holds
    bool m_unloaded = false;
};
