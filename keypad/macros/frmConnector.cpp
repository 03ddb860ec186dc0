#include "frmConnector.h"

#include "ConnectorGrid.h"
#include "SetupPrinting.h"
#include "common/ErrorLog.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Printing.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "keypad/TextIds.h"
#include "keypad/macros/TextIds.h"
#include "keypad/windows/KeypadLogging.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int kHelpContext = 44;

// The factory function of terminals 01..20, then 21..28.
const int kFactoryFunctions[] = {texts::StartStop, texts::DirectionRemote, texts::NotUsed,
    texts::NotUsed, texts::JogRemote, texts::SecondRamp, texts::DigitalInputsCommon,
    texts::DigitalInputsCommon, texts::DigitalInputsSource, texts::ZeroVolt24VdcSource,
    texts::PotentiometerPositive, texts::AnalogInput1Speed, texts::AnalogInput1Speed,
    texts::PotentiometerNegative, texts::AnalogInput2NotUsed, texts::AnalogInput2NotUsed,
    texts::AnalogOutput1Speed, texts::ZeroVoltAnalogOutput1, texts::AnalogOutput2Current,
    texts::ZeroVoltAnalogOutput2, texts::RelayNoFault, texts::RelayNoFault,
    texts::RelaySpeedAboveNx, texts::RelayNoFault, texts::RelaySpeedAboveNx,
    texts::RelaySpeedAboveNx, texts::RelayReferenceAboveNx, texts::RelayReferenceAboveNx};

// A switch between the common line and a digital input's row.
void drawSwitch(QPainter &painter, int row)
{
    const int y = ConnectorSketchRow(row);
    painter.drawLine(30, y, 60, y);
    painter.drawLine(60, y, 78, y - 6);
    painter.drawLine(82, y, kConnectorSketchWidth - 1, y);
    painter.drawLine(30, y, 30, ConnectorSketchRow(8));
}

// A meter on an analog output's row and its reference below it.
void drawMeter(QPainter &painter, int row, const QString &unit)
{
    const int y = ConnectorSketchRow(row) + kConnectorRowHeight / 2;
    painter.drawEllipse(QPoint(40, y), 10, 10);
    painter.drawText(QRect(30, y - 10, 20, 20), Qt::AlignCenter, unit);
    painter.drawLine(
        50, ConnectorSketchRow(row), kConnectorSketchWidth - 1, ConnectorSketchRow(row));
    painter.drawLine(
        50, ConnectorSketchRow(row + 1), kConnectorSketchWidth - 1, ConnectorSketchRow(row + 1));
}

} // namespace

void FillFactoryFunctions(QTableWidget *grid)
{
    for (int row = 1; row <= 20; ++row)
        SetConnectorFunction(grid, row, languageText(kFactoryFunctions[row - 1]));
    for (int row = 22; row <= 29; ++row)
        SetConnectorFunction(grid, row, languageText(kFactoryFunctions[row - 2]));
    for (const int row : {kConnectorXC1Header, kConnectorXC1AHeader}) {
        SetConnectorFunction(grid, row, languageText(texts::FactoryDefaultFunction));
        for (int column = 0; column < kConnectorColumns; ++column) {
            grid->item(row, column)->setBackground(QColor(255, 192, 128));
            grid->item(row, column)->setForeground(Qt::black);
        }
    }
    MergeEqualCellsOfColumn(grid, kConnectorFunctionColumn);
    for (int row = 0; row < kConnectorRows; ++row) {
        grid->item(row, 0)->setTextAlignment(Qt::AlignCenter);
        grid->item(row, 1)->setTextAlignment(Qt::AlignCenter);
        grid->item(row, kConnectorFunctionColumn)
            ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QPixmap ConnectorSketch()
{
    QPixmap sketch = BlankConnectorSketch();
    QPainter painter(&sketch);
    SetUpSketchPainter(painter);
    // Six switches to DI1..DI6, common to COM.
    for (int row = 1; row <= 6; ++row)
        drawSwitch(painter, row);
    painter.drawLine(30, ConnectorSketchRow(8), kConnectorSketchWidth - 1, ConnectorSketchRow(8));
    // The potentiometer between +REF and -REF, its wiper to AI1+.
    const int top = ConnectorSketchRow(11);
    const int bottom = ConnectorSketchRow(14);
    painter.drawLine(40, top, kConnectorSketchWidth - 1, top);
    painter.drawLine(40, bottom, kConnectorSketchWidth - 1, bottom);
    painter.drawRect(34, top + 4, 12, bottom - top - 8);
    painter.drawLine(50, ConnectorSketchRow(12), kConnectorSketchWidth - 1, ConnectorSketchRow(12));
    painter.drawLine(46, ConnectorSketchRow(12), 50, ConnectorSketchRow(12));
    painter.drawText(QRect(0, top - 2, 34, 10), Qt::AlignLeft, QStringLiteral("CW"));
    painter.drawText(QRect(0, bottom - 8, 34, 10), Qt::AlignLeft, QStringLiteral("CCW"));
    painter.drawText(QRect(0, ConnectorSketchRow(12) - 4, 34, 20), Qt::AlignLeft | Qt::TextWordWrap,
        QStringLiteral("\u2265 5k"));
    // Meters on the analog outputs.
    drawMeter(painter, 17, QStringLiteral("rpm"));
    drawMeter(painter, 19, QStringLiteral("A"));
    // The screens of the cables, dashed.
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.drawRect(
        24, ConnectorSketchRow(1) - 8, 70, ConnectorSketchRow(8) - ConnectorSketchRow(1) + 16);
    painter.drawRect(28, top - 6, 66, bottom - top + 12);
    painter.drawRect(
        24, ConnectorSketchRow(17) - 8, 70, ConnectorSketchRow(20) - ConnectorSketchRow(17) + 16);
    return sketch;
}

frmConnector::frmConnector(QWidget *parent)
    : SetupDialog(QStringLiteral("frmConnector"), parent)
{
    auto *layout = new QGridLayout(this);
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    layout->addWidget(lblDescription, 0, 0, 1, 3);
    picConnector = new QLabel(this);
    picConnector->setObjectName(QStringLiteral("picConnector"));
    picConnector->setPixmap(ConnectorSketch());
    picConnector->setFixedSize(kConnectorSketchWidth, kConnectorSketchHeight);
    layout->addWidget(picConnector, 1, 0, Qt::AlignTop);
    flexConnector = new QTableWidget(this);
    flexConnector->setObjectName(QStringLiteral("flexConnector"));
    flexConnector->setFixedSize(twipsToPixels(6400), kConnectorGridHeight);
    layout->addWidget(flexConnector, 1, 1, 1, 2, Qt::AlignTop);
    cmdPrint = makeSetupButton(this, "cmdPrint", texts::Print, texts::PrintTip);
    cmdOK = makeSetupButton(this, "cmdOK", texts::Ok, texts::OkTip);
    layout->addWidget(cmdPrint, 2, 1);
    layout->addWidget(cmdOK, 2, 2);

    // Form_Load.
    LoadResStrings(this);
    lblDescription->setText(languageText(texts::DiagramIsOrientative) + u' '
        + languageText(texts::NotUserConfiguration));
    FormatConnectorGrid(flexConnector);
    FillConnectorGrid(flexConnector);
    FillFactoryFunctions(flexConnector);
    flexConnector->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flexConnector->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    finishLoading(kHelpContext);
    Cursor_Initialize();
    Cursor_SetCommandButton(cmdOK);
    showDefaultPointer();

    connect(cmdPrint, &QPushButton::clicked, this, &frmConnector::cmdPrint_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmConnector::cmdOK_Click);
}

void frmConnector::cmdOK_Click()
{
    closeWithClick();
}

void frmConnector::cmdPrint_Click()
{
    if (!ConfirmAction(texts::PrintQuestion, kHelpContext))
        return;
    showHourglass();
    SetupPrintout printout;
    platform::Printer &printer = printout.printer();
    PrintHeader(printer);
    PrintOnlyCRLF(printer, 2);
    printTitle(printer,
        languageText(texts::TerminalXC1) + QStringLiteral(" / ")
            + languageText(texts::TerminalXC1A));
    PrintOnlyCRLF(printer, 1);
    printTextLine(printer, languageText(texts::DiagramIsOrientative));
    PrintLineXY(printer, languageText(texts::NotUserConfiguration), kSetupLeft, printer.currentY(),
        0, QStringLiteral("Arial"), 10, false, false);
    PrintOnlyCRLF(printer, 2);
    const double y = printer.currentY();
    const double sketchWidth = printGrabbedWidget(printer, picConnector, kSetupLeft, y);
    printer.setCurrentY(y);
    printGrabbedWidget(printer, flexConnector, kSetupLeft + sketchWidth, y);
    const bool complete = printout.end();
    showDefaultPointer();
    if (!complete) {
        qCWarning(lcKeypad) << "connector printout failed on" << printout.targetName();
        EscreveArquivoLogTarvenhold(QStringLiteral("cmdPrint_Click"),
            RunTimeError{0, languageText(texts::PrintoutIncomplete) + printout.targetName(),
                QStringLiteral("HMI")});
    }
}
