// textsgen <out.cpp> <texts.tsv>...
//
// Several texts files make one table (a deliverable's own texts and those of the shared
// routines it compiles); an id or a name given twice is an error, so every named id the
// deliverable's code sees means one text. A texts file has one message per line: the
// Portuguese id (1000..1999), its name (an identifier: the code says texts::Name, see
// tarvenhold_text_ids), then the Portuguese, English and Spanish texts, separated by tabs.
// "\n", "\t" and "\\" are escapes; an empty column leaves that language without an entry; lines
// that start with "#" and blank lines are skipped. The English text is stored at id + 1000 and the
// Spanish one at id + 2000.
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QTextStream>
#include <cstdio>

namespace {

QString unescape(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString literal(const QString &text)
{
    QString out = QStringLiteral("u\"");
    for (char32_t cp : text.toUcs4()) {
        if (cp == U'"' || cp == U'\\')
            out += u'\\' + QChar(cp);
        else if (cp == U'\n')
            out += QStringLiteral("\\n");
        else if (cp < 0x20 || cp > 0x7E)
            out += QStringLiteral("\\U%1").arg(uint(cp), 8, 16, QChar(u'0'));
        else
            out += QChar(cp);
    }
    return out + u'"';
}

int fail(const QString &message)
{
    std::fprintf(stderr, "textsgen: %s\n", qPrintable(message));
    return 1;
}

bool report(const QString &message)
{
    fail(message);
    return false;
}

bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

bool readTexts(const QString &fileName, QMap<int, QString> &texts, QMap<QString, QString> &names)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return report(QStringLiteral("cannot read %1").arg(fileName));

    int lineNumber = 0;
    QTextStream stream(&in);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList columns = line.split(u'\t');
        bool ok = false;
        const int id = columns.value(0).toInt(&ok);
        const QString where = QStringLiteral("%1:%2: ").arg(fileName).arg(lineNumber);
        const QString name = columns.value(1);
        if (!ok || id < 1000 || id > 1999 || !isIdentifier(name) || columns.size() > 5)
            return report(
                where + QStringLiteral("expected id 1000..1999, a name and up to three texts"));
        if (names.contains(name))
            return report(where
                + QStringLiteral("name %1 given twice (also in %2)").arg(name, names.value(name)));
        names.insert(name, fileName);
        for (int language = 0; language < 3; ++language) {
            const QString text = unescape(columns.value(language + 2));
            if (text.isEmpty())
                continue;
            if (texts.contains(id + 1000 * language))
                return report(where + QStringLiteral("id %1 given twice").arg(id));
            texts.insert(id + 1000 * language, text);
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return fail(QStringLiteral("usage: textsgen <out.cpp> <texts.tsv>..."));
    QMap<int, QString> texts;
    QMap<QString, QString> names;
    QStringList sources;
    for (int i = 2; i < argc; ++i) {
        sources << QString::fromLocal8Bit(argv[i]);
        if (!readTexts(sources.last(), texts, names))
            return 1;
    }

    QString code = QStringLiteral("// Generated from %1; edit those files instead.\n"
                                  "#include \"platform/StringTable.h\"\n\n"
                                  "namespace {\n"
                                  "constexpr platform::TextEntry kTexts[] = {\n")
                       .arg(sources.join(QStringLiteral(", ")));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        code += QStringLiteral("    {%1, %2},\n").arg(it.key()).arg(literal(it.value()));
    if (texts.isEmpty())
        code += QStringLiteral("    {0, u\"\"},\n");
    code += QStringLiteral("};\n"
                           "} // namespace\n\n"
                           "const platform::StringTable &platform::deliverableTexts()\n"
                           "{\n"
                           "    static const StringTable table(kTexts);\n"
                           "    return table;\n"
                           "}\n");

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    out.write(code.toUtf8());
    return 0;
}
