/*
 * Pairs a parameter set of the project with a drive on the link and starts the transfer between
 * them. Choosing a source shows its data and resets the destination; choosing a destination
 * identifies the drive there, and CanWrite leaves the start button enabled only if the types
 * agree. Starting identifies the drive again, then picks plain writing or conversion by comparing
 * firmware versions. The source must be selected before the destination, since the check compares
 * against it. A transfer that reports it finished closes the window.
 */
#include "frmCopy.h"

#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "conversion/ConversionTypes.h"
#include "drivecomm/DriveIdentification.h"
#include "parameters/TextIds.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 63;
constexpr auto kSection = "frmCopy";

void playClick()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
}

void playRefusal()
{
    RunWaveFileIfPossible(QStringLiteral("Ringout.wav"), true);
}

QLabel *driveLabel(const QString &name, int toolTipId, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setToolTip(QString::number(toolTipId));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The labels are empty when the window's size is fixed, so this reserves their room: 1800
    // twips are 1.25 inches.
    label->setMinimumWidth(twipsToPixels(1800));
    return label;
}

QComboBox *addressList(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setToolTip(QString::number(texts::Address));
    return combo;
}

QString driveCaption(const tDrive &drive)
{
    return drive.strType + QStringLiteral(" v") + drive.strFirmwareVersion;
}

} // namespace

// Gives m_transfer a callback that disables the whole window; cmdStart_Click enables it again when
// the window stays open.
frmCopy::frmCopy(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_transfer([this] { setEnabled(false); })
{
    showHourglass();
    buildWindow();
    LoadResStrings(this);
    // The constructor does not enable the source list again. SearchStringInComboBox can still
    // select in it, because a disabled list only ignores the user.
    m_cboSourceAddress->setEnabled(false);
    m_cboDestinationAddressFree->setEnabled(false);
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        // Sources are only the addresses whose drive file exists, while each address in the range
        // can be a destination. Positions therefore differ from addresses: with files for 3 and 5
        // only, entry 1 of the source list is address 5.
        if (FileExists(resolveFileName(MyProject.strDriveFile[std::size_t(address)])))
            m_cboSourceAddress->addItem(FormatXX(address));
        m_cboDestinationAddressFree->setEnabled(true);
        m_cboDestinationAddressFree->addItem(FormatXX(address));
    }
    // Nothing is chosen until the opener selects the source.
    m_cboSourceAddress->setCurrentIndex(-1);
    m_cboDestinationAddressFree->setCurrentIndex(-1);
    m_cmdStart->setEnabled(false);
    LoadFormIcon(this);
    Cursor_Initialize();
    Cursor_SetCommandButton(m_cmdOK);
    Cursor_SetCommandButton(m_cmdStart);
    adjustSize();
    setFixedSize(sizeHint());
    restoreWindowPlacement(this, QString::fromLatin1(kSection));
    if (!MyTarvenhold.strHelps.isEmpty())
        QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

void frmCopy::buildWindow()
{
    setObjectName(QString::fromLatin1(kSection));
    setWindowTitle(QString::number(texts::WriteParametersToDrive));

    m_fraSource = new QGroupBox(QString::number(texts::Source), this);
    m_fraSource->setObjectName(QStringLiteral("fraSource"));
    m_cboSourceAddress = addressList(QStringLiteral("cboSourceAddress"), m_fraSource);
    m_lblSourceDrive = driveLabel(QStringLiteral("lblSourceDrive"), texts::Type, m_fraSource);
    m_lblSourceTag = driveLabel(QStringLiteral("lblSourceTag"), texts::Tag, m_fraSource);
    auto *source = new QHBoxLayout(m_fraSource);
    source->addWidget(m_cboSourceAddress);
    source->addWidget(m_lblSourceDrive);
    source->addWidget(m_lblSourceTag);

    m_fraDestinationFree = new QGroupBox(QString::number(texts::Destination), this);
    m_fraDestinationFree->setObjectName(QStringLiteral("fraDestinationFree"));
    m_cboDestinationAddressFree
        = addressList(QStringLiteral("cboDestinationAddressFree"), m_fraDestinationFree);
    m_lblDestinationDriveFree
        = driveLabel(QStringLiteral("lblDestinationDriveFree"), texts::Type, m_fraDestinationFree);
    m_lblDestinationTagFree
        = driveLabel(QStringLiteral("lblDestinationTagFree"), texts::Tag, m_fraDestinationFree);
    auto *destination = new QHBoxLayout(m_fraDestinationFree);
    destination->addWidget(m_cboDestinationAddressFree);
    destination->addWidget(m_lblDestinationDriveFree);
    destination->addWidget(m_lblDestinationTagFree);

    m_cmdStart = new QPushButton(QString::number(texts::Start), this);
    m_cmdStart->setObjectName(QStringLiteral("cmdStart"));
    m_cmdStart->setToolTip(QString::number(texts::StartToolTip));
    // Despite its name this button carries the Cancel caption, and its handler rejects the window.
    m_cmdOK = new QPushButton(QString::number(texts::Cancel), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QString::number(texts::CancelToolTip));
    // With autoDefault off on both buttons, pressing Enter in the window neither starts a transfer
    // nor cancels.
    m_cmdOK->setAutoDefault(false);
    m_cmdStart->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdStart);
    buttons->addWidget(m_cmdOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fraSource);
    layout->addWidget(m_fraDestinationFree);
    layout->addLayout(buttons);

    // A choice of the user; the opener's choice goes through SearchStringInComboBox.
    connect(m_cboSourceAddress, &QComboBox::activated, this, &frmCopy::cboSourceAddress_Click);
    connect(m_cboDestinationAddressFree, &QComboBox::activated, this,
        &frmCopy::cboDestinationAddressFree_Click);
    connect(m_cmdStart, &QPushButton::clicked, this, &frmCopy::cmdStart_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmCopy::cmdOK_Click);
}

// Selects by exact text and then calls the handler itself, because activated does not fire for a
// selection made in code. A text not in the list clears the selection and runs no handler.
void frmCopy::SearchStringInComboBox(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly);
    combo->setCurrentIndex(index);
    if (index < 0)
        return;
    if (combo == m_cboSourceAddress)
        cboSourceAddress_Click();
    else if (combo == m_cboDestinationAddressFree)
        cboDestinationAddressFree_Click();
}

// Reads the address from the entry's text, since its position is not the address. 0 stands for no
// usable address: nothing selected, not a number, or outside the drive range.
int frmCopy::selectedAddress(const QComboBox *combo) const
{
    if (combo->currentIndex() < 0)
        return 0;
    bool ok = false;
    const int address = combo->currentText().toInt(&ok);
    return ok && isDriveAddress(address) ? address : 0;
}

void frmCopy::cboSourceAddress_Click()
{
    const int source = selectedAddress(m_cboSourceAddress);
    if (source == 0)
        return;
    const tDrive &drive = guDrive[std::size_t(source)];
    m_lblSourceDrive->setText(driveCaption(drive));
    m_lblSourceTag->setText(drive.strTag);
    // The earlier check compared the destination with the previous source, so its result is
    // dropped and a destination must be chosen again before starting.
    m_lblDestinationDriveFree->clear();
    m_lblDestinationTagFree->clear();
    m_cboDestinationAddressFree->setCurrentIndex(-1);
    m_cmdStart->setEnabled(false);
}

void frmCopy::cboDestinationAddressFree_Click()
{
    const int source = selectedAddress(m_cboSourceAddress);
    const int destination = selectedAddress(m_cboDestinationAddressFree);
    // Without a source there is nothing to compare the drive with.
    if (destination == 0 || source == 0)
        return;
    showHourglass();
    playClick();
    tDrive found;
    CanWrite(source, destination, found);
    showDefaultPointer();
}

// Identifies the drive at the destination and accepts it only if it has the source's type.
// uDestination is overwritten whatever the result. Firmware is not compared here but in
// cmdStart_Click.
bool frmCopy::CanWrite(int intSource, int intDestination, tDrive &uDestination)
{
    uDestination = VerifyIfDriveConnected(intDestination);
    // Enabled first and disabled again on both refusing paths, so it stays on only when the result
    // is true.
    m_cmdStart->setEnabled(true);
    // An empty type means that no drive was identified: the label is cleared and the refusal sound
    // plays, without the message box that a different type gets.
    if (!uDestination.strType.isEmpty()) {
        m_lblDestinationDriveFree->setText(driveCaption(uDestination));
        if (uDestination.strType == guDrive[std::size_t(intSource)].strType)
            return true;
        playRefusal();
        QDMsg(languageText(texts::DifferentFeatures), platform::MessageStyle::Exclamation,
            currentHelpFile(), kHelpContext);
        m_cmdStart->setEnabled(false);
        return false;
    }
    playRefusal();
    m_lblDestinationDriveFree->clear();
    m_cmdStart->setEnabled(false);
    return false;
}

void frmCopy::cmdStart_Click()
{
    showHourglass();
    playClick();
    const int source = selectedAddress(m_cboSourceAddress);
    const int destination = selectedAddress(m_cboDestinationAddressFree);
    tDrive found;
    bool finished = false;
    // The drive is identified anew, because another one may have been connected at this address
    // since it was chosen. CanWrite also fills found, which the transfer needs.
    if (source != 0 && destination != 0 && CanWrite(source, destination, found)) {
        const QString &version = guDrive[std::size_t(source)].strFirmwareVersion;
        // Versions are compared by key, not as raw text. Equal keys write directly, a KVX-09 with
        // a different version is converted, and other models are refused. CanWrite has already
        // matched the types, so testing the source's model covers the destination too.
        if (versionKey(version) == versionKey(found.strFirmwareVersion)) {
            finished = m_transfer.WriteParametersFromTo(source, destination, found);
        } else if (guDrive[std::size_t(source)].strType == model::KVX09) {
            finished = m_transfer.WriteConversion(source, destination, found);
        } else {
            QDMsg(languageText(texts::DifferentFirmware), platform::MessageStyle::Information,
                currentHelpFile(), kHelpContext);
            playRefusal();
        }
    }
    showDefaultPointer();
    if (finished) {
        accept();
        return;
    }
    // A write path that was declined or wrote nothing gives the window back.
    setEnabled(true);
}

void frmCopy::cmdOK_Click()
{
    playClick();
    reject();
}

void frmCopy::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmCopy::done(int result)
{
    // accept and reject both arrive here; the flag keeps unloading to a single run, before
    // QDialog::done hides the window.
    if (!m_unloaded) {
        m_unloaded = true;
        unloadWindow(this, QString::fromLatin1(kSection));
    }
    QDialog::done(result);
}

// Opens the window with the same address preset on both sides; an address outside the drive range
// opens nothing.
void ShowCopyCommand(int intDriveAddress)
{
    if (!isDriveAddress(intDriveAddress))
        return;
    gintDriveAddress = intDriveAddress;
    frmCopy window;
    // Source first: its handler clears the destination, and the destination's handler does nothing
    // without a source. If the address has no drive file, the source stays unselected and the
    // start button disabled.
    window.SearchStringInComboBox(window.cboSourceAddress(), FormatXX(intDriveAddress));
    // Checks the drive at once, so the message about a different type can come before the window
    // is shown.
    window.SearchStringInComboBox(window.cboDestinationAddressFree(), FormatXX(intDriveAddress));
    window.exec();
}
