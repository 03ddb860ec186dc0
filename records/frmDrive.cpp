/*
 * Edits the record of one drive address, typed in or read from the connected drive. The address
 * list brings up the stored record, and the model list fills the lists of versions, voltages and
 * currents. Selections made in code run the same handlers as those of the user, so the order in
 * which the boxes are set matters throughout. guDrive holds the stored records and uDrive a copy
 * of the one loaded or being saved. Update changes the boxes only; OK is what saves the record or
 * deletes its files.
 */
#include "frmDrive.h"

#include "DriveRecordFiles.h"
#include "Pictures.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Lists.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/DriveIdentification.h"
#include "drivecomm/LinkAccess.h"
#include "frmPicture.h"
#include "platform/MessageBox.h"
#include "records/TextIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 55;
constexpr int kPortHelpContext = 68;
const QString kOffline = QStringLiteral("Offline");
const QString kCrLf = QStringLiteral("\r\n");

// Selects the item of that text, or, when the list has none, leaves it unselected with
// the text typed in.
void selectOrType(QComboBox *combo, const QString &text)
{
    const int index = FindIndexInCombobox(combo, text);
    // Done before the text is set, as selecting index -1 empties the edit field and would wipe out
    // a text entered earlier.
    combo->setCurrentIndex(index);
    if (index < 0)
        combo->setEditText(text);
}

QComboBox *editableCombo(const char *name)
{
    auto *combo = namedWidget<QComboBox>(name);
    combo->setEditable(true);
    // Enter does not add a typed value to the list, which so keeps to the values loaded for the
    // model.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

frmDrive::frmDrive()
    : RecordWindow(QStringLiteral("frmDrive"), texts::DriveData, kHelpContext)
    , cboDriveAddress(namedWidget<QComboBox>("cboDriveAddress"))
    , cboDriveType(namedWidget<QComboBox>("cboDriveType"))
    , cboFirmwareVersion(namedWidget<QComboBox>("cboFirmwareVersion"))
    , cboNominalVoltage(editableCombo("cboNominalVoltage"))
    , cboNominalCurrent(editableCombo("cboNominalCurrent"))
    , txtTag(namedWidget<QLineEdit>("txtTag"))
    , txtCommercialReference(namedWidget<QLineEdit>("txtCommercialReference"))
    , txtSerialNumber(namedWidget<QLineEdit>("txtSerialNumber"))
    , lblOnOffLine(namedWidget<QLabel>("lblOnOffLine"))
{
    QGridLayout *tab = addTab(texts::DriveTab);
    const std::pair<const char *, std::pair<int, QWidget *>> rows[] = {
        {"lblDriveAddress", {texts::AddressLabel, cboDriveAddress}},
        {"lblDriveType", {texts::DriveTypeLabel, cboDriveType}},
        {"lblFirmwareVersion", {texts::FirmwareVersionLabel, cboFirmwareVersion}},
        {"lblNominalVoltage", {texts::NominalVoltageLabel, cboNominalVoltage}},
        {"lblNominalCurrent", {texts::NominalCurrentLabel, cboNominalCurrent}},
        {"lblTag", {texts::TagLabel, txtTag}},
        {"lblCommercialReference", {texts::CommercialReferenceLabel, txtCommercialReference}},
        {"lblSerialNumber", {texts::SerialNumberLabel, txtSerialNumber}},
    };
    for (const auto &[name, field] : rows) {
        field.second->setFixedWidth(twipsToPixels(3500));
        addRow(tab, name, field.first, field.second);
    }

    lblOnOffLine->setProperty("tag", QString()); // DisplayMode sets its text
    lblOnOffLine->setAlignment(Qt::AlignCenter);
    lblOnOffLine->setFixedSize(twipsToPixels(1215), twipsToPixels(300, Qt::Vertical));
    QPushButton *cmdUpdate = addButton("cmdUpdate", texts::Update, texts::UpdateDriveData);
    auto *lblUpdate = new QLabel(QString::number(texts::UpdateDriveData));
    lblUpdate->setObjectName(QStringLiteral("lblUpdate"));
    auto *update = new QHBoxLayout;
    update->addWidget(cmdUpdate);
    update->addWidget(lblUpdate);
    update->addStretch();
    update->addWidget(lblOnOffLine);
    windowLayout()->addLayout(update);

    QPushButton *cmdViewDrive
        = addPictureButton("cmdViewDrive", QStringLiteral("Icon/ToolBar/Edit/Drive.svg"));
    cmdViewDrive->setToolTip(QString::number(texts::ViewDrive));
    QPushButton *cmdReset = addButton("cmdReset", texts::Reset, texts::ResetTip);
    QPushButton *cmdOK = addButton("cmdOK", texts::Ok, texts::OkTip);
    QPushButton *cmdCancel = addButton("cmdCancel", texts::Cancel, texts::CancelTip);
    addButtonRow(cmdViewDrive, {cmdReset, cmdOK, cmdCancel});
    setCancelButton(cmdCancel);

    DisplayMode(lblOnOffLine, kOffline);
    // The lists are filled before their signals are connected; a selection that changes while they
    // load would otherwise run the handlers on a half-built window.
    LoadComboBoxWithNumbers(cboDriveAddress, kFirstDriveAddress, kLastDriveAddress);
    LoadComboBoxWithDriveType(cboDriveType);

    // Qt reports a selection only when it changes, as these lists' handling expects.
    connect(
        cboDriveAddress, &QComboBox::currentIndexChanged, this, &frmDrive::cboDriveAddress_Click);
    connect(cboDriveType, &QComboBox::currentIndexChanged, this, &frmDrive::cboDriveType_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmDrive::cmdReset_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmDrive::cmdUpdate_Click);
    connect(cmdViewDrive, &QPushButton::clicked, this, &frmDrive::cmdViewDrive_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDrive::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDrive::cmdCancel_Click);

    finishLoading();
}

int frmDrive::selectedAddress() const
{
    // 0 stands for no address selected, which is free for that because the addresses start at 1.
    // Leading zeros do not matter: "05" gives 5.
    return cboDriveAddress->currentIndex() < 0 ? 0 : cboDriveAddress->currentText().toInt();
}

// Gives each command its sound along with the address: a warning for 0, the click otherwise.
// Callers just return on 0, and calling this twice in one command would sound twice.
int frmDrive::addressForCommand() const
{
    const int address = selectedAddress();
    if (address == 0)
        Sound_Warn(1);
    else
        playClick();
    return address;
}

// True only for a model without a version. With no model selected it is false, even though the
// version is missing then as well.
bool frmDrive::lacksFirmwareVersion() const
{
    return cboDriveType->currentIndex() >= 0 && cboFirmwareVersion->currentIndex() < 0;
}

void frmDrive::showEvent(QShowEvent *event)
{
    // The base class goes first, so that the focus asked for here is the one that stays. A null
    // m_focusOnShow leaves the focus alone.
    RecordWindow::showEvent(event);
    if (m_focusOnShow)
        m_focusOnShow->setFocus();
}

void frmDrive::LoadguDriveIntouDrive(int &intDriveAddress)
{
    // A copy, so what happens to uDrive does not reach the table until a save.
    uDrive = guDrive[std::size_t(intDriveAddress)];
    // A record without an address would find no item in the address list and deselect the address
    // it was loaded for.
    if (uDrive.strAddress.isEmpty())
        uDrive.strAddress = FormatXX(intDriveAddress);
    LoadDriveRecordIntoWindow(uDrive);
}

void frmDrive::ClearDriveFields()
{
    // Deselecting the model runs its handling, which empties the lists it loaded; a list
    // filled otherwise (a version read from a drive of another model) is emptied here.
    cboDriveType->setCurrentIndex(-1);
    // Has to go together with the lists. If it kept the old model, selecting that model again
    // would count as no change and the lists would stay empty.
    mstrLastDriveType.clear();
    cboFirmwareVersion->clear();
    // Emptying an editable list keeps a value typed into it; the text goes too.
    for (QComboBox *combo : {cboNominalVoltage, cboNominalCurrent}) {
        combo->clear();
        combo->clearEditText();
    }
    txtTag->clear();
    txtCommercialReference->clear();
    txtSerialNumber->clear();
}

// Selecting an item that changes a list's selection runs that list's handling at once,
// before the next step: selecting another address shows its stored record first.
void frmDrive::LoadDriveRecordIntoWindow(const tDrive &record)
{
    if (record.strType.isEmpty()) {
        ClearDriveFields();
        // Set after the clearing: if this selects another address, its handler fills the boxes
        // with that address's stored record, which clearing afterwards would remove. If the
        // address is already selected no handler runs and the boxes stay empty.
        cboDriveAddress->setCurrentIndex(FindIndexInCombobox(cboDriveAddress, record.strAddress));
        return;
    }
    cboDriveAddress->setCurrentIndex(FindIndexInCombobox(cboDriveAddress, record.strAddress));
    // Comes before version, voltage and current, because a change of model refills their lists and
    // would throw away values set earlier.
    cboDriveType->setCurrentIndex(FindIndexInCombobox(cboDriveType, record.strType));

    // A version the model's list lacks is added so that it can be shown and saved; no
    // version at all stays unselected, so that the record reads as incomplete.
    const QString version = record.strFirmwareVersion.toUpper();
    int index = -1;
    if (!version.isEmpty()) {
        index = FindIndexInCombobox(cboFirmwareVersion, version);
        if (index < 0) {
            cboFirmwareVersion->addItem(version);
            // The new item is the last one: added to a list of four, it gets index 4.
            index = cboFirmwareVersion->count() - 1;
        }
    }
    // Set even when it is -1. Qt selects the first item added to an empty list of this kind, and a
    // selection left over from loading would pass for the version of the record.
    cboFirmwareVersion->setCurrentIndex(index);

    selectOrType(cboNominalCurrent, record.strNominalCurrent.toUpper());
    selectOrType(cboNominalVoltage, record.strNominalVoltage.toUpper());
    txtTag->setText(record.strTag);
    txtCommercialReference->setText(record.strCommercialReference);
    txtSerialNumber->setText(record.strSerialNumber);
}

void frmDrive::cboDriveAddress_Click()
{
    int address = selectedAddress();
    // Losing the selection also raises the signal; the boxes then keep what they show.
    if (address == 0)
        return;
    // Loading selects this same address again, which changes nothing and raises no further signal,
    // so the handlers do not call each other endlessly. An address without a record shows empty
    // boxes, not those of the address before.
    if (driveRecordExists(address))
        LoadguDriveIntouDrive(address);
    else
        ClearDriveFields();
}

void frmDrive::cboDriveType_Click()
{
    showHourglass();
    const QString model
        = cboDriveType->currentIndex() < 0 ? QString() : cboDriveType->currentText();
    // The lists are refilled only for a model other than the one they were loaded for, so that
    // values already chosen for it are not lost.
    if (model != mstrLastDriveType) {
        if (model.isEmpty()) {
            cboFirmwareVersion->clear();
            cboNominalVoltage->clear();
            cboNominalCurrent->clear();
        } else {
            LoadComboBoxWithFirmwareVersion(
                cboFirmwareVersion, ExtractCharacter(model, QStringLiteral("-")));
            LoadComboBoxWithNominalVoltage(cboNominalVoltage, model);
            LoadComboBoxWithNominalCurrent(cboNominalCurrent, model);
            SortNumericComboBox(cboNominalCurrent);
        }
        mstrLastDriveType = model;
    }
    showDefaultPointer();
}

// Empties the boxes but keeps the address and writes nothing. OK on the emptied window then asks
// whether to delete the stored record, if the address has one.
void frmDrive::cmdReset_Click()
{
    playClick();
    cboFirmwareVersion->clear();
    ClearDriveFields();
    cboDriveType->setFocus();
}

void frmDrive::cmdUpdate_Click()
{
    const int address = addressForCommand();
    if (address == 0)
        return;
    showHourglass();
    DisplayMode(lblOnOffLine, languageText(texts::Reading));
    // Painted at once, because the reading below keeps the event loop from running and the label
    // would otherwise not change until it is over.
    lblOnOffLine->repaint();
    // Clears the old values before the reading, so that they are not taken for those of the
    // connected drive.
    cmdReset_Click();
    showHourglass(); // the model list's handling, run by the reset, ends the first

    tDrive record;
    if (!IsCommPortAvailable(MyConf.intSerialPort)) {
        using namespace platform::MessageStyle;
        QDMsg(languageText(texts::SerialPortNotAvailable) + QString::number(MyConf.intSerialPort),
            Ok | Critical, currentHelpFile(), kPortHelpContext);
        // With only the address filled in, the record takes the path for an empty model in
        // LoadDriveRecordIntoWindow: the boxes stay empty and the address stays selected.
        record.strAddress = FormatXX(address);
    } else {
        record = VerifyIfDriveConnected(address);
    }
    // A record without a model counts as a failed reading here, which covers the unavailable port
    // as well.
    RunWaveFileIfPossible(
        record.strType.isEmpty() ? QStringLiteral("Ringout.wav") : QStringLiteral("NewItem.wav"),
        true);
    record.strTag = txtTag->text();
    record.strCommercialReference = txtCommercialReference->text();
    record.strSerialNumber = txtSerialNumber->text();
    // While the record carries the selected address, the address list does not change and the
    // stored record is not loaded over the reading. The result is in the boxes only and reaches
    // the files with OK.
    LoadDriveRecordIntoWindow(record);

    DisplayMode(lblOnOffLine, kOffline);
    showDefaultPointer();
}

void frmDrive::cmdViewDrive_Click()
{
    // The address is asked for first, so the command always sounds. With an address but no model
    // the click is heard and no picture opens.
    if (addressForCommand() == 0 || cboDriveType->currentIndex() < 0)
        return;
    const QString model = cboDriveType->currentText();
    showPicture(model, drivePicturePath(model));
}

void frmDrive::cmdOK_Click()
{
    const int address = addressForCommand();
    if (address == 0)
        return;
    using namespace platform::MessageStyle;
    const bool modelSelected = cboDriveType->currentIndex() >= 0;
    const bool firmwareSelected = cboFirmwareVersion->currentIndex() >= 0;
    // Filled by position, so the order must follow the members of tDrive. Voltage and current are
    // taken as text, since a typed value has no item in the list.
    const tDrive entry{FormatXX(address), modelSelected ? cboDriveType->currentText() : QString(),
        firmwareSelected ? cboFirmwareVersion->currentText() : QString(),
        cboNominalVoltage->currentText(), cboNominalCurrent->currentText(), txtTag->text(),
        txtCommercialReference->text(), txtSerialNumber->text()};

    const bool nothingSelected = !modelSelected && !firmwareSelected
        && cboNominalVoltage->currentIndex() < 0 && cboNominalCurrent->currentIndex() < 0;
    // The texts are tested besides the selections because a typed value can leave its list
    // unselected: an entry with only "220" typed as the voltage is not empty and goes on to the
    // check for incomplete data.
    if (nothingSelected && entry.strNominalVoltage.isEmpty() && entry.strNominalCurrent.isEmpty()
        && entry.strTag.isEmpty() && entry.strCommercialReference.isEmpty()
        && entry.strSerialNumber.isEmpty()) {
        // A completely empty entry means that the address is to have no record. If none is stored
        // the window just closes; otherwise the user is asked, and any answer but OK returns to
        // the open window with nothing deleted.
        if (driveRecordExists(address)) {
            if (QDMsg(languageText(texts::DeleteDrive), OkCancel | Question, currentHelpFile())
                != platform::MessageAnswer::Ok)
                return;
            QStringList stayed;
            // Files that could not be deleted are reported, but the window closes all the same.
            if (!KillAllDriveFiles(address, {}, &stayed))
                ShowFilesNotDeletedMessage(stayed);
        }
        unload();
        accept();
        return;
    }

    // Model and version are the two values a record must have; all others may be empty. The focus
    // goes to the model if that is missing, even when the version is missing too, since the
    // version list depends on it.
    if (!modelSelected || !firmwareSelected) {
        QDMsg(languageText(texts::IncompleteData), Ok | Exclamation, currentHelpFile());
        (modelSelected ? cboFirmwareVersion : cboDriveType)->setFocus();
        return;
    }

    // The comparison reloads the table with this address only; a save that fails leaves
    // the window open on the table it had, so that other addresses still show their records.
    const auto table = guDrive;
    bool deleteFiles = false;
    if (driveRecordExists(address)) {
        // Another model drops the old files without a question, another firmware version leaves
        // the choice to the user, and an unchanged identity keeps them. An address without a
        // record never gets here, so deleteFiles stays false for it.
        switch (compareWithStoredRecord(address, entry.strType, entry.strFirmwareVersion)) {
        case IdentityChange::Model:
            deleteFiles = true;
            break;
        case IdentityChange::Firmware:
            deleteFiles = QDMsg(languageText(texts::FirmwareVersionChanged) + kCrLf + kCrLf
                                  + languageText(texts::DeleteExistingFiles) + kCrLf + kCrLf
                                  + languageText(texts::YesDeleteFiles) + kCrLf
                                  + languageText(texts::NoKeepFiles),
                              YesNo | Question, currentHelpFile(), kHelpContext)
                == platform::MessageAnswer::Yes;
            break;
        case IdentityChange::None:
            break;
        }
    }

    uDrive = entry;
    QStringList stayed;
    // False means that the record itself was not written. Old files that could not be deleted do
    // not count as a failure; they come back in `stayed`.
    if (!saveDriveRecord(uDrive, deleteFiles, &stayed)) {
        // Only the table is put back. uDrive keeps the entry that failed, and the boxes still show
        // it for another try.
        guDrive = table;
        showFileNotWritten(ConcFileName_XX(address));
        return;
    }
    // The new record is in place: the window closes as after any save, once the user
    // knows which old files are left beside it.
    if (!stayed.isEmpty())
        ShowFilesNotDeletedMessage(stayed);
    unload();
    accept();
}

// Writes nothing, so a reading taken with Update is dropped unless OK confirmed it.
void frmDrive::cmdCancel_Click()
{
    playClick();
    unload();
    reject();
}
