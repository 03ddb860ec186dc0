// The parameter window: its controls, loading, layout and stored layout, footnotes, help
// and closing. The online cycle, the entry of values and the export and printout live in
// the files frmParameters*.cpp beside this one.
#include "frmParameters.h"

#include "CommunicateLogging.h"
#include "ParameterGridView.h"
#include "ParameterProgress.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/ValueEntry.h"
#include "parameters/TextIds.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "wizards/modecheck/OperatingMode.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr auto kSection = "frmParameters";
constexpr auto kOptionsSection = "MyConf";
constexpr auto kMaximized = "strMaximizedfrmParameters";
constexpr int kOfflineHelpContext = 51;
constexpr int kOnlineHelpContext = 65;
constexpr int kContents = 0; // the help file's first page

// Layout in twips. The grid and the note box keep 240 from the window's width; the
// FUNCTION column takes what the other columns leave, less 300 for the scroll bar.
constexpr int kMargin = 120;
constexpr int kGap = 60;
constexpr int kButtonGap = 120;
constexpr int kFunctionAllowance = 240 + 300;
constexpr int kNoteButtonWidth = 420;
constexpr int kNoteButtonHeight = 300;
constexpr int kNoteHeight = 600;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
// The widths the columns have before any are stored.
constexpr std::array<int, kGridColumns> kDesignWidths
    = {700, 700, 3500, 2600, 1500, 1600, 800, 1100};

int px(double twips)
{
    return twipsToPixels(twips);
}
int pxv(double twips)
{
    return twipsToPixels(twips, Qt::Vertical);
}

QString twips(int pixels, Qt::Orientation orientation = Qt::Horizontal)
{
    return QString::number(qRound(pixelsToTwips(pixels, orientation)));
}

// A stored measure in twips, or the default when it is missing or not a number.
double storedTwips(const platform::SettingsStore &store, const QString &key, double fallback)
{
    bool ok = false;
    const double value = store.get(QString::fromLatin1(kSection), key).trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *control = new QPushButton(caption, parent);
    control->setObjectName(name);
    control->setAutoDefault(false);
    return control;
}

QLabel *label(const QString &name, QWidget *parent)
{
    auto *control = new QLabel(parent);
    control->setObjectName(name);
    control->setAlignment(Qt::AlignCenter);
    control->setFrameShape(QFrame::Panel);
    control->setFrameShadow(QFrame::Sunken);
    return control;
}

QSize screenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    return {
        qRound(pixelsToTwips(area.width())), qRound(pixelsToTwips(area.height(), Qt::Vertical))};
}

} // namespace

frmParameters::frmParameters(int address, OperatingModeCheck check, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint)
    , m_grid(address)
    , m_operatingModeCheck(std::move(check))
    , m_helpContext(kOfflineHelpContext)
{
    if (!m_operatingModeCheck)
        m_operatingModeCheck
            = [](int &intDriveAddress) { return OperatingModeKVX09(intDriveAddress); };
    showHourglass();
    buildWindow();
    LoadResStrings(this);
    // Every key the window receives passes the window first (its click sound).
    qApp->installEventFilter(this);
    m_txtNew->hide();
    m_cmdEnter->hide();
    m_cmdEsc->hide();
    m_grid.InitGridVars();
    m_grid.setMonitoringTimer({[this] { return m_monitoring; },
        [this](bool enabled) {
            m_monitoring = enabled;
            if (enabled)
                m_tmrMonitoring->start();
            else
                m_tmrMonitoring->stop();
        }});
    LoadFormIcon(this);
    restoreLayout();
    Cursor_Initialize();
    for (QPushButton *control : {m_cmdPrint, m_cmdOK, m_cmdHelp})
        Cursor_SetCommandButton(control);
    showDefaultPointer();
    DisplayMode(m_lblOnOffLine, QStringLiteral("Offline"));
    m_dteMonitoringStart = QDateTime::currentDateTime();
    DisplayElapsedTime(m_lblElapsedTime, ElapsedTime(m_dteMonitoringStart, m_dteMonitoringStart));
}

frmParameters::~frmParameters()
{
    qApp->removeEventFilter(this);
}

void frmParameters::buildWindow()
{
    setObjectName(QString::fromLatin1(kSection));
    m_msgParameters = new ParameterGridView(this);
    m_msgParameters->setGridModel(&m_grid.model());
    QFont gridFont(QStringLiteral("Arial"), 8);
    m_msgParameters->setFont(gridFont);
    m_msgParameters->frozenView()->setFont(gridFont);
    connect(
        m_msgParameters, &ParameterGridView::rowClicked, this, &frmParameters::msgParameters_Click);

    m_rtfNote = new QTextEdit(this);
    m_rtfNote->setObjectName(QStringLiteral("rtfNote"));
    m_rtfNote->setReadOnly(true);
    for (int k = 1; k <= int(m_cmdNote.size()); ++k) {
        QPushButton *note
            = button(QStringLiteral("cmdNote%1").arg(k), QStringLiteral("(%1)").arg(k), this);
        note->setProperty("tag", QString()); // the caption is no text id
        connect(note, &QPushButton::clicked, this, [this, k] { cmdNote_Click(k); });
        m_cmdNote[std::size_t(k - 1)] = note;
    }
    m_cmdExport = button(QStringLiteral("cmdExport"), QString::number(texts::ExportButton), this);
    m_cmdViewHideRows = button(
        QStringLiteral("cmdViewHideRows"), QString::number(texts::ViewHideRowsButton), this);
    m_cmdPrint = button(QStringLiteral("cmdPrint"), QString::number(texts::PrintButton), this);
    m_cmdPrint->hide(); // the offline editor shows it
    m_cmdOK = button(QStringLiteral("cmdOK"), QString::number(texts::Ok), this);
    m_cmdHelp = button(QStringLiteral("cmdHelp"), QString::number(texts::HelpButton), this);
    connect(m_cmdExport, &QPushButton::clicked, this, &frmParameters::cmdExport_Click);
    connect(m_cmdViewHideRows, &QPushButton::clicked, this, &frmParameters::cmdViewHideRows_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, &frmParameters::cmdPrint_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmParameters::cmdOK_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &frmParameters::cmdHelp_Click);

    m_txtNew = new ValueEntryEdit(this);
    m_txtNew->setObjectName(QStringLiteral("txtNew"));
    m_cmdEnter = button(QStringLiteral("cmdEnter"), QString::number(texts::EnterButton), this);
    m_cmdEsc = button(QStringLiteral("cmdEsc"), QString::number(texts::EscButton), this);
    connect(m_txtNew, &ValueEntryEdit::keyPressed, this, [this](int key) {
        if (key == kKeyEnter || key == kKeyEsc)
            txtNew_KeyPress(key);
    });
    connect(m_txtNew, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!ValidateNumeric(text))
            m_txtNew->clear();
    });
    connect(m_cmdEnter, &QPushButton::clicked, this, [this] {
        RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
        txtNew_KeyPress(kKeyEnter);
    });
    connect(m_cmdEsc, &QPushButton::clicked, this, [this] {
        RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
        txtNew_KeyPress(kKeyEsc);
    });

    m_lblOnOffLine = label(QStringLiteral("lblOnOffLine"), this);
    m_lblElapsedTime = label(QStringLiteral("lblElapsedTime"), this);
    m_lblDriveAddress = label(QStringLiteral("lblDriveAddress"), this);
    m_lblType = label(QStringLiteral("lblType"), this);
    m_imgRefresh = label(QStringLiteral("imgRefresh"), this);
    m_imgRefresh->setFrameShape(QFrame::NoFrame);
    m_imgRefresh->setText(QStringLiteral("\u21BB"));
    m_imgRefresh->hide();

    m_tmrMonitoring = new QTimer(this);
    m_tmrMonitoring->setObjectName(QStringLiteral("tmrMonitoring"));
    m_tmrMonitoring->setInterval(1000);
    connect(m_tmrMonitoring, &QTimer::timeout, this, &frmParameters::tmrMonitoring_Timer);
    m_tmrElapsedTime = new QTimer(this);
    m_tmrElapsedTime->setObjectName(QStringLiteral("tmrElapsedTime"));
    m_tmrElapsedTime->setInterval(500);
    connect(m_tmrElapsedTime, &QTimer::timeout, this, &frmParameters::tmrElapsedTime_Timer);
}

bool frmParameters::LoadFilesIntoWindow(bool blnLoadParametersYesNo)
{
    const int address = m_grid.address();
    if (!isDriveAddress(address))
        return false;
    bool loaded = false;
    {
        ParameterProgress progress(languageText(texts::Loading), 3);
        if (ReadFile_Driver(address)) {
            progress.step(1, false);
            m_parametersFile = ConcFileName_XX_par(address);
            if (blnLoadParametersYesNo) {
                ReadFile_ParametersXX(address, true);
                if (!gstrParametersFile.isEmpty())
                    m_parametersFile = gstrParametersFile;
            }
            progress.step(2, false);
            loaded = m_grid.LoadFile_DriverIntoGrid();
            progress.step(3, false);
        }
    }
    if (!loaded)
        return false;
    WaitForEventsToFinish(1);

    tParameter &table = guParameter[std::size_t(address)];
    if (!table.strNote1.isEmpty())
        m_rtfNote->setPlainText(languageText(texts::Note) + QStringLiteral(" : ") + table.strNote1);
    else
        m_cmdNote[0]->setEnabled(false);
    bool anyNote = m_cmdNote[0]->isEnabled();
    for (int k = 2; k <= int(m_cmdNote.size()); ++k) {
        const bool present = !footnote(table, k).isEmpty();
        m_cmdNote[std::size_t(k - 1)]->setVisible(present);
        anyNote = anyNote || present;
    }
    m_rtfNote->setEnabled(anyNote);
    return true;
}

void frmParameters::disableElapsedTime()
{
    m_lblElapsedTime->setEnabled(false);
    m_lblElapsedTime->clear();
    QPalette palette = m_lblElapsedTime->palette();
    palette.setColor(QPalette::Window, colorFromBgr(gridcolour::GreyText));
    m_lblElapsedTime->setAutoFillBackground(true);
    m_lblElapsedTime->setPalette(palette);
}

void frmParameters::cmdNote_Click(int k)
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    m_rtfNote->setPlainText(languageText(texts::Note) + QStringLiteral(" : ")
        + footnote(guParameter[std::size_t(m_grid.address())], k));
}

void frmParameters::cmdViewHideRows_Click()
{
    m_grid.cmdViewHideRows_Click();
}

void frmParameters::cmdHelp_Click()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    if (!MyTarvenhold.strHelps.isEmpty())
        QDir::setCurrent(MyTarvenhold.strHelps);
    m_helpContext = isOnline() ? kOnlineHelpContext : kOfflineHelpContext;
    platform::showHelp(currentHelpFile(), kContents);
}

void frmParameters::cmdOK_Click()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    // Also before the window is shown (a first poll that ends the command).
    done(QDialog::Accepted);
}

// ---- Layout ----

void frmParameters::restoreLayout()
{
    const platform::SettingsStore store;
    const QSize screen = screenTwips();
    if (MyConf.strMaximizedfrmParameters != u"Yes") {
        m_intLastWindowState = 0;
        setWindowState(Qt::WindowNoState);
        const double width = storedTwips(store, QStringLiteral("Width"), screen.width());
        const double height = storedTwips(store, QStringLiteral("Height"), screen.height() - 1000);
        resize(px(width), pxv(height));
        move(px(storedTwips(store, QStringLiteral("Left"), 0)),
            pxv(storedTwips(store, QStringLiteral("Top"), 0)));
        // A modal window off every screen would hold the program unseen; the defaults
        // (the screen's size) are the client's, which a frame makes larger still.
        keepWindowOnScreen(this);
        for (int column = 0; column < kGridColumns; ++column)
            m_msgParameters->setColumnWidthTwips(column,
                storedTwips(store, QStringLiteral("ColWidth%1").arg(column),
                    kDesignWidths[std::size_t(column)]));
    } else {
        m_intLastWindowState = 2;
        setWindowState(Qt::WindowMaximized);
        for (int column = 0; column < kGridColumns; ++column)
            m_msgParameters->setColumnWidthTwips(column,
                storedTwips(store, QStringLiteral("ColWidth%1Maximized").arg(column),
                    kDesignWidths[std::size_t(column)]));
    }
    // The controls take their places now: the first poll runs before the window shows.
    ResizeControls();
    fillFunctionColumn();
    PositionControls();
}

void frmParameters::fillFunctionColumn()
{
    int others = 0;
    for (int column = 0; column < kGridColumns; ++column) {
        if (column != ColFunction)
            others += m_msgParameters->columnWidth(column);
    }
    const int width = this->width() - px(kFunctionAllowance) - others;
    if (width > 0)
        m_msgParameters->setColumnWidth(ColFunction, width);
}

void frmParameters::ResizeControls()
{
    const int width = this->width() - px(2 * kMargin);
    const int gridHeight = height() - pxv(kMargin) - pxv(kGap) - pxv(kNoteButtonHeight) - pxv(kGap)
        - pxv(kNoteHeight) - pxv(kButtonGap) - pxv(kButtonHeight) - pxv(kButtonGap);
    if (width <= 0 || gridHeight <= 0)
        return; // too small: the next resize lays the window out again
    m_msgParameters->setGeometry(px(kMargin), pxv(kMargin), width, gridHeight);
    const int noteTop = m_msgParameters->geometry().bottom() + 1 + pxv(kGap);
    for (std::size_t k = 0; k < m_cmdNote.size(); ++k)
        m_cmdNote[k]->setGeometry(px(kMargin + int(k) * kNoteButtonWidth), noteTop,
            px(kNoteButtonWidth), pxv(kNoteButtonHeight));
    m_rtfNote->setGeometry(
        px(kMargin), noteTop + pxv(kNoteButtonHeight) + pxv(kGap), width, pxv(kNoteHeight));
}

void frmParameters::PositionControls()
{
    const int top = m_rtfNote->geometry().bottom() + 1 + pxv(kButtonGap);
    const QList<QPushButton *> buttons{
        m_cmdExport, m_cmdViewHideRows, m_cmdPrint, m_cmdOK, m_cmdHelp};
    int left = width() - px(60) - int(buttons.size()) * (px(kButtonGap) + px(kButtonWidth));
    for (QPushButton *control : buttons) {
        control->setGeometry(left, top, px(kButtonWidth), pxv(kButtonHeight));
        left += px(kButtonWidth) + px(kButtonGap);
    }
    // The link state, the elapsed time, the address and the model at the left.
    int x = px(kMargin);
    for (QLabel *control : {m_lblOnOffLine, m_lblElapsedTime, m_lblDriveAddress, m_lblType}) {
        const int labelWidth = control == m_lblType ? px(2000) : px(1200);
        control->setGeometry(x, top, labelWidth, pxv(kButtonHeight));
        x += labelWidth + px(kGap);
    }
    m_imgRefresh->setGeometry(x, top, px(kButtonHeight), pxv(kButtonHeight));
}

void frmParameters::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    ResizeControls();
    fillFunctionColumn();
    PositionControls();
    m_intLastWindowState = isMaximized() ? 2 : 0;
}

void frmParameters::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized()) {
        m_intLastWindowState = 1;
        return;
    }
    if (m_intLastWindowState == 2 && !isMaximized()) {
        // Back from the maximised state: the stored normal size, place and widths.
        const platform::SettingsStore store;
        const QSize screen = screenTwips();
        resize(px(storedTwips(store, QStringLiteral("Width"), screen.width() - 1000)),
            pxv(storedTwips(store, QStringLiteral("Height"), screen.height() - 1000)));
        move(px(storedTwips(store, QStringLiteral("Left"), 500)),
            pxv(storedTwips(store, QStringLiteral("Top"), 500)));
        keepWindowOnScreen(this);
        for (int column = 0; column < kGridColumns; ++column)
            m_msgParameters->setColumnWidthTwips(column,
                storedTwips(store, QStringLiteral("ColWidth%1").arg(column),
                    m_msgParameters->columnWidthTwips(column)));
        ResizeControls();
        fillFunctionColumn();
        PositionControls();
    }
    m_intLastWindowState = isMaximized() ? 2 : 0;
}

void frmParameters::storeLayout()
{
    platform::SettingsStore store;
    const QString section = QString::fromLatin1(kSection);
    QString maximized = QStringLiteral("No");
    if (isMaximized()) {
        maximized = QStringLiteral("Yes");
        for (int column = 0; column < kGridColumns; ++column)
            store.save(section, QStringLiteral("ColWidth%1Maximized").arg(column),
                QString::number(m_msgParameters->columnWidthTwips(column)));
    } else if (!isMinimized()) {
        for (int column = 0; column < kGridColumns; ++column)
            store.save(section, QStringLiteral("ColWidth%1").arg(column),
                QString::number(m_msgParameters->columnWidthTwips(column)));
        store.save(section, QStringLiteral("Left"), twips(x()));
        store.save(section, QStringLiteral("Top"), twips(y(), Qt::Vertical));
        store.save(section, QStringLiteral("Width"), twips(width()));
        store.save(section, QStringLiteral("Height"), twips(height(), Qt::Vertical));
    }
    MyConf.strMaximizedfrmParameters = maximized;
    store.save(QString::fromLatin1(kOptionsSection), QString::fromLatin1(kMaximized), maximized);
}

// ---- Keys and closing ----

// Clicks already queued when the entry opens (input held up by a poll) were aimed at the
// grid: the box and its buttons, which appear under them, take none of them, and a button
// the click would focus does not take the focus from the box. The keys queued with them are
// the value, typed into the box. Whatever comes after the queued input reaches the entry as
// usual, but for the second click of a double-click on the grid (takesEntryClick).
void frmParameters::refuseQueuedClicks()
{
    m_entryTakesClicks = false;
    for (QPushButton *control : {m_cmdEnter, m_cmdEsc})
        control->setFocusPolicy(Qt::NoFocus);
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_entryTakesClicks = true;
            for (QPushButton *control : {m_cmdEnter, m_cmdEsc})
                control->setFocusPolicy(Qt::StrongFocus);
        },
        Qt::QueuedConnection);
}

// The entry opens at the first click on the grid; the second click of a double-click,
// which comes later, was aimed at the grid too, whatever part of the entry now lies under
// it. A click counts as the user's own once the double-click time has passed since the
// grid's last mouse event.
bool frmParameters::takesEntryClick(const QMouseEvent &click) const
{
    const auto interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return m_entryTakesClicks && click.timestamp() >= m_lastGridMouseEvent + interval;
}

bool frmParameters::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto &mouse = static_cast<const QMouseEvent &>(*event);
        if (watched == m_txtNew || watched == m_cmdEnter || watched == m_cmdEsc) {
            if (!takesEntryClick(mouse))
                return true;
        } else if (watched->isWidgetType()
            && m_msgParameters->isAncestorOf(static_cast<QWidget *>(watched))) {
            m_lastGridMouseEvent = mouse.timestamp();
        }
        break;
    }
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // The first receiver of a key is the focus widget (the window when none has it);
        // the same key passed on to its parents sounds no more.
        const QWidget *focus = QApplication::focusWidget();
        const QWidget *receiver = static_cast<QWidget *>(watched);
        if (receiver->window() == this && receiver == (focus ? focus : this))
            RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    }
    return QDialog::eventFilter(watched, event);
}

void frmParameters::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), m_helpContext);
        return;
    }
    // Esc closes the entry box (which keeps it), never the window.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// OK, the close box and a poll whose operating-mode check failed all end here.
void frmParameters::done(int result)
{
    if (!m_unloaded) {
        if (!Form_Unload())
            return;
        m_unloaded = true;
    }
    QDialog::done(result);
}

bool frmParameters::Form_Unload()
{
    if (!isOnline() && m_offersToSave && m_grid.blnContentChanged) {
        const int answer = QDMsg(languageText(texts::SaveQuestion),
            platform::MessageStyle::YesNoCancel | platform::MessageStyle::Question,
            currentHelpFile());
        if (answer == platform::MessageAnswer::Yes) {
            showHourglass();
            WaitForEventsToFinish(1);
            const bool written = m_grid.WriteFile_FromGrid(m_parametersFile);
            showDefaultPointer();
            if (!written) {
                // Nothing is lost: the grid stays open and the old file as it was.
                QDMsg(languageText(texts::FileNotWritten) + m_parametersFile,
                    platform::MessageStyle::Exclamation, currentHelpFile());
                return false;
            }
        } else if (answer != platform::MessageAnswer::No) {
            return false;
        }
    }
    m_monitoring = false;
    m_tmrMonitoring->stop();
    m_tmrElapsedTime->stop();
    storeLayout();
    Sound_CloseWindow();
    if (!isMinimized() && !isMaximized() && isVisible())
        WipeFormInPlace(this);
    return true;
}
