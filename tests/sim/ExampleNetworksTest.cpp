// The networks that come with the simulator against the shipped driver files: the example
// network meets no missing description and no silent row; gaps.net keeps one of each.
#include "sim/Models.h"
#include "sim/Network.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

using sim::NetworkDescription;

// A drive of a network file as the program sees it: model, firmware version and the
// shipped files that describe it.
struct DescribedDrive
{
    int address = 0;
    QString model;
    QString firmware; // "1.30"; empty for a model that keeps none
    QStringList versions; // the model's version list
    QString description; // the English description of that version, "" when absent
};

QString driversFile(const QString &name)
{
    QFile file(QStringLiteral(SHIPPED_DRIVERS "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

std::vector<DescribedDrive> describedDrives(const NetworkDescription &network)
{
    std::vector<DescribedDrive> drives;
    for (const auto &[address, drive] : network.drives) {
        const auto model = sim::modelOfTypeId(drive.typeId());
        EXPECT_TRUE(model.has_value()) << address;
        if (!model || !model->firmwareItem)
            continue;
        DescribedDrive described;
        described.address = address;
        described.model = QLatin1String(model->name);
        const int hundredths = drive.value(*model->firmwareItem).value_or(0);
        described.firmware = QStringLiteral("%1.%2")
                                 .arg(hundredths / 100)
                                 .arg(hundredths % 100, 2, 10, QChar(u'0'));
        // Driver files name a model without its "-": KVX09V261E.wcd, DQV(A)03V110E.wcd.
        const QString stem = QString(described.model).remove(u'-');
        for (const QString &line : driversFile(stem + QStringLiteral(".ver")).split(u'\n')) {
            if (!line.trimmed().isEmpty() && !line.startsWith(u'\''))
                described.versions << line.trimmed();
        }
        described.description = driversFile(
            stem + u'V' + QString(described.firmware).remove(u'.') + QStringLiteral("E.wcd"));
        drives.push_back(described);
    }
    return drives;
}

// The parameters a description lists, by number.
std::set<int> describedParameters(const QString &description)
{
    static const QRegularExpression row(
        QStringLiteral("^#P(\\d{3})#"), QRegularExpression::MultilineOption);
    std::set<int> numbers;
    for (const auto &match : row.globalMatch(description))
        numbers.insert(match.captured(1).toInt());
    return numbers;
}

std::optional<NetworkDescription> load(const char *name)
{
    QString error;
    auto network
        = NetworkDescription::load(QStringLiteral(SIM_NETWORKS "/") + QLatin1String(name), &error);
    EXPECT_TRUE(network.has_value()) << qPrintable(error);
    return network;
}

TEST(ExampleNetworks, theExampleRunsDescribedVersionsAndAnswersEveryDescribedParameter)
{
    const auto network = load("example.net");
    ASSERT_TRUE(network);
    const auto drives = describedDrives(*network);
    EXPECT_GE(drives.size(), 6u);
    for (const DescribedDrive &drive : drives) {
        SCOPED_TRACE(drive.address);
        EXPECT_TRUE(drive.versions.contains(drive.firmware)) << qPrintable(drive.model + u' '
            + drive.firmware + QStringLiteral(" not in ") + drive.versions.join(u' '));
        ASSERT_FALSE(drive.description.isEmpty())
            << qPrintable(drive.model + QStringLiteral(" has no description of ") + drive.firmware);
        const std::set<int> numbers = describedParameters(drive.description);
        EXPECT_GT(numbers.size(), 20u);
        const sim::Drive &served = network->drives.at(drive.address);
        for (int number : numbers)
            EXPECT_TRUE(served.has(sim::parameter(number)))
                << qPrintable(drive.model) << " is silent at P" << number;
    }
}

TEST(ExampleNetworks, gapsKeepsAVersionWithoutDescriptionAndASilentParameter)
{
    const auto network = load("gaps.net");
    ASSERT_TRUE(network);
    bool missingVersion = false;
    bool silentRow = false;
    for (const DescribedDrive &drive : describedDrives(*network)) {
        if (!drive.versions.contains(drive.firmware) && drive.description.isEmpty()) {
            missingVersion = true;
            continue;
        }
        const sim::Drive &served = network->drives.at(drive.address);
        for (int number : describedParameters(drive.description))
            silentRow = silentRow || !served.has(sim::parameter(number));
    }
    EXPECT_TRUE(missingVersion);
    EXPECT_TRUE(silentRow);
}

} // namespace
