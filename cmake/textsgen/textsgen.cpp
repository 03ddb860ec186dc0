// textsgen <texts.tsv> <out.cpp>
//
// A texts file has one message per line: the Portuguese id (1000..1999), then the
// Portuguese, English and Spanish texts, separated by tabs. "\n", "\t" and "\\" are
// escapes; an empty column leaves that language without an entry; lines that start
// with "#" and blank lines are skipped. The English text is stored at id + 1000 and
// the Spanish one at id + 2000.
#include <QFile>
#include <QMap>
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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return fail(QStringLiteral("usage: textsgen <texts.tsv> <out.cpp>"));
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(in.fileName()));

    QMap<int, QString> texts;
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
        if (!ok || id < 1000 || id > 1999 || columns.size() > 4)
            return fail(QStringLiteral("%1:%2: expected id 1000..1999 and up to three texts")
                            .arg(in.fileName())
                            .arg(lineNumber));
        for (int language = 0; language < 3; ++language) {
            const QString text = unescape(columns.value(language + 1));
            if (text.isEmpty())
                continue;
            if (texts.contains(id + 1000 * language))
                return fail(QStringLiteral("%1:%2: id %3 given twice")
                                .arg(in.fileName())
                                .arg(lineNumber)
                                .arg(id));
            texts.insert(id + 1000 * language, text);
        }
    }

    QString code = QStringLiteral("// Generated from %1; edit that file instead.\n"
                                  "#include \"StringTable.h\"\n\n"
                                  "namespace {\n"
                                  "constexpr platform::TextEntry kTexts[] = {\n")
                       .arg(in.fileName());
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

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    out.write(code.toUtf8());
    return 0;
}
