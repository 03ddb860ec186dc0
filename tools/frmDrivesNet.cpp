/*
 * Shows the project's drives as a network picture and lets the user open, copy and delete address
 * data with the mouse. The constructor lays the labels over a canvas, loads the drive records,
 * then runs FillDriveDataLabels and RedrawAll. The texts in m_data decide which addresses are
 * occupied; from them RedrawAll derives the lit lines that the canvas paints and the label styles,
 * so it must follow a change of text. Events of the labels and the trash can arrive in
 * eventFilter, which handles clicks, starts drags and queues the drop handlers. After a click or a
 * failed file operation the texts come from the files again.
 */
#include "frmDrivesNet.h"

#include "DriveDrops.h"
#include "ToolsLogging.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/HandOff.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/MessageBox.h"
#include "records/DataClass.h"
#include "tools/TextIds.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUuid>
#include <memory>

namespace {

constexpr int kHelpContext = 71;
// Colours in the &H00BBGGRR form.
constexpr qint64 kLit = 0xFF0000; // blue
// With its top bit set this value exceeds a signed 32-bit int, which is why the colours are held
// in 64 bits.
constexpr qint64 kGreyText = 0x80000011;
constexpr qint64 kButtonFace = 0x8000000F;
constexpr qint64 kLightGrey = 0xE0E0E0;
constexpr qint64 kWhite = 0xFFFFFF;

QRect pixels(const QRectF &twips)
{
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y(), Qt::Vertical),
        twipsToPixels(twips.width()), twipsToPixels(twips.height(), Qt::Vertical)};
}

// A QLine is built from two end points, so x2 and y2 are converted as positions, not as a width
// and height as in the rectangle version.
QLine pixels(const QLineF &twips)
{
    return {twipsToPixels(twips.x1()), twipsToPixels(twips.y1(), Qt::Vertical),
        twipsToPixels(twips.x2()), twipsToPixels(twips.y2(), Qt::Vertical)};
}

void paintLabel(QLabel *label, qint64 background, qint64 text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colorFromBgr(background));
    palette.setColor(QPalette::WindowText, colorFromBgr(text));
    label->setPalette(palette);
    // A QLabel does not fill its own background by default; without this the Window colour set
    // above would not show.
    label->setAutoFillBackground(true);
}

// Renders the file for the given size, so a label must have its geometry before its size is passed
// here.
QPixmap graphic(const QString &file, const QSize &size)
{
    return QIcon(MyTarvenhold.strGraphics + u'/' + file).pixmap(size);
}

} // namespace

// The lines of the network, grey or lit, under the labels.
class frmDrivesNet::Canvas : public QWidget
{
public:
    // Only binds the reference: m_canvas is declared before m_lines in the window, so the lines
    // are not yet constructed at this point and must not be read here.
    Canvas(const NetworkLines &lines, QWidget *parent)
        : QWidget(parent)
        , m_lines(lines)
    {
        setObjectName(QStringLiteral("picNetwork"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const auto draw = [&](const QLineF &line, bool lit) {
            painter.setPen(QPen(colorFromBgr(lit ? kLit : kGreyText), 2));
            painter.drawLine(pixels(line));
        };
        // Later lines paint over earlier ones where they meet, so the shared lines drawn after
        // this loop end up on top of the drops and segments.
        for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
            draw(dropLine(address), m_lines.drop[std::size_t(address)]);
            draw(segmentLine(address), m_lines.segment[std::size_t(address)]);
        }
        draw(pcLine(), m_lines.pc);
        draw(vertical1120Line(), m_lines.vertical1120);
        draw(vertical2130Line(), m_lines.vertical2130);
    }

private:
    const NetworkLines &m_lines;
};

frmDrivesNet::frmDrivesNet()
    : ToolsWindow(QStringLiteral("frmDrivesNet"), texts::DrivesNetwork, kHelpContext)
    , m_canvas(new Canvas(m_lines, this))
    , m_token(QUuid::createUuid().toByteArray(QUuid::WithoutBraces))
{
    const QRect whole = pixels(pictureRect());
    m_canvas->setGeometry(whole);
    setFixedSize(whole.size());

    // Makes the widget a child of the canvas, so its rectangle counts from the canvas's corner and
    // it is drawn above the lines. There is no layout; positions come from the rectangle functions
    // alone.
    const auto place = [this](QWidget *widget, const QRectF &twips) {
        widget->setParent(m_canvas);
        widget->setGeometry(pixels(twips));
        return widget;
    };
    QFont small = font();
    small.setPointSizeF(7);
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        QLabel *number = namedWidget<QLabel>("lblAddress");
        // The thirty labels of a kind share one object name; eventFilter tells them apart by this
        // property.
        number->setProperty("index", address);
        // The empty tag keeps loadTexts from taking the address number for a text id. The tooltip
        // below is an id and does get replaced.
        number->setProperty("tag", QString());
        number->setText(FormatXX(address));
        number->setAlignment(Qt::AlignCenter);
        number->setToolTip(QString::number(texts::Address));
        number->installEventFilter(this);
        place(number, addressLabelRect(address));
        lblAddress[std::size_t(address)] = number;

        QLabel *info = namedWidget<QLabel>("lblInfo");
        info->setProperty("index", address);
        info->setProperty("tag", QString()); // its text is drive data, never a text id
        info->setFont(small);
        info->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        info->setFrameShape(QFrame::Box); // flat, no 3-D look
        // Only data labels and the trash can accept drops; without this Qt would send them no drag
        // events for eventFilter to judge.
        info->setAcceptDrops(true);
        info->installEventFilter(this);
        place(info, infoLabelRect(address));
        lblInfo[std::size_t(address)] = info;
    }

    imgPC = namedWidget<QLabel>("imgPC");
    // Placed before the picture is loaded, because the pixmap is made to the label's size.
    place(imgPC, pcPictureRect());
    imgPC->setPixmap(graphic(QStringLiteral("Icon/General/Computer.svg"), imgPC->size()));
    imgDeleteDrive = namedWidget<QLabel>("imgDeleteDrive");
    place(imgDeleteDrive, trashRect());
    imgDeleteDrive->setPixmap(
        graphic(QStringLiteral("Icon/General/Trash.svg"), imgDeleteDrive->size()));
    imgDeleteDrive->setAcceptDrops(true);
    imgDeleteDrive->installEventFilter(this);

    lblOnOffLine = namedWidget<QLabel>("lblOnOffLine");
    lblOnOffLine->setAlignment(Qt::AlignCenter);
    place(lblOnOffLine, statusRect());
    auto *lblMessage1 = namedWidget<QLabel>("lblMessage1");
    lblMessage1->setText(QString::number(texts::TrashHint));
    place(lblMessage1, hintRect(0));
    auto *lblMessage2 = namedWidget<QLabel>("lblMessage2");
    lblMessage2->setText(QString::number(texts::ClickHint));
    place(lblMessage2, hintRect(1));
    place(addOkButton(), okButtonRect());

    // Runs once the controls that carry ids exist. Tooltips set further down are therefore given
    // as finished texts, not as ids.
    loadTexts();
    DisplayMode(lblOnOffLine, QStringLiteral("Offline"));
    // guDrive has to be loaded first, since FillDriveDataLabels builds the texts from it and
    // RedrawAll then judges occupancy by those texts.
    File_ReadDrive(0);
    FillDriveDataLabels();
    RedrawAll();
    Cursor_Initialize();
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        lblInfo[std::size_t(address)]->setToolTip(languageText(texts::DriveDataTip));
        Cursor_SetLabel(lblAddress[std::size_t(address)]);
    }
    lblOnOffLine->setToolTip(languageText(texts::OnOffLineTip));
    Cursor_SetImage(imgDeleteDrive);
    finishLoading();
}

// The token ties the data to this window: the drag and drop cases of eventFilter refuse data for
// which draggedAddress finds no address under the same token.
QMimeData *frmDrivesNet::dragData(int address) const
{
    return driveMimeData(m_token, address);
}

// Judges by the stored text, not by the disk, so the answer is only as fresh as the last
// setDataText. The address indexes the table unchecked and must be within it.
bool frmDrivesNet::occupied(int address) const
{
    return !m_data[std::size_t(address)].isEmpty();
}

QString frmDrivesNet::dataText(int address) const
{
    return m_data[std::size_t(address)];
}

// Keeps the text in both forms so they cannot drift apart: "A\r\nB" stays as it is in m_data for
// the questions, while the label shows "A\nB".
void frmDrivesNet::setDataText(int address, const QString &text)
{
    m_data[std::size_t(address)] = text;
    lblInfo[std::size_t(address)]->setText(
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmDrivesNet::FillDriveDataLabels()
{
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        // A missing record file gives an empty text, whatever guDrive holds for that address.
        const bool exists
            = FileExists(resolveFileName(MyProject.strDriveFile[std::size_t(address)]));
        setDataText(address, exists ? driveDataText(guDrive[std::size_t(address)]) : QString());
    }
}

void frmDrivesNet::RedrawAll()
{
    std::array<bool, kDriveTableSize> taken{};
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        taken[std::size_t(address)] = occupied(address);
    // Assigned in place, because the canvas holds a reference to this member; update() then only
    // has to ask for a repaint.
    m_lines = litLines(taken);
    m_canvas->update();
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        StyleAddress(address);
}

void frmDrivesNet::StyleAddress(int address)
{
    QLabel *info = lblInfo[std::size_t(address)];
    QLabel *number = lblAddress[std::size_t(address)];
    const bool taken = occupied(address);
    paintLabel(info, taken ? kLightGrey : kButtonFace, taken ? kLit : kGreyText);
    paintLabel(number, taken ? kWhite : kButtonFace, taken ? kLit : kGreyText);
    QFont font = number->font();
    // Set both ways, so an address that has been emptied loses its bold number again.
    font.setBold(taken);
    number->setFont(font);
}

void frmDrivesNet::lblAddress_Click(int address)
{
    showHourglass();
    // Publishes the shared settings before the record window opens; the inner block then destroys
    // the DataClass object before the files are read again.
    ClassVars_Write();
    {
        auto data = std::make_unique<DataClass>();
        int intDriveAddress = address;
        data->showfrmDrive(intDriveAddress);
    }
    // The record window may have changed the files, so records, texts and picture are all rebuilt
    // in that order.
    File_ReadDrive(0);
    FillDriveDataLabels();
    RedrawAll();
    showDefaultPointer();
}

// Carries out a drop of one address on another. dropActionFor picks the action from both addresses
// and their occupancy; where a question is asked, an answer other than Yes returns before a text
// or file is touched.
void frmDrivesNet::lblInfo_DragDrop(int target, int source)
{
    using namespace platform::MessageStyle;
    const DropAction action = dropActionFor(source, target, occupied(source), occupied(target));
    if (action == DropAction::Nothing)
        return;
    if (action == DropAction::Overwrite
        && QDMsg(overwriteQuestion(source, dataText(source), target, dataText(target)),
               YesNo | Question, currentHelpFile())
            != platform::MessageAnswer::Yes)
        return;
    if (action == DropAction::DeleteBoth
        && QDMsg(deleteDestinationQuestion(target, dataText(target)), YesNo | Question,
               currentHelpFile())
            != platform::MessageAnswer::Yes)
        return;

    showHourglass();
    // The picture changes before the files do; if the file work fails, reportFault puts it right
    // from the disk. Dragging empty address 3 onto occupied 7 copies an empty text, which clears 7
    // as the deletion requires.
    setDataText(target, dataText(source));
    RedrawAll();
    // Relative file names used from here on resolve against the project folder.
    QDir::setCurrent(MyProject.strFolder);
    std::optional<DriveFilesFault> fault;
    if (action == DropAction::DeleteBoth) {
        RunWaveFileIfPossible(QStringLiteral("Clear.wav"), true);
        // Both deletions run even when the first fails. Only one fault is reported, and the
        // source's takes precedence over the target's.
        const std::optional<DriveFilesFault> sourceFault = deleteDriveFiles(source);
        const std::optional<DriveFilesFault> targetFault = deleteDriveFiles(target);
        fault = sourceFault ? sourceFault : targetFault;
    } else {
        // The drop sound waits for a successful copy, whereas the clearing sound above plays
        // before the deletion.
        fault = copyDriveFiles(source, target);
        if (!fault)
            RunWaveFileIfPossible(QStringLiteral("Drop.wav"), true);
    }
    showDefaultPointer();
    if (fault)
        reportFault(fault->textId, fault->subject);
}

void frmDrivesNet::imgDeleteDrive_DragDrop(int source)
{
    using namespace platform::MessageStyle;
    // The range check must come first: occupied() would otherwise index the table with an address
    // outside it.
    if (!isDriveAddress(source) || !occupied(source))
        return;
    if (QDMsg(deleteDriveQuestion(source, dataText(source)), YesNo | Question, currentHelpFile())
        != platform::MessageAnswer::Yes)
        return;
    RunWaveFileIfPossible(QStringLiteral("Clear.wav"), true);
    setDataText(source, {});
    RedrawAll();
    if (const std::optional<DriveFilesFault> fault = deleteDriveFiles(source))
        reportFault(fault->textId, fault->subject);
}

void frmDrivesNet::reportFault(int textId, const QString &subject)
{
    using namespace platform::MessageStyle;
    // The picture is rebuilt before the message appears, so it already shows what the stopped
    // operation left on the disk.
    File_ReadDrive(0);
    FillDriveDataLabels();
    RedrawAll();
    QDMsg(languageText(textId) + QStringLiteral("\r\n") + subject, Ok | Exclamation,
        currentHelpFile());
}

void frmDrivesNet::startDrag(int address)
{
    auto *drag = new QDrag(lblInfo[std::size_t(address)]);
    // The QDrag takes ownership of the mime data.
    drag->setMimeData(dragData(address));
    QPixmap icon(MyTarvenhold.strGraphics + QStringLiteral("/Icon/General/Panel3.ico"));
    // If the icon cannot be loaded, a snapshot of the label itself is dragged.
    drag->setPixmap(icon.isNull() ? lblInfo[std::size_t(address)]->grab() : icon);
    // Returns only when the drag has ended, so a drop in this window reaches eventFilter while
    // this call is still running.
    drag->exec(Qt::MoveAction);
}

// Zero is free to mean the trash can because addresses start at 1. Address labels are not drop
// targets and give -1.
int frmDrivesNet::dropTargetOf(QObject *watched) const
{
    if (watched == imgDeleteDrive)
        return 0;
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (watched == lblInfo[std::size_t(address)])
            return address;
    }
    return -1;
}

bool frmDrivesNet::eventFilter(QObject *watched, QEvent *event)
{
    // The trash can has no such property and yields 0, the same value that m_pressedAddress uses
    // for no press.
    const int index = watched->property("index").toInt();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched->objectName() == u"lblInfo") {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_pressedAddress = index;
                m_pressPosition = mouse->position().toPoint();
            }
        }
        break;
    case QEvent::MouseMove:
        if (watched->objectName() == u"lblInfo" && m_pressedAddress == index) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The drag starts once the horizontal and vertical movement add up to the system's
            // distance. If that is 10, a move of 6 and 4 starts it, and 5 and 4 does not.
            if ((mouse->buttons() & Qt::LeftButton)
                && (mouse->position().toPoint() - m_pressPosition).manhattanLength()
                    >= QApplication::startDragDistance()) {
                // Cleared before startDrag blocks, so that further moves cannot start a second
                // drag from the same press.
                m_pressedAddress = 0;
                startDrag(index);
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        m_pressedAddress = 0;
        if (watched->objectName() == u"lblAddress") {
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *label = static_cast<QWidget *>(watched);
            // Releasing outside the label cancels the click, as with a button.
            if (mouse->button() == Qt::LeftButton
                && label->rect().contains(mouse->position().toPoint())) {
                lblAddress_Click(index);
                return true;
            }
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (dropTargetOf(watched) >= 0 && draggedAddress(drag->mimeData(), m_token))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const int target = dropTargetOf(watched);
        const std::optional<int> source = draggedAddress(drop->mimeData(), m_token);
        if (target < 0 || !source) {
            qCInfo(lcTools) << "ignored a drop that did not start in this window";
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The questions and file work run once the drag has ended.
        const int from = *source;
        // The addresses are captured by value because the event is gone when the call runs. With
        // this window as context, Qt drops the call if the window is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, target, from] {
                if (target == 0)
                    imgDeleteDrive_DragDrop(from);
                else
                    lblInfo_DragDrop(target, from);
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return ToolsWindow::eventFilter(watched, event);
}
