/*
 * Edits the program's options on five tabs, working on a copy of MyConf. The constructor builds
 * the pages, has loadTexts replace the ids, and only then sets the controls from the copy; their
 * handlers write each change back to it. OK assigns the whole copy to MyConf, and Cancel leaves
 * MyConf alone. Restoring the defaults bypasses the copy, so that path must close the window
 * without OK.
 */
#include "frmOptions.h"

#include "common/Messages.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "tools/TextIds.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 73;
const QString kTableKey = QStringLiteral("Table");

// A label whose number is shown as it is, not taken for a text id.
QLabel *numberLabel(const char *name, const QString &number, int toolTipId)
{
    auto *label = namedWidget<QLabel>(name);
    label->setProperty("tag", QString());
    label->setText(number);
    // Unlike the number itself, the tooltip is a text id for loadTexts to replace.
    label->setToolTip(QString::number(toolTipId));
    return label;
}

} // namespace

frmOptions::frmOptions()
    : ToolsWindow(QStringLiteral("frmOptions"), texts::Options, kHelpContext)
    , m_copy(MyConf)
    , mstTab(namedWidget<QTabWidget>("mstTab"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(mstTab);
    mstTab->setUsesScrollButtons(false); // every tab caption in sight

    QWidget *general = addTab(texts::GeneralTab);
    QWidget *backColor = addTab(texts::BackColorTab);
    QWidget *standard = addTab(texts::StandardTab);
    QWidget *startup = addTab(texts::StartupTab);
    QWidget *effect = addTab(texts::EffectTab);
    // Must keep the order of the addTab calls above, because box.tab indexes this array and
    // showOnlyTab uses the same numbering for the tabs.
    const std::array<QWidget *, kOptionsTabCount> pages{
        general, backColor, standard, startup, effect};

    for (const OptionBox &box : optionBoxes()) {
        auto *check = namedWidget<QCheckBox>(box.name);
        check->setText(QString::number(box.textId));
        pages[std::size_t(box.tab)]->layout()->addWidget(check);
        m_boxes.insert(QLatin1String(box.name), check);
        // The handler keeps a reference to the table entry, so the table behind optionBoxes() has
        // to outlive the window.
        connect(check, &QCheckBox::toggled, this,
            [this, &box](bool ticked) { optionBox_Click(box, ticked); });
    }

    // Background colour: the label, the preview and the button that opens the colours.
    auto *lblBackColor = namedWidget<QLabel>("lblBackColor");
    lblBackColor->setText(QString::number(texts::MainBackColor));
    picPreview = namedWidget<QLabel>("picPreview");
    picPreview->setToolTip(QString::number(texts::ColorView));
    picPreview->setFrameShape(QFrame::Box);
    picPreview->setFixedSize(twipsToPixels(1815), twipsToPixels(855, Qt::Vertical));
    auto *cmdBackColor = namedWidget<QPushButton>("cmdBackColor");
    cmdBackColor->setText(QStringLiteral("..."));
    // Otherwise the dialog could treat this as a button that Enter presses.
    cmdBackColor->setAutoDefault(false);
    backColor->layout()->addWidget(lblBackColor);
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(picPreview);
    colourRow->addWidget(cmdBackColor, 0, Qt::AlignBottom);
    colourRow->addStretch();
    // QLayout has no addLayout; the cast holds because addTab gives each page a QVBoxLayout.
    static_cast<QVBoxLayout *>(backColor->layout())->addLayout(colourRow);
    connect(cmdBackColor, &QPushButton::clicked, this, &frmOptions::cmdBackColor_Click);

    // Standard: what the restore does, and the button.
    auto *lblDefault = namedWidget<QLabel>("lblDefault");
    lblDefault->setText(QString::number(texts::DefaultExplanation));
    lblDefault->setToolTip(QString::number(texts::DefaultExplanationTip));
    lblDefault->setWordWrap(true);
    lblDefault->setFixedWidth(twipsToPixels(4200));
    auto *cmdDefault = namedWidget<QPushButton>("cmdDefault");
    cmdDefault->setText(QString::number(texts::RestoreDefaults));
    cmdDefault->setToolTip(QString::number(texts::RestoreDefaults));
    cmdDefault->setAutoDefault(false);
    standard->layout()->addWidget(lblDefault);
    standard->layout()->addWidget(cmdDefault);
    connect(cmdDefault, &QPushButton::clicked, this, &frmOptions::cmdDefault_Click);

    // Effect: the slider of the number of steps, its value and its two ends.
    sldShrinkEffect = namedWidget<QSlider>("sldShrinkEffect");
    sldShrinkEffect->setOrientation(Qt::Horizontal);
    sldShrinkEffect->setRange(1, 100);
    lblShrinkEffectValue = numberLabel("lblShrinkEffectValue", QString(), texts::ShrinkEffectValue);
    lblMin = numberLabel("lblMin", QStringLiteral("1"), texts::Faster);
    lblMax = numberLabel("lblMax", QStringLiteral("100"), texts::Slower);
    auto *sliderRow = new QHBoxLayout;
    sliderRow->addWidget(lblMin);
    sliderRow->addWidget(sldShrinkEffect, 1);
    sliderRow->addWidget(lblMax);
    static_cast<QVBoxLayout *>(effect->layout())->addLayout(sliderRow);
    effect->layout()->addWidget(lblShrinkEffectValue);
    effect->layout()->setAlignment(lblShrinkEffectValue, Qt::AlignHCenter);
    // Connected after setRange, which moves a new slider from 0 to 1; an earlier connection would
    // have written that 1 over the stored number of steps.
    connect(sldShrinkEffect, &QSlider::valueChanged, this, &frmOptions::sldShrinkEffect_Change);

    // The stretch goes in last, so it lies below the controls and keeps them at the top of the
    // page.
    for (QWidget *page : pages)
        static_cast<QVBoxLayout *>(page->layout())->addStretch();

    // OK hands the whole copy back; Cancel drops it.
    layout->addLayout(buttonRow({addOkButton([this] { MyConf = m_copy; }), addCancelButton()}));

    loadTexts();

    // The controls from the copy. A box that changes runs its handler, so a ticked
    // "Sound a tone" beeps; a text other than "Yes" or "No" leaves its box cleared and
    // the copy as it was.
    for (const OptionBox &box : optionBoxes()) {
        if (const std::optional<bool> ticked = tickedFor(m_copy.*box.field))
            m_boxes.value(QLatin1String(box.name))->setChecked(*ticked);
    }
    {
        // A number of steps outside the slider's range stays in the copy until the slider
        // is moved.
        const QSignalBlocker quiet(sldShrinkEffect);
        sldShrinkEffect->setValue(m_copy.intShrinkEffect);
    }
    // Taken from the copy, not the slider: a stored 250 reads 250 here while the slider stands at
    // its end, 100.
    lblShrinkEffectValue->setText(QString::number(m_copy.intShrinkEffect));
    // Called directly because setting a cleared box to cleared sends no signal, which would leave
    // the slider enabled with the effect off.
    chkShrinkEffect_Click(m_boxes.value(QStringLiteral("chkShrinkEffect"))->isChecked());
    showPreviewColour(MyConf.lngMainBackColor);

    bool ok = false;
    const int tab = platform::SettingsStore().get(objectName(), kTableKey).trimmed().toInt(&ok);
    // With five tabs, a stored "4" opens the last one; "5", a negative number or a text that is no
    // number opens the first.
    mstTab->setCurrentIndex(ok && tab >= 0 && tab < mstTab->count() ? tab : 0);
    finishLoading();
}

QWidget *frmOptions::addTab(int captionId)
{
    auto *page = new QWidget;
    // The count is read before the tab is added, so the names start at fraTab0.
    page->setObjectName(QStringLiteral("fraTab%1").arg(mstTab->count()));
    new QVBoxLayout(page);
    mstTab->addTab(page, QString::number(captionId));
    return page;
}

void frmOptions::showOnlyTab(OptionsTab tab)
{
    const int shown = int(tab);
    // Selected before the others are hidden, since hiding the current tab would make the tab
    // widget switch to another.
    mstTab->setCurrentIndex(shown);
    for (int i = 0; i < mstTab->count(); ++i)
        mstTab->setTabVisible(i, i == shown);
}

void frmOptions::optionBox_Click(const OptionBox &box, bool ticked)
{
    // The entry's member pointer says which text of the copy to write, so one handler serves all
    // the boxes.
    m_copy.*box.field = optionText(ticked);
    if (box.field == &tConf::strSound && ticked)
        Sound_Warn(1); // heard only when sounds are on in the stored options
    else if (box.field == &tConf::strShrinkEffect)
        chkShrinkEffect_Click(ticked);
}

void frmOptions::chkShrinkEffect_Click(bool ticked)
{
    // The steps stay in the copy while these are disabled, so ticking the box again brings the
    // same number back.
    for (QWidget *control :
        {static_cast<QWidget *>(lblShrinkEffectValue), static_cast<QWidget *>(sldShrinkEffect),
            static_cast<QWidget *>(lblMin), static_cast<QWidget *>(lblMax)})
        control->setEnabled(ticked);
}

void frmOptions::sldShrinkEffect_Change(int value)
{
    lblShrinkEffectValue->setText(QString::number(value));
    // The slider keeps the value within 1 to 100, so its first move replaces a stored number
    // outside that range.
    m_copy.intShrinkEffect = value;
}

void frmOptions::showPreviewColour(qint32 colour)
{
    QPalette palette = picPreview->palette();
    palette.setColor(QPalette::Window, colorFromBgr(colour));
    picPreview->setPalette(palette);
    picPreview->setAutoFillBackground(true);
}

void frmOptions::cmdBackColor_Click()
{
    QColorDialog dlgCommonDialog(this);
    dlgCommonDialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dlgCommonDialog.setOption(QColorDialog::DontUseNativeDialog);
    dlgCommonDialog.setCurrentColor(colorFromBgr(m_copy.lngMainBackColor));
    if (dlgCommonDialog.exec() != QDialog::Accepted)
        return; // Cancel keeps the colour, a system colour included
    // Only the copy changes here; MyConf gets the colour when the window is closed with OK.
    m_copy.lngMainBackColor = bgrFromColor(dlgCommonDialog.selectedColor());
    showPreviewColour(m_copy.lngMainBackColor);
}

void frmOptions::cmdDefault_Click()
{
    using namespace platform::MessageStyle;
    const QString question = languageText(texts::DefaultSettingWillBeLoaded)
        + QStringLiteral("\r\n") + languageText(texts::AreYouSure);
    // An answer other than Yes leaves the settings, the copy and the window as they are.
    if (QDMsg(question, YesNo | Question, currentHelpFile(), kHelpContext)
        != platform::MessageAnswer::Yes)
        return;
    WinReg_DefaultSetting();
    QDMsg(languageText(texts::SerialPortMayHaveChanged) + QStringLiteral("\r\n\r\n")
            + languageText(texts::WindowWillClose),
        Information, currentHelpFile(), kHelpContext);
    // Closed without OK: the copy is dropped and MyConf keeps the defaults.
    reject();
}

void frmOptions::WinReg_DefaultSetting()
{
    restoreDefaultSettings();
    // Closing stores the window's place, so it is centred first; otherwise the old position would
    // be stored again after the reset.
    move(centredOnScreen(this));
}

// Runs on Cancel as well as OK, so the tab last shown is remembered even when the option changes
// are dropped.
void frmOptions::storeOnUnload()
{
    platform::SettingsStore().save(
        objectName(), kTableKey, QString::number(mstTab->currentIndex()));
}
