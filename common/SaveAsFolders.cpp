#include "common/SaveAsFolders.h"

#include "common/Files.h"
#include "common/Logging.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "platform/FileChanges.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The staging folders' names in Projects: the prefix and six letters or digits.
constexpr auto kSaveAsFolderPrefix = ".saveas-";
constexpr int kNameLetters = 6;
// In a staged folder: the record that it is complete and for which target, and the
// folder where the target's old files wait while the new ones go in.
constexpr auto kCompleteRecord = "SaveAs.complete";
constexpr auto kReplacedFolder = "SaveAs.replaced";

QString markPath(const QString &folder)
{
    return folder + u'/' + QLatin1String(kIncompleteMark);
}

bool isStagedFolderName(const QString &name)
{
    static const QRegularExpression form(
        QStringLiteral("^\\.saveas-[A-Za-z0-9]{%1}$").arg(kNameLetters));
    return form.match(name).hasMatch();
}

QString stagedFolderPath(const QString &name)
{
    return MyTarvenhold.strProjects + u'/' + name;
}

// The lock beside a staged folder, held while its save runs. Only when its holder is gone
// may another take it; it goes stale by age only after `staleMs` (0: never), and even then
// not while its holder still holds the file locked.
std::unique_ptr<QLockFile> takeLock(const QString &stagedFolder, int staleMs = 0)
{
    auto lock = std::make_unique<QLockFile>(stagedFolder + QStringLiteral(".lock"));
    lock->setStaleLockTime(staleMs);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

bool entryExists(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

bool isMarkName(const QString &name)
{
    return name.compare(QLatin1String(kIncompleteMark), Qt::CaseInsensitive) == 0;
}

// The folder's entries that are not sub-folders (links included), by name.
QStringList filesIn(const QString &folder)
{
    QStringList names;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!entry.isDir() || entry.isSymLink())
            names << entry.fileName();
    }
    return names;
}

// Deletes a folder with everything in it; links go as links.
bool deleteFolderTree(const QString &folder)
{
    for (const QFileInfo &entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const bool deleted = entry.isDir() && !entry.isSymLink()
            ? deleteFolderTree(entry.absoluteFilePath())
            : deleteFile(entry.absoluteFilePath());
        if (!deleted)
            return false;
    }
    return removeEmptyFolder(folder);
}

// The staged folder the target's mark names; "" for a mark of another kind, or none.
QString markedStagedFolder(const QString &target)
{
    const QString mark = resolveFileName(markPath(target));
    if (!QFileInfo(mark).isFile())
        return {};
    for (const QString &line : readTextFileLines(mark).value_or(QStringList())) {
        if (isStagedFolderName(line))
            return line;
    }
    return {};
}

// What a complete staged folder records: the target's name and the new project's files.
struct CompleteRecord
{
    QString target;
    QStringList files;
};

QByteArray recordBytes(const CompleteRecord &record)
{
    return (QStringList{record.target} + record.files).join(u'\n').toUtf8() + '\n';
}

// The record, as written (UTF-8, one name a line): any file name is kept exactly.
bool writeCompleteRecord(const QString &staged, const CompleteRecord &record)
{
    const QString path = staged + u'/' + QLatin1String(kCompleteRecord);
    const QByteArray bytes = recordBytes(record);
    QSaveFile file;
    if (!openWholeFile(file, path) || file.write(bytes) != bytes.size() || !commitWholeFile(file))
        return false;
    // Read back: the replacement is undone or finished by this list alone.
    QFile written(path);
    return written.open(QIODevice::ReadOnly) && written.readAll() == bytes;
}

std::optional<CompleteRecord> readCompleteRecord(const QString &staged)
{
    QFile file(staged + u'/' + QLatin1String(kCompleteRecord));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(bytes.chopped(1)).split(u'\n');
    CompleteRecord record;
    record.target = lines.takeFirst();
    record.files = lines;
    if (!ValidateFileName(record.target))
        return std::nullopt;
    for (const QString &name : std::as_const(record.files)) {
        if (!ValidateFileName(name))
            return std::nullopt;
    }
    return record;
}

// A file of the target is one of its old files unless it is a new one already moved in:
// a name of the new project that the staged folder no longer holds.
bool isOldFile(const QString &name, const QString &staged, const QStringList &newFiles)
{
    return !newFiles.contains(name) || entryExists(staged + u'/' + name);
}

// The replacement carried through from wherever it stopped: the target's old files wait in
// the staged folder, the new ones go in, the mark goes. The path that failed, or "".
QString finishReplacement(const QString &staged, const QString &target, const QStringList &newFiles)
{
    const QString replaced = staged + u'/' + QLatin1String(kReplacedFolder);
    if (!CreateFolder(replaced))
        return replaced;
    for (const QString &name : filesIn(target)) {
        if (!isMarkName(name) && isOldFile(name, staged, newFiles)
            && !renameOver(target + u'/' + name, replaced + u'/' + name))
            return target + u'/' + name;
    }
    for (const QString &name : newFiles) {
        if (entryExists(staged + u'/' + name)
            && !renameOver(staged + u'/' + name, target + u'/' + name))
            return target + u'/' + name;
    }
    return unmarkIncomplete(target) ? QString() : markPath(target);
}

// The replacement undone from wherever it stopped: the new files go back to the staged
// folder, the old ones back into the target, and the target's mark is as it was before
// (`markBefore`, nothing when it had none).
bool undoReplacement(const QString &staged, const QString &target, const QStringList &newFiles,
    const std::optional<QStringList> &markBefore)
{
    for (const QString &name : newFiles) {
        if (entryExists(target + u'/' + name) && !isOldFile(name, staged, newFiles)
            && !renameOver(target + u'/' + name, staged + u'/' + name))
            return false;
    }
    const QString replaced = staged + u'/' + QLatin1String(kReplacedFolder);
    for (const QString &name : filesIn(replaced)) {
        if (!renameOver(replaced + u'/' + name, target + u'/' + name))
            return false;
    }
    return markBefore ? writeTextFileLines(markPath(target), *markBefore)
                      : unmarkIncomplete(target);
}

// A staged folder whose lock is held: the replacement it records is finished when the
// target's mark names it; then, or when there is none to finish, the folder goes. False
// when it must stay (the replacement could not be finished).
bool settleStagedFolder(const QString &staged)
{
    const QString name = QFileInfo(staged).fileName();
    if (const auto record = readCompleteRecord(staged)) {
        const QString target = stagedFolderPath(record->target);
        if (isProjectFolder(target) && FolderExists(target) && markedStagedFolder(target) == name) {
            if (const QString failed = finishReplacement(staged, target, record->files);
                !failed.isEmpty()) {
                qCWarning(lcCommon) << "could not finish storing into" << target << "at" << failed;
                return false;
            }
            qCInfo(lcCommon) << "finished storing" << name << "into" << target;
        }
    }
    if (!deleteFolderTree(staged))
        return false;
    qCInfo(lcCommon) << "deleted the left-over" << name << "of an unfinished save";
    return true;
}

} // namespace

bool isMarkedIncomplete(const QString &folder)
{
    return QFileInfo::exists(resolveFileName(markPath(folder)));
}

bool markIncomplete(const QString &folder, const QString &stagedName)
{
    QStringList lines{QStringLiteral("A copy into this project has not finished.")};
    if (!stagedName.isEmpty())
        lines << stagedName;
    return writeTextFileLines(markPath(folder), lines);
}

bool unmarkIncomplete(const QString &folder)
{
    if (deleteFile(resolveFileName(markPath(folder))))
        return true;
    qCWarning(lcCommon) << "could not remove the mark" << markPath(folder);
    return false;
}

bool holdsProjectOrUnfinishedCopy(const QString &folder)
{
    return isProjectFolder(folder) && FolderExists(folder)
        && (FileExists(resolveFileName(folder + QStringLiteral("/Project.qtp")))
            || isMarkedIncomplete(folder));
}

bool isCopiedProjectFile(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    return !entry.isSymLink() && entry.isFile() && !isLeftOverSaveFile(name)
        && name.compare(QLatin1String(kIncompleteMark), Qt::CaseInsensitive) != 0;
}

QFileInfoList projectFilesToCopy(const QString &folder)
{
    QFileInfoList files;
    for (const QFileInfo &entry :
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (isCopiedProjectFile(entry))
            files.append(entry);
        else
            qCInfo(lcCommon) << "not copied:" << entry.absoluteFilePath();
    }
    return files;
}

bool copyProjectFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out;
    if (!openWholeFile(out, target))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size()
        || !commitWholeFile(out))
        return false;
    const QFileInfo written(target);
    const QDir folder = written.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name != written.fileName()
            && name.compare(written.fileName(), Qt::CaseInsensitive) == 0)
            QFile::remove(folder.filePath(name));
    }
    return true;
}

bool deleteFolderFiles(const QString &folder, QString *failedFile)
{
    for (const QString &name : filesIn(folder)) {
        // A link is deleted itself, never what it points to.
        if (!deleteFile(folder + u'/' + name)) {
            qCWarning(lcCommon) << "could not delete" << folder + u'/' + name;
            if (failedFile)
                *failedFile = folder + u'/' + name;
            return false;
        }
    }
    return true;
}

StagedProjectFolder::StagedProjectFolder()
{
    // The lock comes first, so a start never finds the folder without it.
    for (int attempt = 0; attempt < 100 && !isValid(); ++attempt) {
        QString name = QLatin1String(kSaveAsFolderPrefix);
        for (int i = 0; i < kNameLetters; ++i) {
            static constexpr char kLetters[]
                = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        }
        const QString path = stagedFolderPath(name);
        if (!platform::fileChangeAllowed(path))
            break;
        auto lock = takeLock(path);
        if (!lock || entryExists(path))
            continue; // a name another save holds, or a left-over's
        if (!QDir().mkdir(path))
            break;
        m_path = path;
        m_lock = std::move(lock);
    }
    if (!isValid())
        qCWarning(lcCommon) << "no staging folder for a project in" << MyTarvenhold.strProjects;
}

StagedProjectFolder::~StagedProjectFolder()
{
    if (isValid() && m_remove && !deleteFolderTree(m_path))
        qCWarning(lcCommon) << "could not delete the staging folder" << m_path;
}

bool StagedProjectFolder::moveTo(const QString &target)
{
    // The rename refuses a target that appeared meanwhile.
    if (!isValid() || !platform::fileChangeAllowed(target) || !QDir().rename(m_path, target)) {
        qCWarning(lcCommon) << "could not move the project into place:" << target;
        return false;
    }
    m_remove = false;
    return true;
}

QString StagedProjectFolder::replaceFilesOf(const QString &target)
{
    if (!isValid())
        return target;
    const QStringList names
        = QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // A folder where a file must go would stop the move once the old files are gone.
    for (const QString &name : names) {
        const QFileInfo place(resolveFileName(target + u'/' + name));
        if (place.isDir() && !place.isSymLink())
            return target + u'/' + name;
    }
    // Recorded whole before the target changes: from then on the replacement can be
    // finished from this folder alone.
    if (!writeCompleteRecord(m_path, {QFileInfo(target).fileName(), names}))
        return m_path + u'/' + QLatin1String(kCompleteRecord);
    const std::optional<QStringList> markBefore = isMarkedIncomplete(target)
        ? readTextFileLines(resolveFileName(markPath(target)))
        : std::nullopt;
    const QString stagedName = QFileInfo(m_path).fileName();
    if (!markIncomplete(target, stagedName) || markedStagedFolder(target) != stagedName) {
        if (markBefore)
            writeTextFileLines(markPath(target), *markBefore);
        else if (isMarkedIncomplete(target))
            unmarkIncomplete(target);
        return markPath(target);
    }
    // From here until the mark goes, the folder does not open as either project.
    const QString failed = finishReplacement(m_path, target, names);
    if (failed.isEmpty())
        return {};
    qCWarning(lcCommon) << "could not store into" << target << "at" << failed
                        << "; its own files go back";
    if (!undoReplacement(m_path, target, names, markBefore)) {
        qCWarning(lcCommon) << "could not put back the files of" << target
                            << "; the next start or open finishes storing into it";
        m_remove = false;
    }
    return failed;
}

void removeLeftOverSaveAsFolders()
{
    const QDir projects(MyTarvenhold.strProjects);
    const QString pattern = QLatin1String(kSaveAsFolderPrefix) + u'*';
    for (const QFileInfo &entry :
        projects.entryInfoList({pattern}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink())
            continue;
        const auto lock = takeLock(entry.absoluteFilePath());
        if (!lock) {
            qCInfo(lcCommon) << "left alone:" << entry.fileName() << "(a save still runs)";
            continue;
        }
        settleStagedFolder(entry.absoluteFilePath());
    }
    // The locks without a folder that killed programs left: of folders that went into place
    // as new projects, or made before their folder (perhaps without their content, so they
    // go by age; a running save still holds its lock file locked, which keeps it).
    for (const QFileInfo &entry : projects.entryInfoList(
             {pattern + QStringLiteral(".lock")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString folder = entry.absoluteFilePath().chopped(5);
        if (!entry.isSymLink() && !entryExists(folder))
            takeLock(folder, 1); // and lets it go at once, which deletes it
    }
}

bool finishStoreInto(const QString &target)
{
    const QString name = markedStagedFolder(target);
    if (name.isEmpty())
        return !isMarkedIncomplete(target);
    const QString staged = stagedFolderPath(name);
    const QFileInfo entry(staged);
    if (!entry.isDir() || entry.isSymLink())
        return false;
    const auto lock = takeLock(staged);
    if (!lock) {
        qCInfo(lcCommon) << target << "is being stored into by a save that still runs";
        return false;
    }
    const auto record = readCompleteRecord(staged);
    if (!record || record->target != QFileInfo(target).fileName())
        return false;
    settleStagedFolder(staged);
    return !isMarkedIncomplete(target);
}
