// The simulator's example network as a new user reads it: every parameter of every drive
// answers and lies inside the range its shipped description gives, so the grid shows nothing
// odd and a first transfer writes nothing the drive refuses.
#include "ParametersFixture.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "conversion/ContentValidation.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/ReadAll.h"
#include "parameters/WriteAll.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using ExampleNetwork = ParametersTest;

// One end of a range text: a number, "P134", "1.3 x P295", "(P133 + 1)", "(3.4 x P402)",
// with the contents read; P295 stands for the rated current its code names. Nothing for an
// end given in words ("18000 (V/F)", "DI8").
std::optional<double> rangeEnd(QString end, const tParameter &table, const QString &model)
{
    end = end.trimmed();
    if (end.startsWith(u'(') && end.endsWith(u')'))
        end = end.mid(1, end.size() - 2).trimmed();
    if (const std::optional<double> number = parseNumber(end))
        return number;
    static const QRegularExpression form(
        QStringLiteral("^(?:([0-9.]+) x )?P(\\d{3})(?: ([+-]) ([0-9.]+))?$"));
    const QRegularExpressionMatch match = form.match(end);
    if (!match.hasMatch())
        return std::nullopt;
    const int n = match.captured(2).toInt();
    const QString &content = table.strContent[std::size_t(n)];
    const std::optional<double> base = n == 295
        ? parseNumber(ConvertCodeToNominalCurrentDescription(model, content))
        : parseNumber(content);
    if (!base)
        return std::nullopt;
    double value = *base * (match.captured(1).isEmpty() ? 1.0 : match.captured(1).toDouble());
    if (match.captured(3) == u"+")
        value += match.captured(4).toDouble();
    else if (match.captured(3) == u"-")
        value -= match.captured(4).toDouble();
    return value;
}

// Why the content read for parameter n lies outside its described range; nothing when it
// lies inside, or when the description holds it to no range it can be measured by (a text
// of bits, a range given in words).
std::optional<QString> outsideRange(
    const tParameter &table, const QString &model, const QString &firmware, int n)
{
    const auto i = std::size_t(n);
    const QString &content = table.strContent[i];
    const std::optional<double> value = parseNumber(content);
    if (!value)
        return std::nullopt;
    const QString outside = content + QStringLiteral(" outside ");
    if (table.sngMin[i] != 0 || table.sngMax[i] != 0) {
        // The limits are single precision, as the description reader keeps them.
        if (float(*value) < table.sngMin[i] || float(*value) > table.sngMax[i])
            return outside + QString::number(table.sngMin[i]) + QStringLiteral(" ... ")
                + QString::number(table.sngMax[i]);
        return std::nullopt;
    }
    // Limits of 0 and 0: the range depends on other parameters or on the drive's rating.
    // A KVX-09's writable ones follow the rules its firmware versions give.
    if (model == QLatin1String("KVX-09") && table.blnEditable[i]) {
        if (!ValidateKVX09ParameterContent(table, firmware, n, content))
            return outside + table.strRange[i];
        return std::nullopt;
    }
    const QStringList ends
        = table.strRange[i].section(QStringLiteral("\r\n"), 0, 0).split(QStringLiteral(" ... "));
    if (ends.size() != 2)
        return std::nullopt;
    const std::optional<double> low = rangeEnd(ends[0], table, model);
    const std::optional<double> high = rangeEnd(ends[1], table, model);
    constexpr double kSlack = 1e-9; // products such as 1.3 x 7.3 carry a binary error
    if ((low && *value < *low - kSlack) || (high && *value > *high + kSlack))
        return outside + table.strRange[i];
    return std::nullopt;
}

TEST_F(ExampleNetwork, everyParameterOfEveryDriveReadsInsideItsDescribedRange)
{
    sim::NetworkDescription network;
    simulator = serveNetworkFile(QStringLiteral(SIM_EXAMPLE_NETWORK), kPort, &network);
    ASSERT_TRUE(simulator);
    std::size_t read = 0;
    for (const auto &[address, drive] : network.drives) {
        const std::optional<ReportedDrive> reported = reportedDrive(drive);
        ASSERT_TRUE(reported) << address;
        const QString &name = reported->model;
        const QString &firmware = reported->firmware;
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 %2 at %3").arg(name, firmware).arg(address)));

        loadDrive(address, name, firmware);
        gintDriveAddress = address;
        SerialPortInitialize();
        EXPECT_EQ(ReadAllPXXX(address), ReadAllResult::Read);
        SerialPortKill();
        EXPECT_FALSE(QFile::exists(ConcFileName_ReadErr(address))) << "a parameter did not answer";

        const tParameter &table = guParameter[std::size_t(address)];
        QStringList outside;
        for (int n = 0; n < kParameterCount; ++n) {
            const bool twin = name == QLatin1String("KVX-09") && (n == 990 || n == 991);
            if (!table.blnExists[std::size_t(n)] || twin)
                continue;
            if (const std::optional<QString> why = outsideRange(table, name, firmware, n))
                outside << FormatPXXX(n) + QStringLiteral(": ") + *why;
        }
        EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(u'\n'));

        // What was read goes back in as a transfer sends it: the drive refuses none of it.
        simulator->clearLog();
        SerialPortInitialize();
        if (ActionsBeforeWriting(address, address)) {
            WriteAllPXXX(address, address, true);
            ActionsAfterWriting(address, address, true);
        }
        SerialPortKill();
        QStringList refused;
        for (const sim::LoggedRequest &request : simulator->log()) {
            if (request.isWrite() && request.outcome != sim::Outcome::Acknowledged)
                refused << (request.item ? request.item->toString() : QStringLiteral("?"));
        }
        EXPECT_EQ(refused, QStringList());
        ++read;
    }
    EXPECT_EQ(read, network.drives.size());
    EXPECT_GE(read, 6u);
    // The DC drive's transfer ends with its one question.
    EXPECT_EQ(boxes.texts(),
        QStringList({QStringLiteral("Store the parameters in the drive's EEPROM (P000 = 1) ?")}));
}

} // namespace
