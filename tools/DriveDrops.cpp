/*
 * Carries a drive address through a drag, decides what the drop means, words the questions and
 * does the file work. driveMimeData() packs the window's token with the address, and
 * draggedAddress() gives the address back only if the token matches. dropActionFor() then turns
 * the two addresses and their occupancy into an action. The file functions return a fault for the
 * first thing that failed, and an empty result means success.
 */
#include "DriveDrops.h"

#include "ToolsLogging.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/TextIds.h"
#include "common/Texts.h"
#include "tools/TextIds.h"

#include <QDir>
#include <QFile>
#include <QMimeData>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString mimeType()
{
    return QLatin1String(kDriveMimeType);
}

// "Address 05", CR LF, the drive data.
QString addressBlock(int address, const QString &data)
{
    return languageText(texts::Address) + u' ' + FormatXX(address) + kLineEnd + data;
}

// "Source Drive :" or "Destination Drive :", CR LF, the address block.
QString driveBlock(int captionId, int address, const QString &data)
{
    return languageText(captionId) + QStringLiteral(" :") + kLineEnd + addressBlock(address, data);
}

} // namespace

QMimeData *driveMimeData(const QByteArray &token, int address)
{
    auto *data = new QMimeData;
    // With the token "ab" and address 5 the payload is "ab", a line feed and "5". The token must
    // hold no line feed, since draggedAddress() splits at the first one.
    data->setData(mimeType(), token + '\n' + QByteArray::number(address));
    return data;
}

std::optional<int> draggedAddress(const QMimeData *data, const QByteArray &token)
{
    // An empty token is refused because a payload that starts with a line feed would otherwise
    // match it.
    if (!data || token.isEmpty() || !data->hasFormat(mimeType()))
        return std::nullopt;
    const QByteArray payload = data->data(mimeType());
    const qsizetype end = payload.indexOf('\n');
    if (end < 0 || payload.left(end) != token)
        return std::nullopt;
    bool ok = false;
    const int address = payload.mid(end + 1).toInt(&ok);
    // Text that is no number leaves ok false, and a number outside the drive addresses is turned
    // down as well.
    if (!ok || !isDriveAddress(address))
        return std::nullopt;
    return address;
}

DropAction dropActionFor(int source, int target, bool sourceOccupied, bool targetOccupied)
{
    // Tested before the occupancy, so an occupied drive dropped on itself is not taken for an
    // overwrite.
    if (source == target || !isDriveAddress(source) || !isDriveAddress(target))
        return DropAction::Nothing;
    if (sourceOccupied)
        return targetOccupied ? DropAction::Overwrite : DropAction::Copy;
    return targetOccupied ? DropAction::DeleteBoth : DropAction::Nothing;
}

QString deleteDriveQuestion(int address, const QString &data)
{
    return addressBlock(address, data) + kLineEnd + kLineEnd + languageText(texts::DeleteDrive);
}

QString overwriteQuestion(
    int source, const QString &sourceData, int target, const QString &targetData)
{
    return driveBlock(texts::SourceDrive, source, sourceData) + kLineEnd + kLineEnd
        + driveBlock(texts::DestinationDrive, target, targetData) + kLineEnd + kLineEnd
        + languageText(texts::OverwriteDestination);
}

QString deleteDestinationQuestion(int target, const QString &targetData)
{
    return driveBlock(texts::DestinationDrive, target, targetData) + kLineEnd + kLineEnd
        + languageText(texts::DestinationWillBeDeleted) + kLineEnd
        + languageText(texts::AreYouSure);
}

std::optional<DriveFilesFault> deleteDriveFiles(int address)
{
    if (KillAllDriveFiles(address))
        return std::nullopt;
    return DriveFilesFault{texts::FilesNotDeleted, FormatXX(address)};
}

std::optional<DriveFilesFault> copyDriveFiles(int source, int target)
{
    const QString folder = MyProject.strFolder;
    // These checks stand before the delete, so a refused copy leaves the target's files untouched.
    if (!isDriveAddress(source) || !isDriveAddress(target) || !FolderExists(folder)
        || !isInsideFolder(folder, MyTarvenhold.strProjects)) {
        qCWarning(lcTools) << "refused to copy drive files outside a project folder:" << folder;
        return DriveFilesFault{texts::FileNotCopied, QDir::toNativeSeparators(folder)};
    }
    // The target is emptied first, and a file that cannot be deleted ends the copy with that
    // fault.
    if (auto fault = deleteDriveFiles(target))
        return fault;

    const QDir dir(folder);
    // The point belongs to the stem: for address 5, "05.dat" matches and "051.dat" does not.
    const QString stem = FormatXX(source) + u'.';
    // The names are listed once, before the first copy, so files made by the loop are not visited.
    // Hidden and system files are included, symbolic links are left out.
    const QStringList names
        = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names) {
        if (!name.startsWith(stem, Qt::CaseInsensitive))
            continue;
        const QString from = dir.filePath(name);
        // mid(2) drops the two digits of the source and keeps the rest: "05.dat" copied to address
        // 12 becomes "12.dat".
        const QString to = dir.filePath(FormatXX(target) + name.mid(2));
        // A file the delete left behind is replaced.
        const bool copied = (!QFileInfo::exists(to) || QFile::remove(to)) && QFile::copy(from, to);
        if (!copied) {
            qCWarning(lcTools) << "could not copy" << from << "to" << to;
            return DriveFilesFault{texts::FileNotCopied,
                QDir::toNativeSeparators(from) + QStringLiteral(" -> ")
                    + QDir::toNativeSeparators(to)};
        }
    }
    return std::nullopt;
}
