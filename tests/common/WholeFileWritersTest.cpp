// Every whole-file write of the program goes through openWholeFile, which replaces a link
// of that name by a file of its own. A QSaveFile opened anywhere else follows a link and
// overwrites what it points to, outside the project. The program's sources are read here
// and every QSaveFile in them checked.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The source without its comments, of the same length, so positions keep their lines.
QString withoutComments(const QString &source)
{
    QString text = source;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        // A string or a character, skipped whole; a ' after a digit separates digits.
        if (c == u'"' || (c == u'\'' && !(i > 0 && text[i - 1].isDigit()))) {
            for (++i; i < text.size() && text[i] != c; ++i) {
                if (text[i] == u'\\')
                    ++i;
            }
        } else if (text[i] == u'/' && text[i + 1] == u'/') {
            for (; i < text.size() && text[i] != u'\n'; ++i)
                text[i] = u' ';
        } else if (text[i] == u'/' && text[i + 1] == u'*') {
            for (; i + 1 < text.size() && !(text[i] == u'*' && text[i + 1] == u'/'); ++i) {
                if (text[i] != u'\n')
                    text[i] = u' ';
            }
            if (i + 1 < text.size())
                text[i] = text[i + 1] = u' ';
        }
    }
    return text;
}

// Where the block that holds `position` ends (the end of the text at file level).
qsizetype endOfBlock(const QString &text, qsizetype position)
{
    int depth = 0;
    for (qsizetype i = position; i < text.size(); ++i) {
        if (text[i] == u'{') {
            ++depth;
        } else if (text[i] == u'}') {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return text.size();
}

int lineAt(const QString &text, qsizetype position)
{
    return int(text.left(position).count(u'\n')) + 1;
}

// The places in one source file where a QSaveFile gets a path other than through
// openWholeFile: constructed with one, given one (setFileName) or opened itself. A
// variable is followed to the end of the block it is declared in, a member (m_) through
// the whole file.
QStringList savesPastTheHelper(const QString &source)
{
    const QString text = withoutComments(source);
    QStringList found;
    const auto report = [&](qsizetype at, const QString &what) {
        found << QStringLiteral("line %1: %2").arg(lineAt(text, at)).arg(what);
    };

    static const QRegularExpression withPath(
        QStringLiteral(R"(\bQSaveFile\s*(>\s*)?(\(|\{)\s*[^)}\s])"));
    for (auto it = withPath.globalMatch(text); it.hasNext();)
        report(it.next().capturedStart(), QStringLiteral("a QSaveFile made with a path"));

    static const QRegularExpression declaration(
        QStringLiteral(R"(\bQSaveFile\s*[&*]?\s*(\w+)\s*([;,)=({]))"));
    for (auto it = declaration.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        const QString after = match.captured(2);
        if ((after == u"(" || after == u"{")
            && !QRegularExpression(QStringLiteral(R"(^\s*[)}])"))
                    .match(text.mid(match.capturedEnd()))
                    .hasMatch())
            report(match.capturedStart(), name + QStringLiteral(" made with a path"));
        const bool member = name.startsWith(QLatin1String("m_"));
        const qsizetype from = member ? 0 : match.capturedEnd();
        const qsizetype to = member ? text.size() : endOfBlock(text, match.capturedEnd());
        const QString reach = text.mid(from, to - from);
        const QRegularExpression opened(
            QStringLiteral(R"(\b%1\s*(\.|->)\s*(open|setFileName)\s*\()")
                .arg(QRegularExpression::escape(name)));
        for (auto use = opened.globalMatch(reach); use.hasNext();)
            report(from + use.next().capturedStart(),
                name + QStringLiteral(" opened past openWholeFile"));
        if (member) {
            const QRegularExpression initialised(QStringLiteral(R"([:,]\s*%1\s*(\(|\{)\s*[^)}\s])")
                                                     .arg(QRegularExpression::escape(name)));
            for (auto use = initialised.globalMatch(reach); use.hasNext();)
                report(use.next().capturedStart(), name + QStringLiteral(" made with a path"));
        }
    }
    return found;
}

} // namespace

TEST(WholeFileWriters, theCheckSeesEveryWayOfGivingAQSaveFileAPath)
{
    struct Case
    {
        const char *source;
        qsizetype findings;
    };
    const Case cases[] = {
        {"QSaveFile file(path);\nfile.open(QIODevice::WriteOnly);", 2},
        {"QSaveFile file{path};", 1},
        {"QSaveFile file;\nfile.setFileName(path);\nfile.open(QIODevice::WriteOnly);", 2},
        {"auto file = std::make_unique<QSaveFile>(path);", 1},
        {"auto *file = new QSaveFile(path, this);", 1},
        {"class Out {\n Out(const QString &p) : m_file(p) { m_file.open(WriteOnly); }\n"
         " QSaveFile m_file;\n};",
            2},
        {"void write(QSaveFile &out) { out.open(QIODevice::WriteOnly); }", 1},
        // Through the helper, or a QFile of the same name elsewhere: nothing.
        {"QSaveFile file;\nif (!openWholeFile(file, path)) return;\nfile.commit();", 0},
        {"{ QSaveFile file;\n openWholeFile(file, path); }\n{ QFile file(path);\n"
         " file.open(QIODevice::ReadOnly); }",
            0},
        {"auto file = std::make_unique<QSaveFile>();", 0},
        {"// QSaveFile file(path); in a comment\n/* QSaveFile f(p); */", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(savesPastTheHelper(QString::fromLatin1(c.source)).size(), c.findings)
            << qPrintable(savesPastTheHelper(QString::fromLatin1(c.source)).join(u'\n'));
    }
}

TEST(WholeFileWriters, theProgramOpensAQSaveFileOnlyThroughOpenWholeFile)
{
    const QDir root(QStringLiteral(SOURCE_TREE));
    // Not the program: its tests and benchmarks, the simulator, the driver generator (it
    // writes the shipped Drivers folder at build time), and the helper itself.
    const QStringList outside{QStringLiteral("tests/"), QStringLiteral("bench/"),
        QStringLiteral("sim/"), QStringLiteral("drivers/generator/"), QStringLiteral("build"),
        QStringLiteral(".git/")};
    const QString helper = QStringLiteral("common/Files.cpp");
    ASSERT_TRUE(QFile::exists(root.filePath(helper))) << "no program sources under " SOURCE_TREE;
    QStringList findings;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        if (path == helper
            || std::any_of(outside.begin(), outside.end(),
                [&](const QString &folder) { return path.startsWith(folder); }))
            continue;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QString source = QString::fromUtf8(file.readAll());
        for (const QString &finding : savesPastTheHelper(source))
            findings << path + QStringLiteral(", ") + finding;
    }
    EXPECT_TRUE(findings.isEmpty()) << qPrintable(findings.join(u'\n'));
}
