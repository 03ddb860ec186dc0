/*
 * Drives the error logger through a log it can append to and through places where none can be
 * written, comparing both the log bytes and the message box. Every entry carries the current date
 * and time, so masked() replaces those two values before a comparison. ScriptedMessageBoxes
 * collects the boxes, and must be alive before the logger is called for its boxes to be counted.
 */
#include "common/ErrorLog.h"

#include "CommonFixture.h"
#include "common/Formatting.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QRegularExpression>
#include <stdexcept>

namespace {

class ErrorLog : public CommonTest
{
protected:
    void SetUp() override
    {
        // The base SetUp empties MyConf and MyTarvenhold, so it has to run first. The base folder
        // then supplies strBin, where the log goes, and SelectLanguage runs once strLanguage is
        // set.
        CommonTest::SetUp();
        makeBaseFolder("errorlog");
        MyConf.strLanguage = "English";
        SelectLanguage();
    }

    // The log with the date and time of each entry masked.
    static QByteArray masked(QByteArray log)
    {
        QString text = QString::fromLatin1(log);
        // The pattern stops before the carriage return, so the line ends remain part of the
        // comparison.
        text.replace(QRegularExpression("Data = [^\r\n]+"), "Data = <date>");
        text.replace(QRegularExpression("Hora = [^\r\n]+"), "Hora = <time>");
        return text.toLatin1();
    }
};

TEST_F(ErrorLog, eachErrorAppendsAnEightLineEntryAndShowsItsText)
{
    ScriptedMessageBoxes boxes;
    EscreveArquivoLogTarvenhold("UpdateSettings", {13, "Type mismatch", "Tarvenhold"});
    EscreveArquivoLogTarvenhold("IdentifyFirmwareVersion",
        RunTimeError::fromException(std::runtime_error(""), "HMIProject"));

    const QByteArray log = readTestFile(MyTarvenhold.strBin + "/Tarvenhold.log");
    EXPECT_EQ(masked(log),
        "<<Run-Time Error>>\r\n"
        "Data = <date>\r\n"
        "Hora = <time>\r\n"
        "Sub/Function = UpdateSettings\r\n"
        "Err.Number = 13\r\n"
        "Err.Description = Type mismatch\r\n"
        "Err.Source = Tarvenhold\r\n"
        "\r\n"
        "<<Run-Time Error>>\r\n"
        "Data = <date>\r\n"
        "Hora = <time>\r\n"
        "Sub/Function = IdentifyFirmwareVersion\r\n"
        "Err.Number = 0\r\n"
        "Err.Description = \r\n"
        "Err.Source = HMIProject\r\n"
        "\r\n");
    // Masking hid the date, so it is checked here in its regional form.
    EXPECT_TRUE(log.contains("Data = " + regionalDate(QDate::currentDate()).toLatin1()));

    ASSERT_EQ(boxes.boxes().size(), 2);
    const platform::MessageBoxRequest &box = boxes.boxes().front();
    EXPECT_EQ(box.style, 0) << "OK only, no icon";
    EXPECT_EQ(box.title, "Tarvenhold v5.60");
    EXPECT_EQ(box.helpFile, "");
    // The box shows the first entry without its closing blank line: the position of the double
    // line end plus 2 keeps the line end after Err.Source and cuts the rest.
    EXPECT_EQ(masked(box.text.toLatin1()),
        QByteArray(masked(log).left(masked(log).indexOf("\r\n\r\n") + 2)));
}

TEST_F(ErrorLog, aLogThatCannotBeWrittenStillShowsTheErrorAndSaysSo)
{
    const QString base = MyTarvenhold.strBin;
    QDir().mkpath(base + "/blocked/Tarvenhold.log"); // a folder where the log would be
    for (const QString &folder : {base + "/missing", base + "/blocked", QString()}) {
        ScriptedMessageBoxes boxes;
        MyTarvenhold.strBin = folder;
        EscreveArquivoLogTarvenhold("ChartDisplay", {6, "Overflow", "ChartProject"});
        ASSERT_EQ(boxes.boxes().size(), 1) << qPrintable(folder);
        const QString text = boxes.boxes().front().text;
        EXPECT_TRUE(text.startsWith("<<Run-Time Error>>\r\n"));
        EXPECT_TRUE(text.contains("Sub/Function = ChartDisplay\r\nErr.Number = 6\r\n"));
        EXPECT_TRUE(text.contains("The error log could not be written: "
            + QDir::toNativeSeparators(folder + "/Tarvenhold.log")))
            << qPrintable(text);
    }
    // A failed write must not create the folder it lacked.
    EXPECT_FALSE(QFile::exists(base + "/missing"));
}

} // namespace
