/*
 * Lets the user enter one drive at a time and reports through three flags how the dialog was left.
 * Choosing a model reloads the firmware list, and Insert and Finish check the entry before they
 * let go. The buttons that leave go through leaveWith, which sets one flag and only hides the
 * dialog, so the caller can still read the fields. The close box instead clears flags and fields
 * and unloads the window, which happens at most once and otherwise falls to the destructor.
 */
#include "frmManualSelection.h"

#include "common/Formatting.h"
#include "common/Lists.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "common/WindowPlacement.h"
#include "main/TextIds.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kManualEntryHelpContext = 67;
const QString kPlacementSection = QStringLiteral("frmManualSelection");

// Captions and tooltips carry their text ids until LoadResStrings loads the texts.
QLabel *label(const char *name, int textId, QWidget *parent)
{
    auto *label = new QLabel(QString::number(textId), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Creates a child widget that the dialog owns and deletes.
template <typename Widget> Widget *named(const char *name, QWidget *parent)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *button(const char *name, int textId, int tipId, QWidget *parent)
{
    auto *button = new QPushButton(QString::number(textId), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::number(tipId));
    // Qt makes buttons in a dialog auto-default, so the focused one would take the Enter key. With
    // that off, Enter goes to cmdInsert, the explicit default, even while another button has the
    // focus.
    button->setAutoDefault(false);
    // At 96 dpi, where a pixel is 15 twips, this is 81 by 25 pixels. It is a starting size: the
    // constructor calls growToContent once the real captions are loaded.
    button->setFixedSize(twipsToPixels(1215), twipsToPixels(375, Qt::Vertical));
    return button;
}

void playClick()
{
    RunWaveFileIfPossible(QStringLiteral("NIMClick.wav"), true);
}

} // namespace

// The widgets are created in the order in which Tab visits them, since Qt's default focus chain
// follows creation. The model list is connected before it is filled, so its later reset also
// reaches cboDriveType_Click.
frmManualSelection::frmManualSelection(QWidget *parent)
    : QDialog(parent)
    , m_lblDriverNumber(named<QLabel>("lblDriverNumber", this))
    , m_cboDriveAddress(named<QComboBox>("cboDriveAddress", this))
    , m_cboDriveType(named<QComboBox>("cboDriveType", this))
    , m_cboFirmwareVersion(named<QComboBox>("cboFirmwareVersion", this))
    , m_txtNominalVoltage(named<QLineEdit>("txtNominalVoltage", this))
    , m_txtNominalCurrent(named<QLineEdit>("txtNominalCurrent", this))
    , m_txtTag(named<QLineEdit>("txtTag", this))
    , m_cmdInsert(button("cmdInsert", texts::ButtonInsert, texts::ButtonInsertToolTip, this))
    , m_cmdFinish(button("cmdFinish", texts::ButtonFinish, texts::ButtonFinishToolTip, this))
    , m_cmdReset(button("cmdReset", texts::ButtonReset, texts::ButtonResetToolTip, this))
    , m_cmdCancel(button("cmdCancel", texts::ButtonCancel, texts::ButtonCancelToolTip, this))
{
    setObjectName(QStringLiteral("frmManualSelection"));
    setWindowTitle(QString::number(texts::ManualSelectionTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    m_lblDriverNumber->setProperty("tag", QString());
    m_cmdInsert->setDefault(true);

    auto *fields = new QGridLayout;
    const std::pair<QLabel *, QWidget *> rows[] = {
        {label("lblAddress", texts::AddressLabel, this), m_cboDriveAddress},
        {label("lblDriveType", texts::TypeLabel, this), m_cboDriveType},
        {label("lblFirmwareVersion", texts::FirmwareVersionLabel, this), m_cboFirmwareVersion},
        {label("lblNominalVoltage", texts::NominalVoltageLabel, this), m_txtNominalVoltage},
        {label("lblNominalCurrent", texts::NominalCurrentLabel, this), m_txtNominalCurrent},
        {label("lblTag", texts::TagLabel, this), m_txtTag},
    };
    int row = 0;
    for (const auto &[caption, field] : rows) {
        field->setFixedWidth(twipsToPixels(1935));
        fields->addWidget(caption, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_cmdInsert, m_cmdFinish, m_cmdReset, m_cmdCancel})
        buttons->addWidget(button);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_lblDriverNumber, 0, 0);
    layout->addLayout(fields, 1, 0);
    layout->addLayout(buttons, 2, 0);
    // Ties the dialog's size to its layout: the user cannot resize it, and it grows along with
    // fields that need more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A choice, also of the model already chosen, and a choice cleared by the program.
    connect(m_cboDriveType, &QComboBox::activated, this, &frmManualSelection::cboDriveType_Click);
    connect(m_cboDriveType, &QComboBox::currentIndexChanged, this,
        &frmManualSelection::cboDriveType_Click);
    connect(m_cmdInsert, &QPushButton::clicked, this, &frmManualSelection::cmdInsert_Click);
    connect(m_cmdFinish, &QPushButton::clicked, this, &frmManualSelection::cmdFinish_Click);
    connect(m_cmdReset, &QPushButton::clicked, this, &frmManualSelection::cmdReset_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmManualSelection::cmdCancel_Click);

    // Must come after all widgets exist, because it replaces the ids in their captions and
    // tooltips, and before growToContent, which needs the real texts to measure.
    LoadResStrings(this);
    LoadFormIcon(this);
    LoadComboBoxWithDriveType(m_cboDriveType);
    // Qt selects the first entry when an empty combo box is filled. Going back to -1 makes the
    // dialog open with no model, and the signal this sends empties the firmware list again.
    m_cboDriveType->setCurrentIndex(-1);
    Cursor_Initialize();
    for (QPushButton *button : {m_cmdInsert, m_cmdFinish, m_cmdReset, m_cmdCancel}) {
        Cursor_SetCommandButton(button);
        growToContent(button);
    }
    // The list type is spelled out because combo boxes and line edits have different pointer
    // types, from which the loop could not deduce a common one.
    for (QWidget *field : std::initializer_list<QWidget *>{m_cboDriveAddress, m_cboDriveType,
             m_cboFirmwareVersion, m_txtNominalVoltage, m_txtNominalCurrent, m_txtTag})
        growToContent(field);
    adjustSize();
    restoreWindowPlacement(this, kPlacementSection);
    // This changes the current directory of the whole process, so relative paths used elsewhere
    // are affected too.
    QDir::setCurrent(MyTarvenhold.strHelps);
    showDefaultPointer();
}

frmManualSelection::~frmManualSelection()
{
    // The buttons only hide the dialog, so a window left that way is unloaded here. After the
    // close box this call does nothing.
    unload();
}

// The address list loses its choice but keeps its entries. Clearing a chosen model fires
// cboDriveType_Click, which removes the firmware entries as well.
void frmManualSelection::ClearFields()
{
    m_cboDriveAddress->setCurrentIndex(-1);
    m_cboDriveType->setCurrentIndex(-1);
    m_cboFirmwareVersion->setCurrentIndex(-1);
    m_txtNominalVoltage->clear();
    m_txtNominalCurrent->clear();
    m_txtTag->clear();
}

void frmManualSelection::cboDriveType_Click()
{
    showHourglass();
    const QString model
        = m_cboDriveType->currentIndex() < 0 ? QString() : m_cboDriveType->currentText();
    // Picking a new model fires both connected signals, and the second finds nothing to do.
    // Picking the same model again fires only activated and leaves the firmware choice alone. The
    // comparison uses the text as displayed, not the form passed to the loader.
    if (model != m_loadedModel) {
        if (model.isEmpty())
            m_cboFirmwareVersion->clear();
        else
            LoadComboBoxWithFirmwareVersion(
                m_cboFirmwareVersion, ExtractCharacter(model, QStringLiteral("-")));
        m_cboFirmwareVersion->setCurrentIndex(-1);
        m_loadedModel = model;
    }
    showDefaultPointer();
}

// Checks the lists from top to bottom and stops at the first gap. The voltage, current and tag are
// not checked, so a complete entry may still have them blank.
bool frmManualSelection::entryIsComplete()
{
    for (QComboBox *list : {m_cboDriveAddress, m_cboDriveType, m_cboFirmwareVersion}) {
        if (list->currentIndex() < 0) {
            QDMsg(languageText(texts::IncompleteData), platform::MessageStyle::Exclamation,
                currentHelpFile(), kManualEntryHelpContext);
            list->setFocus();
            return false;
        }
    }
    return true;
}

bool frmManualSelection::entryIsEmpty() const
{
    return m_cboDriveAddress->currentIndex() < 0 && m_cboDriveType->currentIndex() < 0
        && m_cboFirmwareVersion->currentIndex() < 0 && m_txtNominalVoltage->text().isEmpty()
        && m_txtNominalCurrent->text().isEmpty() && m_txtTag->text().isEmpty();
}

void frmManualSelection::leaveWith(bool &flag)
{
    storeWindowPlacement(this, kPlacementSection);
    // The parameter refers to one of these three members, so they must be cleared before it is
    // set; the other way round the result would be lost.
    blnInsert = blnCancel = blnFinish = false;
    flag = true;
    // Cancel also ends with Accepted, so callers must read the flags and not the result code.
    // done() sends no close event, which is why the fields keep their contents.
    done(QDialog::Accepted);
}

void frmManualSelection::cmdInsert_Click()
{
    playClick();
    if (entryIsComplete())
        leaveWith(blnInsert);
}

void frmManualSelection::cmdFinish_Click()
{
    playClick();
    // The empty test comes first so that an untouched form finishes without a message. With only a
    // tag typed, it fails, entryIsComplete reports the missing address and the dialog stays open.
    if (entryIsEmpty() || entryIsComplete())
        leaveWith(blnFinish);
}

void frmManualSelection::cmdReset_Click()
{
    playClick();
    ClearFields();
    m_cboDriveAddress->setFocus();
}

void frmManualSelection::cmdCancel_Click()
{
    playClick();
    // Needs no check and does not clear the fields, so what was typed is still there the next time
    // unless ClearFields is called.
    leaveWith(blnCancel);
}

// QDialog would turn Esc into reject(), which hides the window without passing through leaveWith
// or closeEvent, and the flags would still describe the previous showing. Other keys go on to
// QDialog, which needs Enter for the default button.
void frmManualSelection::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        platform::showHelp(currentHelpFile(), kManualEntryHelpContext);
        return;
    }
    // Esc does nothing here: only the buttons and the close box leave the window.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void frmManualSelection::closeEvent(QCloseEvent *event)
{
    blnInsert = blnCancel = blnFinish = false;
    ClearFields();
    // Runs before the base class hides the window, so the closing effect still has a visible
    // window to work on.
    unload();
    QDialog::closeEvent(event);
}

void frmManualSelection::unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so a call that comes back here during unloadWindow returns at
    // once.
    m_unloaded = true;
    unloadWindow(this, kPlacementSection);
}
