/*
 * Converts between Windows-1252 bytes and QString, and reads, replaces or extends files in that
 * encoding. The three file functions first turn away relative paths, then pass their content
 * through fromCp1252 or toCp1252. The two conversions are exact inverses for each of the 256 byte
 * values, so a line that is read and written back keeps its bytes.
 */
#include "common/TextFile.h"

#include "common/Files.h"
#include "common/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unused codes.
constexpr std::array<char16_t, 32> kHighTable
    = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, //
        0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// A relative path would depend on the process's current folder, which can change while the program
// runs.
bool isAbsolute(const QString &path)
{
    if (!QDir::isAbsolutePath(path)) {
        qCWarning(lcCommon) << "refused a file operation on a relative path:" << path;
        return false;
    }
    return true;
}

} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        // char may be signed; without the cast 0xE9 would be negative and turn into U+FFE9 instead
        // of U+00E9.
        const auto code = static_cast<unsigned char>(byte);
        // Byte 0x80 becomes U+20AC from the table. Byte 0x81 has a 0 there and falls through to
        // U+0081.
        if (code >= 0x80 && code <= 0x9F && kHighTable[code - 0x80] != 0)
            text += QChar(kHighTable[code - 0x80]);
        else
            text += QChar(char16_t(code));
    }
    return text;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t code = c.unicode();
        // The five codes the table leaves unused read as themselves, so they write back.
        const bool unusedCode = code >= 0x80 && code <= 0x9F && kHighTable[code - 0x80] == 0;
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF) || unusedCode) {
            bytes += char(code);
            continue;
        }
        char out = '?';
        for (std::size_t i = 0; i < kHighTable.size(); ++i) {
            if (kHighTable[i] != 0 && kHighTable[i] == code) {
                out = char(0x80 + i);
                break;
            }
        }
        bytes += out;
    }
    return bytes;
}

std::optional<QStringList> readTextFileLines(const QString &path)
{
    if (!isAbsolute(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    QStringList lines;
    qsizetype start = 0;
    // A line end closes a line and does not open another: "a\r\n" gives one line, "a\r\n\r\n"
    // gives "a" and an empty one. An empty file gives an empty list, which callers can tell from
    // the nullopt of a failed open.
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        // The last line may lack its line end.
        if (end < 0)
            end = content.size();
        qsizetype length = end - start;
        if (length > 0 && content[start + length - 1] == '\r')
            --length;
        lines << fromCp1252(content.mid(start, length));
        start = end + 1;
    }
    return lines;
}

bool writeTextFileLines(const QString &path, const QStringList &lines)
{
    if (!isAbsolute(path))
        return false;
    QByteArray content;
    for (const QString &line : lines)
        content += toCp1252(line) + "\r\n";
    QSaveFile file;
    // The order matters: the commit, which puts the new file in place, is reached after a complete
    // write. On an earlier failure the QSaveFile is destroyed uncommitted and the old file stays.
    if (!openWholeFile(file, path) || file.write(content) != content.size()
        || !commitWholeFile(file)) {
        qCWarning(lcCommon) << "could not write" << path << file.errorString();
        return false;
    }
    return true;
}

bool appendTextFile(const QString &path, const QString &text)
{
    if (!isAbsolute(path))
        return false;
    // A link is replaced by a file of its own, as a whole-file write does.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        qCWarning(lcCommon) << "could not remove the link" << path;
        return false;
    }
    QFile file(path);
    const QByteArray content = toCp1252(text);
    // Append keeps the existing content, which WriteOnly alone would truncate. The flush brings
    // out write errors here, while they can still be returned; otherwise they would surface when
    // the destructor closes the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)
        || file.write(content) != content.size() || !file.flush()) {
        qCWarning(lcCommon) << "could not append to" << path << file.errorString();
        return false;
    }
    return true;
}
