// The generator: the shipped Drivers folder is exactly what the model sources give, and a source
// that breaks a rule is refused with a message naming the rule.
#include "drivers/generator/Generator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DriverGenerator, theShippedFilesAreWhatTheSourcesGive)
{
    // The test generates everything in memory and compares it with the folder in both directions:
    // first names that should not be there, then content that is missing or different.
    QStringList errors;
    const auto files = driversgen::generateFromFolder(QStringLiteral(DRIVERS_MODELS_DIR), errors);
    // With errors the result may lack files, and the comparison would then blame the shipped
    // folder for a fault in the sources.
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const QDir shipped(QStringLiteral(DRIVERS_DIR));
    QStringList stale;
    for (const QString &name : shipped.entryList(QDir::Files)) {
        // Only names the generator claims as its own are judged, so other files in the folder are
        // left alone.
        if (driversgen::isGeneratedName(name) && !files.contains(name))
            stale << name;
    }
    EXPECT_TRUE(stale.isEmpty()) << "not given by the sources: " << stale.join(u' ').toStdString();
    QStringList differing;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(shipped.absoluteFilePath(it.key()));
        // The comparison is byte for byte, and the file is opened without text mode so that line
        // ends are not translated. A file that is missing or cannot be opened counts as differing.
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != it.value())
            differing << it.key();
    }
    EXPECT_TRUE(differing.isEmpty())
        << "install/Drivers is out of date (cmake --build build --target regenerate_drivers): "
        << differing.mid(0, 20).join(u' ').toStdString();
}

// A minimal source; each case below breaks it in one way.
const char *const kGoodSource
    = "model\tKVX-99\n"
      "driver\t1.00\n"
      "versions\t1.00\t2.00\n"
      "generic\t2.00\n"
      "note\t1\tNota\tNote\tNota\n"
      "rating\tcurrent\t0\t1.5\n"
      "require\t100\t-\t-\tramps\n"
      "param\t100\t-\t-\tY\tTimeF1\ts\t0.0\t999.9\t0.1\t10.0\t(1)"
      "\tAcelera\xc3\xa7\xc3\xa3o\tAcceleration\tAceleraci\xc3\xb3n\t\n"
      "param\t101\t2.00\t-\tY\tDirectF0\t\t0\t2\t1\t0\t\tModo\tMode\tModo\t\n"
      "option\t-\t-\t0\tDesligado\tOff\tApagado\n"
      "option\t-\t-\t2\tLigado\tOn\tEncendido\n";

// Writes the text as the only model file of a temporary folder, runs the generator on it and
// returns its errors. The folder is deleted on return, but the result is held in memory. A caller
// that wants the files passes a map, which is filled even when there are errors.
QStringList generate(const QByteArray &source, QMap<QString, QByteArray> *files = nullptr)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("model.tsv")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source);
    // Closing flushes the buffered bytes to disk. Without it the generator could read an empty or
    // partial file.
    file.close();
    QStringList errors;
    const auto result = driversgen::generateFromFolder(folder.path(), errors);
    if (files)
        *files = result;
    return errors;
}

TEST(DriverGenerator, writesEachVersionAndLanguageWithTheRowsOfThatVersion)
{
    QMap<QString, QByteArray> files;
    ASSERT_TRUE(generate(kGoodSource, &files).isEmpty());
    // Model KVX-99 loses its hyphen and version 1.00 becomes V100. The names without a version
    // come from the generic line.
    for (const char *name : {"KVX99V100P.wcd", "KVX99V100E.wcd", "KVX99V100S.wcd", "KVX99V200E.wcd",
             "KVX99E.wcd", "KVX99.ver", "Current.def", "Voltage.def", "Power.def", "Padrao.def"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(name))) << name;
    // P101 is given from 2.00 on, so the description for 1.00 must not hold it and the one for
    // 2.00 must.
    EXPECT_FALSE(files.value(QStringLiteral("KVX99V100E.wcd")).contains("#P101#"));
    // Limits 0 and 2 give the range text "0 ... 2". The first option follows on a line of its own,
    // with its text in the range column and the other columns empty.
    EXPECT_TRUE(
        files.value(QStringLiteral("KVX99V200E.wcd"))
            .contains("#P101#Mode#0 ... 2#0##DirectF0#Yes##1#0#2###\r\n###0 = Off###########\r\n"));
    // The source is UTF-8 and the output Windows-1252, so the two-byte letters c3 a7 and c3 a3
    // must come out as the single bytes e7 and e3.
    EXPECT_TRUE(
        files.value(QStringLiteral("KVX99V100P.wcd"))
            .contains(
                "#P100#Acelera\xe7\xe3o#0.0 ... 999.9#10.0#s#TimeF1#Yes#(1)#0.1#0.0#999.9###\r\n"));
    EXPECT_EQ(files.value(QStringLiteral("Current.def")), QByteArray("[KVX-99]\r\n0=1.5\r\n"));
    EXPECT_EQ(files.value(QStringLiteral("Padrao.def")),
        QByteArray("KVX99E.wcd\r\nKVX99P.wcd\r\nKVX99S.wcd\r\n"));
    // Only the end is compared, which leaves the heading lines above the versions free to change.
    EXPECT_TRUE(files.value(QStringLiteral("KVX99.ver")).endsWith("1.00\r\n2.00\r\n"));
}

TEST(DriverGenerator, refusesASourceThatBreaksARule)
{
    const QByteArray good(kGoodSource);
    // One way to break the good source: the bytes to find, what replaces them, and a part of the
    // message that must result.
    struct Case
    {
        const char *what;
        QByteArray from, to;
        const char *message;
    };
    // For example, a factory value of 1000.0 lies above the maximum of 999.9. Moving the 2.00
    // entry from P101 to P100 gives version 2.00 two descriptions of P100, since the first one has
    // no version bounds.
    const Case cases[] = {
        {"unknown unit", "TimeF1", "Seconds", "unknown unit name"},
        {"factory outside the limits", "\t10.0\t(1)", "\t1000.0\t(1)", "outside"},
        {"missing footnote", "\t(1)\t", "\t(2)\t", "footnote (2) does not exist"},
        {"header text in a record", "\tMode\tModo", "\tType=\tModo", "read as a header"},
        {"footnote text in a record", "\tMode\tModo", "\tMode (1)=\tModo", "read as a footnote"},
        {"field separator in a text", "Acceleration", "Accel#eration", "field separator"},
        {"option outside the limits", "\t2\tLigado", "\t3\tLigado", "option 3 outside"},
        {"required parameter missing", "require\t100", "require\t102", "lacks P102"},
        {"described twice in a version", "param\t101\t2.00", "param\t100\t2.00", "described twice"},
        {"version bound not a version", "param\t101\t2.00", "param\t101\t2", "not a version"},
        {"generic version not listed", "generic\t2.00", "generic\t3.00", "not in the version list"},
        {"unencodable character", "\tNota\tNote", "\tNota\tNote \xe2\x86\x92", "Windows-1252"},
        {"editable without a step", "\t1\t0\t\tModo", "\t\t0\t\tModo", "needs a step"},
    };
    for (const Case &c : cases) {
        QByteArray source = good;
        // If the text to replace is no longer in the good source, the case would test an unbroken
        // source. This stops with the name of the case instead.
        ASSERT_TRUE(source.contains(c.from)) << c.what;
        source.replace(c.from, c.to);
        const QStringList errors = generate(source);
        EXPECT_FALSE(errors.isEmpty()) << c.what;
        // The expected text may stand in any of the errors, because one broken line can lead to
        // more than one message.
        EXPECT_TRUE(errors.join(u'\n').contains(QLatin1String(c.message)))
            << c.what << ": " << errors.join(u'\n').toStdString();
    }
}

} // namespace
