/*
 * Lays out and runs a window in which the results of a drive conversion are reviewed parameter by
 * parameter before they are taken over. SetDriveInformation copies the drive's table into
 * m_uParameter and must come before GridLoadParameters, which builds the grid from that copy and
 * the caller's status and source texts. Each grid row carries its parameter number, and the block
 * functions find, move, hide and expand rows by that number, so the rows of one parameter must
 * stay adjacent. On a KVX-09 two twin parameters take the place of P136 and P169, depending on
 * P202. OK copies the twins' contents back where they were in use and then writes the whole copy
 * to guParameter; Cancel leaves guParameter as it was.
 */
#include "conversion/frmParameterConversion.h"

#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Formatting.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "conversion/ContentValidation.h"
#include "conversion/ConversionGrid.h"
#include "conversion/ConversionLogging.h"
#include "conversion/ConversionNumbers.h"
#include "conversion/TextIds.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <array>

namespace {

// Indexes of the twins in the parameter table. GridBeforeShow puts 990 under 136 and 991 under 169
// and names their rows P136V and P169V.
constexpr int kTwin136 = 990;
constexpr int kTwin169 = 991;

// Marker texts of a principal line whose block has secondary lines; a block of one row keeps an
// empty marker.
const QString kExpanded = QStringLiteral(" - ");
const QString kCollapsed = QStringLiteral(" + ");
const QString kCrLf = QStringLiteral("\r\n");

int tw(double twips, Qt::Orientation orientation = Qt::Horizontal)
{
    return twipsToPixels(twips, orientation);
}
int twv(double twips)
{
    return twipsToPixels(twips, Qt::Vertical);
}

// The list has at least one entry, so callers may take first() without a test. "0\r\n10" gives two
// lines; a line feed without a carriage return does not split.
QStringList rangeLines(const QString &range)
{
    return range.split(kCrLf); // an empty text is one empty line
}

} // namespace

// Captions and tool tips are first set to their text numbers, so they must be in place before
// LoadResStrings gets the window. The margins are measured after the design geometry is set and
// before the stored placement is restored, because Form_Resize works from them.
frmParameterConversion::frmParameterConversion(QWidget *parent)
    : QDialog(parent)
    , m_msgGrid(new ConversionGrid(this))
    , m_txtGridEdit(new QLineEdit(this))
    , m_cmdExpand(new QPushButton(QString::number(texts::ReviewExpand), this))
    , m_cmdColapse(new QPushButton(QString::number(texts::ReviewCollapse), this))
    , m_cmdOK(new QPushButton(QString::number(texts::ReviewOk), this))
    , m_cmdCancel(new QPushButton(QString::number(texts::ReviewCancel), this))
    , m_lblMessage(new QLabel(QString::number(texts::ReviewMessage), this))
    , m_statusBar(new QStatusBar(this))
    , m_uParameter(std::make_unique<tParameter>())
{
    setObjectName(QStringLiteral("frmParameterConversion"));
    setWindowTitle(QString::number(texts::ReviewTitle));
    m_cmdExpand->setObjectName(QStringLiteral("cmdExpand"));
    m_cmdExpand->setToolTip(QString::number(texts::ReviewExpandTip));
    m_cmdColapse->setObjectName(QStringLiteral("cmdColapse"));
    m_cmdColapse->setToolTip(QString::number(texts::ReviewCollapseTip));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QString::number(texts::ReviewOkTip));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setToolTip(QString::number(texts::ReviewCancelTip));
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_msgGrid->setObjectName(QStringLiteral("msgGrid"));
    m_txtGridEdit->setObjectName(QStringLiteral("txtGridEdit"));
    LoadResStrings(this);
    LoadFormIcon(this);
    Cursor_Initialize();
    Cursor_SetCommandButton(m_cmdOK);
    Cursor_SetCommandButton(m_cmdCancel);
    // Enter belongs to the grid and the editor, never to a default button.
    setEnterButton(this);

    // The object names are the keys by which SetDriveInformation and panelText find the panels, so
    // a key must be spelled alike in all three places.
    for (const char *key : {"Address", "DriveType", "vOrigem", "vDestino"}) {
        auto *panel = new QLabel(m_statusBar);
        panel->setObjectName(QLatin1String(key));
        m_statusBar->addWidget(panel, 1);
    }
    m_statusBar->setSizeGripEnabled(false);

    m_cmdExpand->setGeometry(tw(120), twv(360), tw(1455), twv(375));
    m_cmdColapse->setGeometry(tw(1680), twv(360), tw(1455), twv(375));
    m_cmdOK->setGeometry(tw(9120), twv(360), tw(975), twv(375));
    m_cmdCancel->setGeometry(tw(10200), twv(360), tw(975), twv(375));
    m_lblMessage->setGeometry(tw(240), twv(840), tw(10815), twv(255));
    m_msgGrid->setGeometry(tw(120), twv(1200), tw(11055), twv(6975));

    m_msgGrid->setColumnCount(ColumnCount);
    m_msgGrid->verticalHeader()->hide();
    // The table's own item editors stay off; contents are edited through m_txtGridEdit instead.
    m_msgGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_msgGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_msgGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_msgGrid->setWordWrap(false);
    m_msgGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_msgGrid->horizontalHeader()->setHighlightSections(false);
    QPalette palette = m_msgGrid->palette();
    palette.setColor(QPalette::Base, colorFromBgr(0xE1FFFF)); // light yellow
    m_msgGrid->setPalette(palette);
    m_txtGridEdit->hide();

    connect(m_cmdExpand, &QPushButton::clicked, this, [this] {
        endEdit();
        expandAll(true);
    });
    connect(m_cmdColapse, &QPushButton::clicked, this, [this] {
        endEdit();
        expandAll(false);
    });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmParameterConversion::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmParameterConversion::cmdCancel_Click);
    connect(m_msgGrid, &QTableWidget::cellClicked, this, &frmParameterConversion::msgGrid_Click);
    connect(m_msgGrid, &QTableWidget::cellDoubleClicked, this,
        &frmParameterConversion::msgGrid_DblClick);
    connect(m_msgGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
        &frmParameterConversion::msgGrid_TitleDblClick);
    connect(
        m_msgGrid, &ConversionGrid::cellEntered, this, &frmParameterConversion::msgGrid_EnterCell);
    connect(m_msgGrid, &ConversionGrid::selectionChangedInOrder, this,
        &frmParameterConversion::msgGrid_SelChange);
    // Key events reach the grid itself but mouse events reach its viewport, so the filter is
    // needed on both.
    m_msgGrid->installEventFilter(this);
    m_msgGrid->viewport()->installEventFilter(this);
    m_txtGridEdit->installEventFilter(this);

    // The design's inner area with the status bar below it; the margins the resize step
    // keeps are measured from it.
    const int statusHeight = m_statusBar->sizeHint().height();
    resize(tw(11250), twv(8250) + statusHeight);
    // The grid ends at 120 + 11055 = 11175 of 11250 twips, so the right margin is about 75 twips
    // in pixels. The bottom margin is likewise about 75 twips plus the height of the status bar.
    m_rightMargin = width() - (m_msgGrid->x() + m_msgGrid->width());
    m_bottomMargin = height() - (m_msgGrid->y() + m_msgGrid->height());
    Form_Resize();
    // Kept because moved and newly shown rows are set back to this height.
    m_rowHeight = m_msgGrid->verticalHeader()->defaultSectionSize();
    // One entry per column except the marker: column c is stored at index c - 1.
    m_columnWidths = QList<int>(ColumnCount - 1, 0);
    // Placed where the user left it last time, centred the first time.
    restoreWindowPlacement(this, objectName(), Placement::PositionAndSize);
}

// The outer optional is empty if the window was never activated, the inner one if no override
// pointer was set at that time; in both cases nothing is put back. Form_Activate may have removed
// several stacked pointers, but one is pushed here, so the caller has one to restore. This happens
// at destruction, not when the window closes.
frmParameterConversion::~frmParameterConversion()
{
    // Form_Unload: the pointer the conversion showed before the window comes back.
    if (m_savedPointer && *m_savedPointer)
        QApplication::setOverrideCursor(**m_savedPointer);
}

QTableWidget *frmParameterConversion::msgGrid() const
{
    return m_msgGrid;
}

QString frmParameterConversion::panelText(const QString &key) const
{
    const auto *panel = m_statusBar->findChild<QLabel *>(key);
    return panel ? panel->text() : QString();
}

// The number sits in the marker cell's user data, not in its text, so it survives changes of the
// marker and moves with the row. Since 0 is a valid parameter number, "no row" has to be -1.
int frmParameterConversion::rowParameter(int row) const
{
    const QTableWidgetItem *item = cell(row, ColMarker);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// Gives null for a row outside the grid, which lets cellText answer with an empty text and
// setCellText do nothing.
QTableWidgetItem *frmParameterConversion::cell(int row, int column) const
{
    if (row < 0 || row >= m_msgGrid->rowCount())
        return nullptr;
    return m_msgGrid->item(row, column);
}

QString frmParameterConversion::cellText(int row, int column) const
{
    const QTableWidgetItem *item = cell(row, column);
    return item ? item->text() : QString();
}

void frmParameterConversion::setCellText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = cell(row, column))
        item->setText(text);
}

bool frmParameterConversion::isKvx09() const
{
    // The address is tested first because it indexes guDrive.
    return isDriveAddress(m_address) && guDrive[std::size_t(m_address)].strType == model::KVX09;
}

// --- Taking the drive and filling the grid -------------------------------------------

void frmParameterConversion::SetDriveInformation(
    int intAddress, const QString &vOrigem, const QString &vDestino)
{
    // A refused address leaves the window's address, table copy, panels and titles untouched.
    if (!isDriveAddress(intAddress)) {
        qCCritical(lcConversion) << "review window given address" << intAddress;
        return;
    }
    m_address = intAddress;
    *m_uParameter = guParameter[std::size_t(intAddress)];

    const auto panel
        = [this](const char *key) { return m_statusBar->findChild<QLabel *>(QLatin1String(key)); };
    panel("Address")->setText(languageText(texts::ReviewAddress) + QString::number(intAddress));
    panel("DriveType")
        ->setText(languageText(texts::ReviewType) + guDrive[std::size_t(intAddress)].strType);
    panel("vOrigem")->setText(languageText(texts::ReviewSourceVersion) + vOrigem + u'x');
    panel("vDestino")->setText(languageText(texts::ReviewDestinationVersion) + vDestino + u'x');

    // The order must follow the Column enumeration, since the width loop below takes
    // titles[column].
    const QStringList titles{QStringLiteral("    "), languageText(texts::ReviewParameterColumn),
        languageText(texts::ReviewDescriptionColumn),
        languageText(texts::ReviewRangeColumn) + vOrigem + u'x',
        languageText(texts::ReviewContentColumn) + vOrigem + u'x',
        languageText(texts::ReviewRangeColumn) + vDestino + u'x',
        languageText(texts::ReviewContentColumn) + vDestino + u'x',
        languageText(texts::ReviewComparisonColumn)};
    m_msgGrid->setHorizontalHeaderLabels(titles);
    const QFontMetrics metrics(m_msgGrid->horizontalHeader()->font());
    // GridColumnsAutoSize later changes the description and range columns; the other columns keep
    // this width unless they are fitted or dragged.
    for (int column = 0; column < ColumnCount; ++column)
        m_msgGrid->setColumnWidth(column, metrics.horizontalAdvance(titles[column]) + tw(150));
}

// Appends a row with an item in every column, so that later setCellText calls find a cell to write
// to. Secondary lines get the parameter number too; that is what joins them to their block.
int frmParameterConversion::addRow(int parameter)
{
    const int row = m_msgGrid->rowCount();
    m_msgGrid->insertRow(row);
    for (int column = 0; column < ColumnCount; ++column) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column == ColMarker) {
            item->setData(Qt::UserRole, parameter);
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(palette().button());
        } else if (column != ColSourceContent && column != ColDestinationContent) {
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The table takes ownership of the item.
        m_msgGrid->setItem(row, column, item);
    }
    m_msgGrid->setRowHeight(row, m_rowHeight);
    return row;
}

// Walks the whole parameter table in number order and appends a block for each parameter with a
// status. The rows are complete before GridBeforeShow runs, because that step moves and hides
// whole blocks.
bool frmParameterConversion::GridLoadParameters(const ParameterTexts &ListaParametrosAlterados,
    const ParameterTexts &OriginalVersionAdjustableRange,
    const ParameterTexts &OriginalVersionUserSettings)
{
    bool listed = false;
    m_msgGrid->setUpdatesEnabled(false);
    for (int n = 0; n < kParameterCount; ++n) {
        const auto i = std::size_t(n);
        const QString &status = ListaParametrosAlterados[i];
        if (status.isEmpty())
            continue;
        listed = true;
        const QStringList source = rangeLines(OriginalVersionAdjustableRange[i]);
        const QStringList destination = rangeLines(m_uParameter->strRange[i]);

        const int row = addRow(n);
        setCellText(row, ColName, FormatPXXX(n));
        setCellText(row, ColDescription, m_uParameter->strFunction[i]);
        setCellText(row, ColSourceRange, source.first());
        setCellText(row, ColSourceContent, OriginalVersionUserSettings[i]);
        setCellText(row, ColDestinationRange, destination.first());
        setCellText(row, ColDestinationContent, m_uParameter->strContent[i]);
        // A status without a text number leaves the comparison cell empty, but the parameter is
        // still listed.
        const std::optional<int> statusId = statusTextId(status);
        setCellText(row, ColComparison, statusId ? languageText(*statusId) : QString());
        cell(row, ColDestinationContent)->setBackground(Qt::white);

        // The longer range decides the size of the block: 3 source lines against 1 destination
        // line give a principal line and 2 secondary ones. value(k) returns an empty text past the
        // end of the shorter list.
        const qsizetype lines = std::max(source.size(), destination.size());
        if (lines > 1) {
            setCellText(row, ColMarker, kExpanded);
            for (qsizetype k = 1; k < lines; ++k) {
                const int secondary = addRow(n);
                setCellText(secondary, ColSourceRange, source.value(k));
                setCellText(secondary, ColDestinationRange, destination.value(k));
            }
        }
    }
    m_msgGrid->setUpdatesEnabled(true);
    if (m_msgGrid->rowCount() > 0)
        m_msgGrid->setCurrentCell(0, ColName);
    GridBeforeShow();
    return listed;
}

// --- Rows and blocks -----------------------------------------------------------------

int frmParameterConversion::GridGetParameterRow(int n) const
{
    // The first match from the top is the principal line, because addRow places it before its
    // secondary lines and the block moves keep that order. Hidden rows are found as well.
    for (int row = 0; row < m_msgGrid->rowCount(); ++row) {
        if (rowParameter(row) == n)
            return row;
    }
    return -1;
}

// Counts on the block being contiguous: the search stops at the first row with another number.
int frmParameterConversion::GridGetParameterLastRow(int n) const
{
    int row = GridGetParameterRow(n);
    if (row < 0)
        return -1;
    while (row + 1 < m_msgGrid->rowCount() && rowParameter(row + 1) == n)
        ++row;
    return row;
}

// Meant for a principal line. On a secondary line it tells whether another line of the same block
// follows.
bool frmParameterConversion::hasSecondaryLines(int row) const
{
    return row >= 0 && row + 1 < m_msgGrid->rowCount()
        && rowParameter(row + 1) == rowParameter(row);
}

// The target row is counted after the source row has been removed: with rows A, B, C, moveRow(0,
// 2) gives B, C, A.
void frmParameterConversion::moveRow(int from, int to)
{
    if (from == to)
        return;
    QList<QTableWidgetItem *> items;
    // takeItem hands the items over to this function; items left in the row would be deleted by
    // removeRow.
    for (int column = 0; column < ColumnCount; ++column)
        items << m_msgGrid->takeItem(from, column);
    const bool hidden = m_msgGrid->isRowHidden(from);
    m_msgGrid->removeRow(from);
    m_msgGrid->insertRow(to);
    for (int column = 0; column < ColumnCount; ++column)
        m_msgGrid->setItem(to, column, items[column]);
    // The inserted row is a new one, so its height and hidden state have to be set again.
    m_msgGrid->setRowHeight(to, m_rowHeight);
    m_msgGrid->setRowHidden(to, hidden);
}

// Moves the block of n directly below the block of a, or below the nearest lower listed parameter
// if a is not in the grid. A parameter n that is not listed changes nothing.
void frmParameterConversion::moveParameterBelow(int n, int a)
{
    const int first = GridGetParameterRow(n);
    if (first < 0)
        return;
    const int count = GridGetParameterLastRow(n) - first + 1;
    // With no listed parameter at or below a, the value -1 makes target + 1 row 0, and the block
    // goes to the top.
    int target = -1; // the title row
    for (int p = a; p >= 0; --p) {
        if (p != n && GridGetParameterRow(p) >= 0) {
            target = GridGetParameterLastRow(p);
            break;
        }
    }
    // Moving down, each removal pulls the next row of the block up to first, so both indexes stay
    // fixed. For a block at rows 2 and 3 and target 6, moveRow(2, 6) runs twice; the second row
    // lands at 6 and pushes the first to 5, which keeps their order.
    if (first < target) {
        for (int k = 0; k < count; ++k)
            moveRow(first, target);
    } else {
        // Moving up, the rows still to be moved keep their places, so both indexes advance: a
        // block at 8 and 9 with target 4 goes to 5 and 6.
        for (int k = 0; k < count; ++k)
            moveRow(first + k, target + 1 + k);
    }
}

// A hidden row is a row of height 0.
void frmParameterConversion::GridShowSecondaryLines(int row, bool show)
{
    if (row < 0 || row >= m_msgGrid->rowCount())
        return;
    m_msgGrid->setUpdatesEnabled(false);
    setCellText(row, ColMarker, show ? kExpanded : kCollapsed);
    // Secondary lines stay hidden while their principal line is hidden, even when show is true;
    // otherwise range lines would appear without their parameter.
    const bool hidden = !show || m_msgGrid->isRowHidden(row);
    const int n = rowParameter(row);
    for (int next = row + 1; next < m_msgGrid->rowCount() && rowParameter(next) == n; ++next)
        m_msgGrid->setRowHidden(next, hidden);
    m_msgGrid->setUpdatesEnabled(true);
}

// The principal line's hidden state must be set before GridShowSecondaryLines is called, which
// reads it to decide on the other lines. A block that was collapsed comes back expanded.
void frmParameterConversion::GridShowPrincipalLine(int row, bool show)
{
    if (row < 0 || row >= m_msgGrid->rowCount())
        return;
    m_msgGrid->setUpdatesEnabled(false);
    m_msgGrid->setRowHeight(row, m_rowHeight);
    m_msgGrid->setRowHidden(row, !show);
    if (hasSecondaryLines(row))
        GridShowSecondaryLines(row, true);
    m_msgGrid->setUpdatesEnabled(true);
}

void frmParameterConversion::GridShowParameter(int n, bool show)
{
    const int row = GridGetParameterRow(n);
    if (row >= 0)
        GridShowPrincipalLine(row, show);
}

// Goes from principal line to principal line by jumping past the end of each block. Blocks hidden
// by the twin rule get the new marker but stay hidden.
void frmParameterConversion::expandAll(bool show)
{
    int row = 0;
    while (row < m_msgGrid->rowCount()) {
        const int n = rowParameter(row);
        if (hasSecondaryLines(row))
            GridShowSecondaryLines(row, show);
        row = GridGetParameterLastRow(n) + 1;
    }
}

void frmParameterConversion::GridBeforeShow()
{
    if (!isKvx09())
        return;
    // Blocks are loaded in number order, which would leave the twins far from the parameters they
    // stand in for.
    moveParameterBelow(kTwin136, 136);
    moveParameterBelow(kTwin169, 169);
    if (const int row = GridGetParameterRow(kTwin136); row >= 0)
        setCellText(row, ColName, QStringLiteral("P136V"));
    if (const int row = GridGetParameterRow(kTwin169); row >= 0)
        setCellText(row, ColName, QStringLiteral("P169V"));
    // Sets the first choice between twins and originals from P202 in the window's copy.
    GridSpecialCaseParameters(202, m_uParameter->strContent[202]);
}

void frmParameterConversion::GridSpecialCaseParameters(int n, const QString &content)
{
    if (isKvx09())
        GridSpecialCaseParametersKVX09(n, content);
}

// The twins 990 and 991 stand in for P136 and P169 exactly while P202 (vector control)
// is above 2.
void frmParameterConversion::GridSpecialCaseParametersKVX09(int n, const QString &content)
{
    if (n != 202 || (!m_uParameter->blnExists[kTwin136] && !m_uParameter->blnExists[kTwin169]))
        return; // no twins to show in place of P136 and P169
    const std::optional<qint16> controlType = wholeContent16(content);
    // A numeric content that yields no 16-bit value is logged as error 6, any other as error 13.
    // The rows then stay shown or hidden as they were.
    if (!controlType) {
        const bool number = isNumeric(content);
        EscreveArquivoLogTarvenhold(QStringLiteral("GridSpecialCaseParametersKVX09"),
            RunTimeError{number ? 6 : 13,
                number ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch"),
                QStringLiteral("Tarvenhold")});
        return;
    }
    // P202 = 2 shows P136 and P169, P202 = 3 shows the twins. Each pair is switched on its own, so
    // a parameter whose twin does not exist stays as it is.
    const bool vector = *controlType > 2;
    for (const auto &[twin, parameter] : {std::pair{kTwin136, 136}, std::pair{kTwin169, 169}}) {
        if (m_uParameter->blnExists[std::size_t(twin)]) {
            GridShowParameter(twin, vector);
            GridShowParameter(parameter, !vector);
        }
    }
}

// --- Columns, layout, activation -------------------------------------------------------

// The description and the two ranges take their whole texts where the grid has room, the
// description any room left over; with less room the three share it by their texts'
// widths (a cut text shows whole in its tool tip). The other columns keep their widths.
void frmParameterConversion::GridColumnsAutoSize()
{
    // The description must come first, since widths[0] receives the spare room.
    constexpr int kGrowing[] = {ColDescription, ColSourceRange, ColDestinationRange};
    int others = 0;
    for (int column = 0; column < ColumnCount; ++column) {
        if (column != ColDescription && column != ColSourceRange && column != ColDestinationRange)
            others += m_msgGrid->columnWidth(column);
    }
    const int room = m_msgGrid->width() - others - tw(350);
    int wanted = 0;
    std::array<int, 3> whole{};
    std::array<int, 3> least{};
    for (std::size_t i = 0; i < whole.size(); ++i) {
        least[i] = titleWidth(kGrowing[i]);
        whole[i] = std::max(least[i], contentWidth(kGrowing[i]));
        wanted += whole[i];
    }
    std::array<int, 3> widths = whole;
    if (room >= wanted) {
        widths[0] += room - wanted;
    } else {
        // With 600 pixels of room and whole widths of 400, 200 and 200, the columns get 300, 150
        // and 150. No column goes below its title width, so the sum can exceed the room and the
        // grid then scrolls. The 64-bit product avoids overflow, and max(wanted, 1) avoids a
        // division by zero.
        for (std::size_t i = 0; i < widths.size(); ++i)
            widths[i] = std::max(least[i], int(qint64(room) * whole[i] / std::max(wanted, 1)));
    }
    for (std::size_t i = 0; i < widths.size(); ++i)
        m_msgGrid->setColumnWidth(kGrowing[i], widths[i]);
}

// Uses the same padding of 150 twips as SetDriveInformation, so a title stays readable at the
// smallest width.
int frmParameterConversion::titleWidth(int column) const
{
    const QFontMetrics metrics(m_msgGrid->horizontalHeader()->font());
    const QTableWidgetItem *title = m_msgGrid->horizontalHeaderItem(column);
    return metrics.horizontalAdvance(title ? title->text() : QString()) + tw(150);
}

// Hidden rows are measured too, so expanding a block does not call for wider columns.
int frmParameterConversion::contentWidth(int column) const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int row = 0; row < m_msgGrid->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(cellText(row, column)));
    return tw(150) + widest;
}

// The marker column is refused. A fitted description or range column keeps this width until the
// next activation or resize, when GridColumnsAutoSize shares out the room again.
void frmParameterConversion::fitColumnToContents(int column)
{
    if (column < 1 || column >= ColumnCount)
        return;
    const int width = contentWidth(column);
    m_msgGrid->setColumnWidth(column, width);
    m_columnWidths[column - 1] = width;
}

void frmParameterConversion::Form_Resize()
{
    const int gap = tw(120);
    // The width at which OK and Cancel would meet Collapse; in design sizes 3135 + 120 + 975 + 120
    // + 975 + 75 = 5400 twips. Below it the buttons stay next to Collapse and the grid keeps its
    // last width, so the window's edge cuts them off instead of letting them overlap.
    const int needed = m_cmdColapse->x() + m_cmdColapse->width() + gap + m_cmdOK->width() + gap
        + m_cmdCancel->width() + m_rightMargin;
    QRect grid = m_msgGrid->geometry();
    if (width() < needed) {
        m_cmdOK->move(m_cmdColapse->x() + m_cmdColapse->width() + gap, m_cmdOK->y());
        m_cmdCancel->move(m_cmdOK->x() + m_cmdOK->width() + gap, m_cmdCancel->y());
    } else {
        grid.setWidth(width() - 2 * m_rightMargin);
        m_cmdCancel->move(width() - m_rightMargin - m_cmdCancel->width(), m_cmdCancel->y());
        m_cmdOK->move(
            width() - m_rightMargin - m_cmdCancel->width() - m_cmdOK->width() - gap, m_cmdOK->y());
    }
    // In a window too low for the grid's top and the bottom margin the height is left alone, as it
    // would become negative.
    if (grid.y() + m_bottomMargin <= height())
        grid.setHeight(height() - m_bottomMargin - grid.y());
    m_msgGrid->setGeometry(grid);
    const int statusHeight = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void frmParameterConversion::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Both margins are 0 until the constructor has measured them, and a layout made before that
    // would have no distances to keep.
    if (m_rightMargin > 0 || m_bottomMargin > 0) {
        Form_Resize();
        // The columns follow the window as they follow its activation.
        GridColumnsAutoSize();
    }
}

void frmParameterConversion::Form_Activate()
{
    GridColumnsAutoSize();
    // The conversion shows the hourglass; the window shows the arrow until it is unloaded.
    if (!m_savedPointer) {
        // Saved at the first activation only. By the next one the loop below has removed the
        // override pointers, and saving again would replace the caller's pointer with none.
        const QCursor *pointer = QApplication::overrideCursor();
        m_savedPointer = pointer ? std::optional<QCursor>(*pointer) : std::nullopt;
    }
    // Qt stacks override pointers, so a single restore could uncover another hourglass.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void frmParameterConversion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmParameterConversion::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event also comes when the window loses activation; that case is left out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// --- OK and Cancel ---------------------------------------------------------------------

void frmParameterConversion::cmdOK_Click()
{
    // Editing is ended before the table is read, and before P202 decides whether the twins are
    // copied.
    endEdit();
    if (isKvx09()) {
        // The user saw and edited P136 and P169 through their twins while P202 was above 2.
        const std::optional<double> controlType = decimalContent(m_uParameter->strContent[202]);
        // If P202 cannot be read as a number, P136 and P169 keep their own contents.
        if (controlType && *controlType > 2) {
            if (m_uParameter->blnExists[kTwin136])
                m_uParameter->strContent[136] = m_uParameter->strContent[kTwin136];
            if (m_uParameter->blnExists[kTwin169])
                m_uParameter->strContent[169] = m_uParameter->strContent[kTwin169];
        }
    }
    // Replaces the drive's whole table entry, not just the listed parameters.
    if (isDriveAddress(m_address))
        guParameter[std::size_t(m_address)] = *m_uParameter;
    // Set before accept(), because that ends exec() and the caller then asks ReturnState.
    m_state = true;
    accept();
}

// accept() and reject() both end here, so the placement is stored for OK and Cancel alike. It has
// to be stored before QDialog::done hides the window, and a window that was never shown stores
// nothing.
void frmParameterConversion::done(int result)
{
    if (isVisible())
        storeWindowPlacement(this, objectName(), Placement::PositionAndSize);
    QDialog::done(result);
}

void frmParameterConversion::cmdCancel_Click()
{
    // Closes an open editor first; whatever it leaves in the window's copy is dropped, since
    // nothing is written to guParameter here.
    endEdit();
    m_state = false;
    reject();
}
