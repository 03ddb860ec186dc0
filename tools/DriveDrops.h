#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QMimeData;

// What a drop on the drives network does, without widgets: which drags count, what a drop
// of one address on another means, its questions and its file operations.
//
// The file operations read MyProject (the project folder) and MyTarvenhold (the projects
// folder it must lie in).

// The private type of a dragged drive: the window's token and the address. Only the
// window that made the token accepts the drag, so nothing dragged in from another program
// or another window deletes or copies files.
inline constexpr auto kDriveMimeType = "application/x-tarvenhold-drive-address";
QMimeData *driveMimeData(const QByteArray &token, int address);
// The address a drag carries when it holds this token and an address 1..30; else nothing.
std::optional<int> draggedAddress(const QMimeData *data, const QByteArray &token);

// A drop of address `source` on address `target`, by the occupancy of their labels.
enum class DropAction {
    Nothing, // the same address, or two empty ones
    Copy, // onto an empty address: no question
    Overwrite, // onto an occupied address: asked first
    DeleteBoth, // an empty address onto an occupied one: asked first
};
DropAction dropActionFor(int source, int target, bool sourceOccupied, bool targetOccupied);

// The questions, in the current language; `data` is the drive data text of a label.
QString deleteDriveQuestion(int address, const QString &data);
QString overwriteQuestion(
    int source, const QString &sourceData, int target, const QString &targetData);
QString deleteDestinationQuestion(int target, const QString &targetData);

// A file operation that stopped: the message text id and what it names.
struct DriveFilesFault
{
    int textId;
    QString subject;
};

// Deletes every file of the address (KillAllDriveFiles); a fault names the address when
// a file stays.
std::optional<DriveFilesFault> deleteDriveFiles(int address);
// Deletes the target's files, then copies every regular file of the project folder named
// by the source's two digits, a point and any extension (any letter case) to the target's
// two digits and the same rest of the name. Stops at the first file that cannot be
// copied and names it. Refused, copying nothing, outside a project folder.
std::optional<DriveFilesFault> copyDriveFiles(int source, int target);
