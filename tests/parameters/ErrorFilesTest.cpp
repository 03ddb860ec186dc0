// The parameter file, the read-error and write-error lines, and the messages of the link's
// result codes.
#include "parameters/ErrorFiles.h"

#include "ParametersFixture.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "drivecomm/ParameterTable.h"

#include <QDir>

namespace {

// Calls the file-writing functions directly, without a window, and compares the resulting bytes,
// so line ends, padding and order all count. The parameter file is built from the global table of
// one drive address and replaces what was there, while the error files grow by one line per call.
// The error lines take their text from the result-code lookup, which depends on the global
// language setting; the expected lines here are the English ones.
class ErrorFiles : public ParametersTest
{
};

// One table filling and the exact file it must give. The model matters because it decides whether
// parameters 990 and 991 are written.
struct ParameterFileCase
{
    const char *name;
    const char *model;
    std::vector<std::pair<int, const char *>> entries; // in the order they are filled
    QByteArray expected;
};

TEST_F(ErrorFiles, parameterFileListsPresentParametersInAscendingOrder)
{
    // Contents go out as they stand: "125,0" keeps its comma and an empty content still gets its
    // line. In the first case 100, 0 and 1 are filled in that order and come out as P000, P001,
    // P100.
    const ParameterFileCase cases[] = {
        {"ascending, whatever the order filled", "KVX-08", {{100, "5"}, {0, "1"}, {1, "2.5"}},
            "[PARAMETERS]\r\nP000=1\r\nP001=2.5\r\nP100=5\r\n"},
        {"empty contents end with the equals sign", "ZRT-04", {{5, ""}, {62, "x"}},
            "[PARAMETERS]\r\nP005=\r\nP062=x\r\n"},
        {"KVX-09 leaves out the twins of P136 and P169", "KVX-09",
            {{136, "1"}, {169, "20.0"}, {990, "3"}, {991, "125.0"}},
            "[PARAMETERS]\r\nP136=1\r\nP169=20.0\r\n"},
        {"another model writes 990 and 991", "KVX-08", {{990, "3"}, {991, "125,0"}},
            "[PARAMETERS]\r\nP990=3\r\nP991=125,0\r\n"},
        {"no parameter", "KVX-09", {}, "[PARAMETERS]\r\n"},
    };
    for (const ParameterFileCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The table is global and outlives a loop pass; without the reset, parameters marked
        // present by one case would appear in the next one's file.
        Reset_guParameter_OneAddress(3);
        setTestDrive(3, QLatin1String(c.model), QStringLiteral("1.00"));
        tParameter &table = guParameter[3];
        for (const auto &[n, content] : c.entries) {
            table.blnExists[std::size_t(n)] = true;
            table.strContent[std::size_t(n)] = QString::fromUtf8(content);
        }
        const QString path = projectFile(QStringLiteral("03.par"));
        // Seeds the file so that an append, or a rewrite that left a longer tail, would show up in
        // the comparison.
        writeTestFile(path, "old contents that must go");
        ASSERT_TRUE(SalvaParametrosNoArquivoPAR(path, 3));
        EXPECT_EQ(readTestFile(path), c.expected);
    }
}

TEST_F(ErrorFiles, errorLinesAreAppendedOneByOneWithValuesPaddedToSix)
{
    const QString rer = projectFile(QStringLiteral("01.rer"));
    // The higher number goes first on purpose: error lines stay in the order of the calls and are
    // not sorted as the parameter file is.
    ASSERT_TRUE(AppendReadingErrorInFile(rer, 100, ErrorCodeIntoErrorMsg(4)));
    ASSERT_TRUE(AppendReadingErrorInFile(rer, 2, ErrorCodeIntoErrorMsg(4)));
    EXPECT_EQ(readTestFile(rer),
        "P100 - It was not possible to read\r\nP002 - It was not possible to read\r\n");

    const QString wer = projectFile(QStringLiteral("01.wer"));
    struct Line
    {
        int n;
        const char *value;
        int code;
        const char *expected;
    };
    // Values are right-aligned to six characters and never cut: "3.5" gets three blanks, "1234.56"
    // has seven characters and stays whole, and an empty value becomes six blanks. The two
    // constants stand in for a value that was not read and for one that must not be shown, the
    // latter appearing as "  ****".
    const Line lines[] = {
        {133, "3.5", 1, "P133 = \"   3.5\" - It was not possible to write in this parameter"},
        {6, "5", 1, "P006 = \"     5\" - It was not possible to write in this parameter"},
        {401, "1234.56", 3, "P401 = \"1234.56\" - Value > 65535 or < -32768"},
        {4, kValueNotRead, 4, "P004 = \"??????\" - It was not possible to read"},
        {67, kHiddenAccessCode, 1,
            "P067 = \"  ****\" - It was not possible to write in this parameter"},
        {5, "", 2, "P005 = \"      \" - It is not a numerical value !"},
    };
    QByteArray expected;
    for (const Line &line : lines) {
        ASSERT_TRUE(AppendWritingErrorInFile(
            wer, line.n, QLatin1String(line.value), ErrorCodeIntoErrorMsg(line.code)));
        expected += QByteArray(line.expected) + "\r\n";
    }
    EXPECT_EQ(readTestFile(wer), expected);
}

TEST_F(ErrorFiles, aLineThatCannotBeWrittenIsReported)
{
    // A folder takes the file's name, so opening it for writing fails on any user account, which
    // file permissions alone would not ensure.
    const QString folderInTheWay = projectFile(QStringLiteral("02.rer"));
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    EXPECT_FALSE(AppendReadingErrorInFile(folderInTheWay, 1, QStringLiteral("x")));
}

TEST_F(ErrorFiles, eachResultCodeHasItsMessageInEachLanguage)
{
    struct Language
    {
        int offset;
        QStringList messages; // codes 0, 1, 2, 3, 4, 9, -1
    };
    const Language languages[] = {
        {0,
            {"", "Não foi possível escrever neste parâmetro", "Não é um valor numérico !",
                "Valor > 65535 ou < -32768", "Não foi possível ler", "Erro desconhecido",
                "Erro desconhecido"}},
        {1000,
            {"", "It was not possible to write in this parameter", "It is not a numerical value !",
                "Value > 65535 or < -32768", "It was not possible to read", "Unknown error",
                "Unknown error"}},
        {2000,
            {"", "No fue posible escribir en este parámetro", "¡ No es un valor numérico !",
                "Valor > 65535 o < -32768", "No fue posible leer", "Error desconocido",
                "Error desconocido"}},
    };
    // Must stay in step with the message lists above, which are read by the same index. 9 and -1
    // have no message of their own and check the fallback on both sides of the known codes.
    const int codes[] = {0, 1, 2, 3, 4, 9, -1};
    for (const Language &language : languages) {
        // The language is read at the moment of the lookup, so it has to be set before the calls,
        // not passed to them.
        gintLanguage = language.offset;
        for (std::size_t i = 0; i < std::size(codes); ++i)
            EXPECT_EQ(ErrorCodeIntoErrorMsg(codes[i]), language.messages[qsizetype(i)])
                << "language " << language.offset << " code " << codes[i];
    }
}

} // namespace
