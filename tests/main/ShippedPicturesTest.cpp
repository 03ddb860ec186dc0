// Every picture the program's sources name is shipped in the Graphics folder, and Qt can
// read it: a missing one only shows as a blank button or a header without its logo.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kSources = QStringLiteral(TARVENHOLD_SOURCE_DIR);
const QString kGraphics = QStringLiteral(TARVENHOLD_INSTALL_DIR "/Graphics");

// Pictures the program looks for beside itself, not in Graphics, and ships none of: the
// classroom picture of a training installation.
const QSet<QString> kOutsideGraphics{QStringLiteral("SalaAulaQOR.bmp")};

// The picture names written in the program's sources: "Icon/General/QOR.ico" relative to
// Graphics, or a bare "FinishKVX09.svg" that a window finds in a folder of its own. Tests,
// benchmarks and the programs that draw the pictures are left out.
QSet<QString> picturesNamedInSources()
{
    static const QRegularExpression literal(
        QStringLiteral("\"/?([\\w./-]+\\.(?:ico|svg|jpg|bmp|cur|png))\""));
    QSet<QString> names;
    QDirIterator files(kSources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(kSources.size() + 1);
        if (relative.startsWith(u"tests/") || relative.startsWith(u"bench/")
            || relative.startsWith(u"build") || relative.contains(u"/pictures/"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &match : literal.globalMatch(text)) {
            const QString name = match.captured(1);
            if (!name.startsWith(u'.') && !kOutsideGraphics.contains(name))
                names.insert(name);
        }
    }
    return names;
}

// The shipped file of a name: the path under Graphics, or for a bare name the file of
// that name in any of its folders.
QString shippedPicture(const QString &name)
{
    if (name.contains(u'/'))
        return QFileInfo::exists(kGraphics + u'/' + name) ? kGraphics + u'/' + name : QString();
    QDirIterator files(kGraphics, {name}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

TEST(ShippedPictures, everyPictureTheSourcesNameIsShippedAndReadable)
{
    const QSet<QString> names = picturesNamedInSources();
    EXPECT_TRUE(names.contains(QStringLiteral("Icon/General/QOR.ico")));
    EXPECT_GE(names.size(), 20);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = shippedPicture(name);
        ASSERT_FALSE(path.isEmpty()) << "not in " << kGraphics.toStdString();
        QImageReader reader(path);
        EXPECT_FALSE(reader.read().isNull()) << reader.errorString().toStdString();
    }
}

// The page header draws the logo at its own size, left of the title 1.5 cm on: at most
// about 1.3 cm wide.
TEST(ShippedPictures, thePageHeadersLogoFitsLeftOfTheTitle)
{
    QImageReader reader(kGraphics + QStringLiteral("/Icon/General/QOR.ico"));
    EXPECT_EQ(reader.format(), QByteArray("ico"));
    const QImage logo = reader.read();
    ASSERT_FALSE(logo.isNull()) << reader.errorString().toStdString();
    const double dotsPerCm = logo.dotsPerMeterX() > 0 ? logo.dotsPerMeterX() / 100.0 : 96 / 2.54;
    EXPECT_LE(logo.width() / dotsPerCm, 1.3);
    EXPECT_GE(logo.width(), 16);
}

} // namespace
