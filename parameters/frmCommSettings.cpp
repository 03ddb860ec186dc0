/*
 * Lets the user edit a working copy of the serial-link settings and tries a port as soon as it is
 * selected. The constructor builds the controls, loads their texts, and only then fills the lists,
 * connects their handlers and selects the current values, so the first selection takes the same
 * path as a user's choice. A port choice stores the number, lists the devices for it and runs the
 * test, which reads both from the members. OK publishes the copy and the chosen devices; the other
 * ways out drop them.
 */
#include "frmCommSettings.h"

#include "common/Lists.h"
#include "common/MousePointer.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "parameters/TextIds.h"
#include "platform/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 68;
constexpr auto kSection = "frmCommSettings";
// The colours of the port's state (&H00BBGGRR).
constexpr qint64 kAvailableColour = 0x339900;
constexpr qint64 kNotAvailableColour = 0xFF;

// The entry of a value in a list whose entry i stands for i + 1; -1 (no entry) for a value
// the list does not hold, which then stays as it is until the user picks another.
void selectValue(QComboBox *list, int value)
{
    // With 16 entries, 3 selects entry 2, while 0 and 17 both give -1.
    list->setCurrentIndex(value >= 1 && value <= list->count() ? value - 1 : -1);
}

QLabel *label(const QString &name, int textId, QWidget *parent)
{
    auto *control = new QLabel(QString::number(textId), parent);
    control->setObjectName(name);
    control->setFrameShape(QFrame::NoFrame);
    return control;
}

QComboBox *list(const QString &name, QWidget *parent)
{
    auto *control = new QComboBox(parent);
    control->setObjectName(name);
    return control;
}

QPushButton *button(const QString &name, int textId, int toolTipId, QWidget *parent)
{
    auto *control = new QPushButton(QString::number(textId), parent);
    control->setObjectName(name);
    control->setToolTip(QString::number(toolTipId));
    return control;
}

} // namespace

frmCommSettings::frmCommSettings(DeviceList listDevices, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_uConfEdit(MyConf)
    , m_listDevices(std::move(listDevices))
{
    buildWindow();
    LoadResStrings(this);
    LoadFormIcon(this);
    // Comes after LoadResStrings, so the numbers in the lists and the port status, which is
    // already language text, are not there yet when it goes over the window.
    fillLists();
    // A value other than Yes or No leaves the box unticked and the setting as it is until the user
    // clicks the box.
    if (m_uConfEdit.strCommunicateWithTest == u"Yes")
        m_chkCommunicateWithTest->setChecked(true);
    else if (m_uConfEdit.strCommunicateWithTest == u"No")
        m_chkCommunicateWithTest->setChecked(false);

    adjustSize();
    setFixedSize(sizeHint());
    restoreWindowPlacement(this, QString::fromLatin1(kSection));
    Cursor_Initialize();
    Cursor_SetCommandButton(m_cmdOK);
    Cursor_SetCommandButton(m_cmdCancel);
    // Changes the working directory of the whole process, so relative paths used afterwards start
    // from the help folder.
    if (!MyTarvenhold.strHelps.isEmpty())
        QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

// Connects only the two buttons. The handlers of the lists and the check box wait for fillLists,
// where filling must not count as a choice.
void frmCommSettings::buildWindow()
{
    setObjectName(QString::fromLatin1(kSection));
    setWindowTitle(QString::number(texts::CommunicationSettings));

    auto *fraTab2 = new QFrame(this);
    fraTab2->setObjectName(QStringLiteral("fraTab2"));
    fraTab2->setFrameShape(QFrame::StyledPanel);

    m_lblCommPort = label(QStringLiteral("lblCommPort"), texts::SerialPortNumber, fraTab2);
    m_cboCommPort = list(QStringLiteral("cboCommPort"), fraTab2);
    m_lblCommStatus = new QLabel(fraTab2);
    m_lblCommStatus->setObjectName(QStringLiteral("lblCommStatus"));
    m_lblCommStatus->setToolTip(QString::number(texts::SerialPortStatus));
    m_lblDevice = label(QStringLiteral("lblDevice"), texts::SerialDevice, fraTab2);
    m_cboDevice = list(QStringLiteral("cboDevice"), fraTab2);
    m_cboDevice->setToolTip(QString::number(texts::SerialDeviceToolTip));
    m_cboDevice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_lblDeviceProblem = new QLabel(fraTab2);
    m_lblDeviceProblem->setObjectName(QStringLiteral("lblDeviceProblem"));
    m_lblDeviceProblem->setWordWrap(true);
    m_lblDeviceProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblDeviceProblem->hide();
    m_lblTrials = label(QStringLiteral("lblTrials"), texts::TelegramTrials, fraTab2);
    m_lblTrials->setWordWrap(true);
    m_cboTrials = list(QStringLiteral("cboTrials"), fraTab2);
    m_lblTelegramTimeout
        = label(QStringLiteral("lblTelegramTimeout"), texts::TelegramTimeout, fraTab2);
    m_cboTelegramTimeout = list(QStringLiteral("cboTelegramTimeout"), fraTab2);
    m_lblModemDelay = label(QStringLiteral("lblModemDelay"), texts::ModemDelay, fraTab2);
    m_cboModemDelay = list(QStringLiteral("cboModemDelay"), fraTab2);
    m_chkCommunicateWithTest
        = new QCheckBox(QString::number(texts::CheckDriveBeforeTelegram), fraTab2);
    m_chkCommunicateWithTest->setObjectName(QStringLiteral("chkCommunicateWithTest"));

    auto *grid = new QGridLayout(fraTab2);
    grid->addWidget(m_lblCommPort, 0, 0);
    grid->addWidget(m_cboCommPort, 0, 1);
    grid->addWidget(m_lblCommStatus, 0, 2);
    grid->addWidget(m_lblDevice, 1, 0);
    grid->addWidget(m_cboDevice, 1, 1, 1, 2);
    grid->addWidget(m_lblDeviceProblem, 2, 0, 1, 3);
    grid->addWidget(m_lblTrials, 3, 0);
    grid->addWidget(m_cboTrials, 3, 1);
    grid->addWidget(m_lblTelegramTimeout, 4, 0);
    grid->addWidget(m_cboTelegramTimeout, 4, 1);
    grid->addWidget(m_lblModemDelay, 5, 0);
    grid->addWidget(m_cboModemDelay, 5, 1);
    grid->addWidget(m_chkCommunicateWithTest, 6, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    // A wrapped label needs a width limit to break its lines at. A twip is 1/1440 inch, so 4800
    // make three and a third inches and 7200 make five.
    m_lblTrials->setMaximumWidth(twipsToPixels(4800));
    m_lblDeviceProblem->setMaximumWidth(twipsToPixels(7200));

    m_cmdOK = button(QStringLiteral("cmdOK"), texts::Ok, texts::OkToolTip, this);
    m_cmdCancel = button(QStringLiteral("cmdCancel"), texts::Cancel, texts::CancelToolTip, this);
    setEnterButton(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    buttons->addStretch();
    auto *window = new QVBoxLayout(this);
    window->addWidget(fraTab2);
    window->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmCommSettings::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmCommSettings::cmdCancel_Click);
}

void frmCommSettings::fillLists()
{
    // Each range starts at 1, which lets selectValue and the handlers convert by taking or adding
    // 1. A list starting elsewhere would store wrong values.
    LoadComboBoxWithNumbers(m_cboCommPort, 1, 16);
    LoadComboBoxWithNumbers(m_cboTrials, 1, 10);
    LoadComboBoxWithNumbers(m_cboTelegramTimeout, 1, 1000);
    LoadComboBoxWithNumbers(m_cboModemDelay, 1, 15000);
    // QComboBox selects its first entry when it is filled. Without this reset a stored port 1
    // would already be entry 0, currentIndexChanged would not fire, and the port would be neither
    // tested nor given its device list.
    for (QComboBox *list : {m_cboCommPort, m_cboTrials, m_cboTelegramTimeout, m_cboModemDelay})
        list->setCurrentIndex(-1);

    // The choice handlers run for the selection made below too: the port is tested at once.
    connect(
        m_cboCommPort, &QComboBox::currentIndexChanged, this, &frmCommSettings::cboCommPort_Click);
    // activated fires for the user's choices only, so rebuilding the list in showPortDevices does
    // not record a device as chosen.
    connect(m_cboDevice, &QComboBox::activated, this, &frmCommSettings::cboDevice_Click);
    connect(m_cboTrials, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_uConfEdit.intTrials = index + 1;
    });
    connect(m_cboTelegramTimeout, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_uConfEdit.intTelegramTimeout = index + 1;
    });
    connect(m_cboModemDelay, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_uConfEdit.lngModemDelay = index + 1;
    });
    connect(m_chkCommunicateWithTest, &QCheckBox::stateChanged, this, [this](int state) {
        if (state == Qt::Checked)
            m_uConfEdit.strCommunicateWithTest = QStringLiteral("Yes");
        else if (state == Qt::Unchecked)
            m_uConfEdit.strCommunicateWithTest = QStringLiteral("No");
    });

    selectValue(m_cboCommPort, m_uConfEdit.intSerialPort);
    // A stored port outside 1 to 16, such as 20, selects nothing and fires no handler, so its
    // devices are listed here. It is not tested, and the status stays blank until the user picks a
    // port or a device.
    if (m_cboCommPort->currentIndex() < 0)
        showPortDevices();
    selectValue(m_cboTrials, m_uConfEdit.intTrials);
    selectValue(m_cboTelegramTimeout, m_uConfEdit.intTelegramTimeout);
    selectValue(m_cboModemDelay, int(m_uConfEdit.lngModemDelay));
}

void frmCommSettings::cboCommPort_Click(int index)
{
    if (index < 0)
        return;
    // Stored first, because showPortDevices and testPort take the port number from here.
    m_uConfEdit.intSerialPort = index + 1;
    showPortDevices();
    testPort();
}

void frmCommSettings::cboDevice_Click(int index)
{
    if (index < 0)
        return;
    // Kept per port number: a device picked for port 2 is still selected after going to port 3 and
    // back. The entry's data is the stored name, not the label on display.
    m_chosenDevices[m_uConfEdit.intSerialPort] = m_cboDevice->itemData(index).toString();
    testPort();
}

// The devices the port may open, with the one it opens now (or was given here) selected.
void frmCommSettings::showPortDevices()
{
    const int port = m_uConfEdit.intSerialPort;
    const auto chosen = m_chosenDevices.find(port);
    const QString current = chosen != m_chosenDevices.end() ? chosen->second : deviceOfPort(port);
    m_cboDevice->clear();
    int selected = -1;
    for (const SerialDevice &device : m_listDevices()) {
        // The current name may be a path or a stored name, so both are compared, and the first
        // match wins. count() before addItem is the index the entry is about to get.
        if (selected < 0
            && (isSameDevice(current, device.path) || isSameDevice(current, device.storedName())))
            selected = m_cboDevice->count();
        m_cboDevice->addItem(device.label(), device.storedName());
    }
    // The port's device is not among those found, for instance because it is unplugged. It goes in
    // at the top under its own name, so the list still shows what the port has instead of some
    // other device.
    if (selected < 0) {
        m_cboDevice->insertItem(0, current, current);
        selected = 0;
    }
    m_cboDevice->setCurrentIndex(selected);
}

void frmCommSettings::testPort()
{
    const int port = m_uConfEdit.intSerialPort;
    const auto chosen = m_chosenDevices.find(port);
    // Empty when nothing was chosen here for this port; the message below then names the port's
    // present device.
    const QString device = chosen != m_chosenDevices.end() ? chosen->second : QString();
    const PortTest state = testSerialPort(port, device);
    const bool available = state == PortTest::Available;
    m_lblCommStatus->setText(
        u'(' + languageText(available ? texts::PortAvailable : texts::PortNotAvailable) + u')');
    QPalette palette = m_lblCommStatus->palette();
    palette.setColor(
        QPalette::WindowText, colorFromBgr(available ? kAvailableColour : kNotAvailableColour));
    m_lblCommStatus->setPalette(palette);
    if (state == PortTest::NotPermitted) {
        m_lblDeviceProblem->setText((device.isEmpty() ? deviceOfPort(port) : device)
            + languageText(texts::DeviceNotPermitted));
        m_lblDeviceProblem->show();
    } else {
        m_lblDeviceProblem->clear();
        m_lblDeviceProblem->hide();
    }
}

void frmCommSettings::cmdOK_Click()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    // Both the settings and the devices are handed over before accept closes the window. The whole
    // record is copied, so a change made to MyConf while the window was open is overwritten.
    MyConf = m_uConfEdit;
    keepChosenPortDevices(m_chosenDevices);
    accept();
}

void frmCommSettings::cmdCancel_Click()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
    reject();
}

void frmCommSettings::keyPressEvent(QKeyEvent *event)
{
    // Only plain F1 is taken. Other keys go on to QDialog, which needs them for Esc and Enter.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        platform::showHelp(currentHelpFile(), kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

// OK, Cancel, Esc and the close box all end here.
void frmCommSettings::done(int result)
{
    // Guards against a second call, so the window is unloaded once, and before QDialog::done hides
    // it.
    if (!m_unloaded) {
        m_unloaded = true;
        unloadWindow(this, QString::fromLatin1(kSection));
    }
    QDialog::done(result);
}
