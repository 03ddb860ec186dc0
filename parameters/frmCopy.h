#pragma once

#include "Transfer.h"
#include "common/Records.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The transfer window: sends the parameter set of one drive of the open project (the
// source) to the drive that answers on the link at a chosen address (the destination).
// Every choice of a destination and every Start identifies the drive there anew; a drive
// of another model is refused, a KVX-09 of another firmware version takes the conversion
// path (Transfer.h). The window closes after a transfer flow that ran to its end, and
// stays open when the user declined or nothing was written.
//
//   ShowCopyCommand(address); // modal; "XX" preselected as source and destination
//
// Records: reads guDrive (the source's record), MyProject (strDriveFile, the configured
// addresses); the write paths read and write what Transfer.h says. Placement: section
// "frmCopy" (Left, Top). Runs on the GUI thread; each identification blocks it.
class frmCopy : public QDialog
{
    Q_OBJECT
public:
    explicit frmCopy(QWidget *parent = nullptr);

    // Selects the first item whose text equals the text, as a click of the user does; a
    // text no item holds leaves the list without a selection.
    void SearchStringInComboBox(QComboBox *combo, const QString &text);

    QComboBox *cboSourceAddress() const { return m_cboSourceAddress; }
    QComboBox *cboDestinationAddressFree() const { return m_cboDestinationAddressFree; }
    QLabel *lblSourceDrive() const { return m_lblSourceDrive; }
    QLabel *lblSourceTag() const { return m_lblSourceTag; }
    QLabel *lblDestinationDriveFree() const { return m_lblDestinationDriveFree; }
    QLabel *lblDestinationTagFree() const { return m_lblDestinationTagFree; }
    QPushButton *cmdStart() const { return m_cmdStart; }
    QPushButton *cmdOK() const { return m_cmdOK; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    void cboSourceAddress_Click();
    void cboDestinationAddressFree_Click();
    void cmdStart_Click();
    void cmdOK_Click();
    // Identifies the drive at the destination and tells whether the source may go there.
    bool CanWrite(int intSource, int intDestination, tDrive &uDestination);
    int selectedAddress(const QComboBox *combo) const;

    QGroupBox *m_fraSource;
    QComboBox *m_cboSourceAddress;
    QLabel *m_lblSourceDrive;
    QLabel *m_lblSourceTag;
    QGroupBox *m_fraDestinationFree;
    QComboBox *m_cboDestinationAddressFree;
    QLabel *m_lblDestinationDriveFree;
    QLabel *m_lblDestinationTagFree;
    QPushButton *m_cmdStart;
    QPushButton *m_cmdOK;
    Transfer m_transfer; // holds blnDestinationRecordChanged for the window's life
    bool m_unloaded = false;
};

// Opens the transfer window for the address (source and destination preselected) and
// returns when it closes.
void ShowCopyCommand(int intDriveAddress);
