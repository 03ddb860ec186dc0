#pragma once

#include "ConversionFixture.h"
#include "conversion/frmParameterConversion.h"

#include <QTableWidget>
#include <memory>
#include <vector>

// One parameter of a review: its status, the source range and content, and the
// destination's description, range, content, unit and limits.
struct Reviewed
{
    int n;
    QString status;
    QString sourceRange = QStringLiteral("0 ... 100");
    QString sourceContent = QStringLiteral("1");
    QString destinationRange = QStringLiteral("0 ... 100");
    QString destinationContent = QStringLiteral("1");
    QString description = QStringLiteral("Some parameter");
    int unit = 0;
    float min = 0;
    float max = 0;
};

// A review window over a drive at address 7 whose table and lists hold the given
// parameters; shown (offscreen) so that its cells have places to click.
class ReviewTest : public ConversionTest
{
protected:
    void TearDown() override
    {
        window.reset();
        ConversionTest::TearDown();
    }

    bool open(const QString &type, const std::vector<Reviewed> &parameters,
        const QString &firmware = QStringLiteral("3.10"))
    {
        setTestDrive(kAddress, type, firmware);
        Reset_guParameter_OneAddress(kAddress);
        statuses = {};
        ranges = {};
        contents = {};
        tParameter &table = guParameter[std::size_t(kAddress)];
        for (const Reviewed &p : parameters) {
            const auto i = std::size_t(p.n);
            statuses[i] = p.status;
            ranges[i] = p.sourceRange;
            contents[i] = p.sourceContent;
            table.blnExists[i] = !p.description.isEmpty();
            table.blnEditable[i] = true;
            table.strFunction[i] = p.description;
            table.strRange[i] = p.destinationRange;
            table.strContent[i] = p.destinationContent;
            table.intUnit[i] = p.unit;
            table.sngMin[i] = p.min;
            table.sngMax[i] = p.max;
        }
        window = std::make_unique<frmParameterConversion>();
        window->SetDriveInformation(kAddress, QStringLiteral("2.4"), QStringLiteral("3.1"));
        const bool listed = window->GridLoadParameters(statuses, ranges, contents);
        window->show();
        return listed;
    }

    QTableWidget *grid() const { return window->msgGrid(); }
    QString text(int row, int column) const
    {
        const QTableWidgetItem *item = grid()->item(row, column);
        return item ? item->text() : QStringLiteral("<no cell>");
    }
    // The rows' names (column 1) from the top, secondary lines as "", hidden rows in [].
    QStringList rows() const
    {
        QStringList names;
        for (int row = 0; row < grid()->rowCount(); ++row) {
            const QString name = text(row, frmParameterConversion::ColName);
            names << (grid()->isRowHidden(row) ? u'[' + name + u']' : name);
        }
        return names;
    }
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < grid()->rowCount(); ++row) {
            if (text(row, frmParameterConversion::ColName) == name)
                return row;
        }
        return -1;
    }

    static constexpr int kAddress = 7;
    ParameterTexts statuses;
    ParameterTexts ranges;
    ParameterTexts contents;
    std::unique_ptr<frmParameterConversion> window;
};
