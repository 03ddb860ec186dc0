#pragma once

#include "NetworkPicture.h"
#include "ToolsWindow.h"

#include <QByteArray>
#include <QPoint>
#include <array>

class QLabel;
class QMimeData;

// The drives network: the open project pictured as a serial network of the thirty
// addresses, each occupied address (one whose drive record file exists) with its drive
// data and its path from the PC lit. Clicking an address opens its drive record window
// (the data library's); dragging an address's data onto another address copies its files
// there (asking first when the target is occupied), dragging an empty address onto an
// occupied one deletes both, and dragging onto the trash can deletes the address's files.
// A copy that fails stops at the file it could not copy, names it, and the picture is
// filled again from the project's files. The window never talks to the drives: its status
// reads "Offline".
//
// Reads MyProject and MyTarvenhold; loads guDrive from the project's files; a click
// publishes MyConf, MyProject and MyTarvenhold to the store.
class frmDrivesNet : public ToolsWindow
{
    Q_OBJECT

public:
    frmDrivesNet();

    // The drive data label and the address label of an address 1..30.
    QLabel *infoLabel(int address) const { return lblInfo[std::size_t(address)]; }
    QLabel *addressLabel(int address) const { return lblAddress[std::size_t(address)]; }
    QLabel *trashCan() const { return imgDeleteDrive; }
    // The lines drawn in the highlight colour.
    const NetworkLines &litPaths() const { return m_lines; }
    // What a drag of the address's data carries.
    QMimeData *dragData(int address) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillDriveDataLabels();
    void RedrawAll();
    void StyleAddress(int address);
    bool occupied(int address) const;
    // The data text of an address as the questions show it (CR LF between lines).
    QString dataText(int address) const;
    void setDataText(int address, const QString &text);

    void lblAddress_Click(int address);
    void lblInfo_DragDrop(int target, int source);
    void imgDeleteDrive_DragDrop(int source);
    // After a file operation that stopped: its message, and the picture from the files.
    void reportFault(int textId, const QString &subject);

    void startDrag(int address);
    // The address label, data label or 0 for the trash can that `watched` is; -1 for none.
    int dropTargetOf(QObject *watched) const;

    class Canvas;
    Canvas *m_canvas;
    std::array<QLabel *, kDriveTableSize> lblAddress{};
    std::array<QLabel *, kDriveTableSize> lblInfo{};
    std::array<QString, kDriveTableSize> m_data; // the labels' texts with CR LF
    QLabel *imgPC;
    QLabel *imgDeleteDrive;
    QLabel *lblOnOffLine;
    NetworkLines m_lines;
    QByteArray m_token; // marks the drags that start in this window
    QPoint m_pressPosition;
    int m_pressedAddress = 0;
};
