/*
 * Swaps a record and a parameter file in by renames and leaves enough on disk to tell how far the
 * swap got. A .kept or .none marker is made before either pending file moves, and the pending
 * record is the last to go. settleDriveFilePairs therefore reads a marker beside a pending record
 * as a swap to undo, and a marker alone as one to tidy up.
 */
#include "common/DriveFilePair.h"

#include "common/Files.h"
#include "common/Logging.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr auto kPendingPrefix = "Transfer-";

// Where the old parameter file waits, and the file that says there was none. Neither
// name is one an open clears as a left-over.
QString keptName(const QString &parameters)
{
    const QFileInfo file(parameters);
    return file.path() + u'/' + QLatin1String(kPendingPrefix) + file.fileName()
        + QStringLiteral(".kept");
}

QString noneName(const QString &parameters)
{
    const QFileInfo file(parameters);
    return file.path() + u'/' + QLatin1String(kPendingPrefix) + file.fileName()
        + QStringLiteral(".none");
}

// QFileInfo::exists follows links and is false for a link whose target is missing; the second test
// still counts that link as an entry to move aside or delete.
bool entryExists(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

// The old parameter file back in its place, or the new one gone where there was none.
bool putOldParametersBack(const QString &parameters, bool hadParameters)
{
    if (hadParameters)
        return renameOver(keptName(parameters), parameters);
    // deleteFile returns false for a missing file, hence the test first. The marker goes last, so
    // a stop in between leaves it for the next open to repeat the step.
    return (!entryExists(parameters) || deleteFile(parameters)) && deleteFile(noneName(parameters));
}

} // namespace

QString pendingDriveFile(const QString &path)
{
    const QFileInfo file(path);
    return file.path() + u'/' + QLatin1String(kPendingPrefix) + file.fileName()
        + QStringLiteral(".update");
}

QString placePendingDriveFiles(const QString &record, const QString &parameters)
{
    const QString newRecord = pendingDriveFile(record);
    const QString newParameters = pendingDriveFile(parameters);
    const auto dropPending = [&] {
        deleteFile(newRecord);
        deleteFile(newParameters);
    };
    // The old file may be spelled in another letter case, such as 05.PAR for 05.par. It is moved
    // aside under its real spelling, or it would stay beside the new one.
    const QString oldParameters = resolveFileName(parameters);
    const bool hadParameters = entryExists(oldParameters);
    if (hadParameters ? !renameOver(oldParameters, keptName(parameters))
                      : !writeTextFileLines(noneName(parameters),
                          {QStringLiteral("The address had no parameter file before.")})) {
        dropPending();
        return parameters;
    }
    QString failed;
    if (!renameOver(newParameters, parameters))
        failed = parameters;
    else if (!renameOver(newRecord, record))
        failed = record;
    if (failed.isEmpty()) {
        // Left behind, it goes at the next open (the pending record is gone).
        deleteFile(hadParameters ? keptName(parameters) : noneName(parameters));
        return {};
    }
    qCWarning(lcCommon) << "could not put" << failed << "in place; the old files go back";
    // The pending files may go only once the old set is back. With the marker still there and no
    // pending record, settleDriveFilePairs would take the swap as finished and delete the .kept
    // file, which holds the old set.
    if (putOldParametersBack(parameters, hadParameters))
        dropPending();
    else
        qCWarning(lcCommon) << "could not put back the old" << parameters
                            << "; the next open of the project does";
    return failed;
}

void settleDriveFilePairs(const QString &folder)
{
    static const QRegularExpression waiting(
        QStringLiteral("^Transfer-([0-9]{2})\\.par\\.(kept|none)$"));
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = waiting.match(name);
        if (!match.hasMatch())
            continue;
        // Transfer-05.par.kept gives address 05, so 05.par is the file to restore and
        // Transfer-05.qtp.update the pending record to look for.
        const QString address = match.captured(1);
        const QString parameters = folder + u'/' + address + QStringLiteral(".par");
        const QString record = folder + u'/' + address + QStringLiteral(".qtp");
        const bool hadParameters = match.captured(2) == u"kept";
        if (QFileInfo(pendingDriveFile(record)).isFile()) {
            // Stopped before the record took its place: the record is the old one.
            if (putOldParametersBack(parameters, hadParameters))
                qCInfo(lcCommon) << "put back the parameter file of address" << address << "in"
                                 << folder << "after an update that did not finish";
        } else {
            deleteFile(folder + u'/' + name);
        }
    }
}
