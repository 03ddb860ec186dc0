/*
 * Computes the geometry of the drives network in twips and decides which of its lines are lit. An
 * address is split into a row and a position, which index the tables of bus heights and drop
 * positions that the rectangles and lines are built from. litLines() starts with everything dark
 * and lets highlightPath() add the path of each occupied address.
 */
#include "NetworkPicture.h"

#include <QStringList>

namespace {

constexpr std::array<double, 3> kBusHeight{780, 2580, 4380};
// The drops lie 1080 apart, except for 1200 between the fifth and the sixth, where the junction at
// 5460 sits exactly in the middle.
constexpr std::array<double, 10> kDropX{540, 1620, 2700, 3780, 4860, 6060, 7140, 8220, 9300, 10380};
constexpr double kJunctionX = 5460;
constexpr double kDropLength = 240;
constexpr double kAddressWidth = 600;
constexpr double kAddressHeight = 255;
constexpr double kInfoWidth = 1020;
constexpr double kInfoHeight = 1035;
constexpr double kInfoGap = 30;
constexpr double kPictureWidth = 10920;

// Rows count from 0. Subtracting 1 first keeps address 10 in row 0 and puts 11 in row 1.
constexpr int row(int address)
{
    return (address - 1) / 10;
}

// 1..10 within the row.
constexpr int position(int address)
{
    return (address - 1) % 10 + 1;
}

// The reverse of row() and position(): row 2, position 3 is address 23.
constexpr int addressAt(int rowIndex, int positionInRow)
{
    return rowIndex * 10 + positionInRow;
}

double dropX(int address)
{
    return kDropX[std::size_t(position(address) - 1)];
}

double busY(int address)
{
    return kBusHeight[std::size_t(row(address))];
}

double rowBottom(int rowIndex)
{
    return kBusHeight[std::size_t(rowIndex)] + kDropLength + kAddressHeight + kInfoGap
        + kInfoHeight;
}

} // namespace

void highlightPath(NetworkLines &lines, int address)
{
    // Keeps the array indexes below in range.
    if (!isDriveAddress(address))
        return;
    const int r = row(address);
    const int k = position(address);
    lines.drop[std::size_t(address)] = true;
    lines.segment[std::size_t(address)] = true;
    // Lights the segments between the address and the junction. Address 13 (position 3) adds 14
    // and 15, and address 18 (position 8) adds 16 and 17. Positions 5 and 6 touch the junction, so
    // their own segment is enough.
    if (k <= 4) {
        for (int j = k + 1; j <= 5; ++j)
            lines.segment[std::size_t(addressAt(r, j))] = true;
    } else if (k >= 7) {
        for (int j = 6; j <= k - 1; ++j)
            lines.segment[std::size_t(addressAt(r, j))] = true;
    }
    lines.pc = true;
    if (r >= 1)
        lines.vertical1120 = true;
    // The third row is fed through the second, so it lights both verticals.
    if (r >= 2)
        lines.vertical2130 = true;
}

NetworkLines litLines(const std::array<bool, kDriveTableSize> &occupied)
{
    NetworkLines lines;
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (occupied[std::size_t(address)])
            highlightPath(lines, address);
    }
    return lines;
}

QLineF dropLine(int address)
{
    return {dropX(address), busY(address), dropX(address), busY(address) + kDropLength};
}

QLineF segmentLine(int address)
{
    const int k = position(address);
    const double y = busY(address);
    // kDropX counts from 0 and positions from 1, so index k is the next drop and k - 2 the
    // previous one. Position 3 runs from 2700 to 3780, position 8 from 7140 to 8220.
    if (k <= 4)
        return {dropX(address), y, kDropX[std::size_t(k)], y};
    if (k == 5)
        return {dropX(address), y, kJunctionX, y};
    if (k == 6)
        return {kJunctionX, y, dropX(address), y};
    return {kDropX[std::size_t(k - 2)], y, dropX(address), y};
}

QRectF pcPictureRect()
{
    return {kJunctionX - 300, 60, 600, 480};
}

QLineF pcLine()
{
    return {kJunctionX, pcPictureRect().bottom(), kJunctionX, kBusHeight[0]};
}

QLineF vertical1120Line()
{
    return {kJunctionX, kBusHeight[0], kJunctionX, kBusHeight[1]};
}

QLineF vertical2130Line()
{
    return {kJunctionX, kBusHeight[1], kJunctionX, kBusHeight[2]};
}

QRectF trashRect()
{
    return {kDropX[9] - 240, 60, 480, 600};
}

QRectF statusRect()
{
    return {kDropX[0] - 420, 120, 1200, 285};
}

QRectF addressLabelRect(int address)
{
    return {dropX(address) - kAddressWidth / 2, busY(address) + kDropLength, kAddressWidth,
        kAddressHeight};
}

QRectF infoLabelRect(int address)
{
    // Labels are 1020 wide and the closest drops 1080 apart, which leaves 60 between neighbours.
    return {dropX(address) - kInfoWidth / 2,
        busY(address) + kDropLength + kAddressHeight + kInfoGap, kInfoWidth, kInfoHeight};
}

QRectF hintRect(int line)
{
    return {kDropX[0] - 420, rowBottom(2) + 150 + line * 300, 8400, 285};
}

QRectF okButtonRect()
{
    // Placed by its right edge, at 10800. Its bottom, at 6510, sets the height of the whole
    // picture.
    return {kDropX[9] + 420 - 1215, rowBottom(2) + 195, 1215, 375};
}

QRectF pictureRect()
{
    return {0, 0, kPictureWidth, okButtonRect().bottom() + 180};
}

QString driveDataText(const tDrive &drive)
{
    // An empty field still takes its line, so the text has five lines for any drive.
    return QStringList{drive.strType, QStringLiteral("v") + drive.strFirmwareVersion,
        drive.strNominalVoltage, drive.strNominalCurrent, drive.strTag}
        .join(QStringLiteral("\r\n"));
}
