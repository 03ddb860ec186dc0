#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define SANITIZED_BUILD 1
#elif defined(__has_feature)
#define SANITIZED_BUILD __has_feature(address_sanitizer)
#else
#define SANITIZED_BUILD 0
#endif

namespace {

// The symbols a shared library defines for others, demangled; the linker's own markers
// of the data segment's ends are left out.
QStringList exportedSymbols(const QString &library)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {"-D", "--defined-only", "-C", library});
    EXPECT_TRUE(nm.waitForFinished(30000)) << "nm runs";
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().constData();
    QStringList symbols;
    const QString output = QString::fromLocal8Bit(nm.readAllStandardOutput());
    static const QRegularExpression line(QStringLiteral("^\\S+\\s+\\S\\s+(.+)$"));
    for (const QString &text : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        const QString symbol = match.captured(1);
        if (symbol == u"__bss_start" || symbol == u"_edata" || symbol == u"_end")
            continue;
#if SANITIZED_BUILD
        // The sanitized build checks the dynamic type of objects and of called functions,
        // and for that exports the type information of classes from other libraries'
        // headers (QObjectData) and of function types; the standard library's templates
        // that the build leaves out of line are exported as the standard library declares
        // them (int const& std::clamp<int>(...)).
        if (symbol.startsWith(u"typeinfo for ") || symbol.startsWith(u"typeinfo name for "))
            continue;
        const QString name = symbol.left(symbol.indexOf(u'('));
        if (name.mid(name.lastIndexOf(u' ') + 1).startsWith(u"std::"))
            continue;
#endif
        symbols << symbol;
    }
    return symbols;
}

TEST(Exports, eachLibraryExportsItsOneClassAndNothingElse)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("nm")).isEmpty());
    const std::pair<const char *, const char *> libraries[] = {
        {LUMENO_LIBRARY, "LumenoClass::"},
        {DOCUMENT_LIBRARY, "DocumentClass::"},
    };
    for (const auto &[library, prefix] : libraries) {
        const QStringList symbols = exportedSymbols(QString::fromLocal8Bit(library));
        EXPECT_FALSE(symbols.isEmpty()) << library;
        for (const QString &symbol : symbols)
            EXPECT_TRUE(symbol.startsWith(QLatin1String(prefix)))
                << library << ": " << qPrintable(symbol);
    }
    const QStringList lumeno = exportedSymbols(QStringLiteral(LUMENO_LIBRARY));
    for (const char *method : {"ShowLumenoWindow()", "InitLumeno(int, int, QString const&)",
             "ResetLumeno()", "ShowCurrentPosition(int)", "UnloadLumeno()"})
        EXPECT_TRUE(lumeno.contains(QStringLiteral("LumenoClass::") + method)) << method;
    const QStringList document = exportedSymbols(QStringLiteral(DOCUMENT_LIBRARY));
    for (const char *method : {"About()", "TechnicalSupport()", "Warning()", "License()"})
        EXPECT_TRUE(document.contains(QStringLiteral("DocumentClass::") + method)) << method;
}

} // namespace
