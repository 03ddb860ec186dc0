#pragma once

#include "common/DriveModels.h"
#include "common/Records.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <array>

// The picture of the drives network, without widgets: where its lines and labels lie (in
// twips) and which lines are lit for the occupied addresses.
//
// A PC feeds a bus that reaches three rows of ten addresses (1-10, 11-20, 21-30, top to
// bottom). Each row's bus has its junction between its fifth and sixth position; the PC
// line reaches the first row's junction, and two vertical lines join the junctions of the
// rows. Each address has a drop line from its bus down to it and one bus segment: the
// segments of positions 1..4 lead to the next drop, position 5's and 6's to the junction,
// and those of 7..10 come from the previous drop.

// The lines of the picture that are lit (by address 1..30; element 0 unused).
struct NetworkLines
{
    std::array<bool, kDriveTableSize> drop{};
    std::array<bool, kDriveTableSize> segment{};
    bool pc = false;
    bool vertical1120 = false;
    bool vertical2130 = false;

    bool operator==(const NetworkLines &) const = default;
};

// Lights the path from the PC to the address: its drop, its own segment, the segments
// between it and its row's junction, the PC line and the verticals down to its row.
// Nothing is turned off.
void highlightPath(NetworkLines &lines, int address);
// The lines lit by the occupied addresses (element 0 ignored).
NetworkLines litLines(const std::array<bool, kDriveTableSize> &occupied);

// The reference layout, in twips.
QLineF dropLine(int address);
QLineF segmentLine(int address);
QLineF pcLine();
QLineF vertical1120Line();
QLineF vertical2130Line();
QRectF pcPictureRect();
QRectF trashRect();
QRectF statusRect();
QRectF addressLabelRect(int address);
QRectF infoLabelRect(int address);
// Where the hints and the OK button lie, below the rows.
QRectF hintRect(int line);
QRectF okButtonRect();
// The whole picture.
QRectF pictureRect();

// The drive data shown under an address: type, "v" and the firmware version, rated voltage,
// rated current and tag, on five lines joined by CR LF.
QString driveDataText(const tDrive &drive);
