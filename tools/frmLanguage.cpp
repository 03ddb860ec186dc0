/*
 * Offers the program's languages in a list and works on a copy of MyConf. Selecting an item,
 * whether by the constructor or the user, runs cboLanguage_Click, which writes the language into
 * the copy; OK assigns the copy to MyConf before the closing window runs storeOnUnload.
 */
#include "frmLanguage.h"

#include "LanguageChoice.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"
#include "tools/TextIds.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 72;

} // namespace

frmLanguage::frmLanguage()
    : ToolsWindow(QStringLiteral("frmLanguage"), texts::Language, kHelpContext)
    , m_copy(MyConf)
    , cboLanguage(namedWidget<QComboBox>("cboLanguage"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *picture = namedWidget<QLabel>("imgLanguage");
    const int side = twipsToPixels(480);
    picture->setPixmap(
        QIcon(MyTarvenhold.strGraphics + QStringLiteral("/Icon/ToolBar/Tools/Language.svg"))
            .pixmap(side, side));
    cboLanguage->setMinimumWidth(twipsToPixels(2400));
    auto *row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(cboLanguage, 1);
    layout->addLayout(row);

    layout->addLayout(buttonRow({addOkButton([this] { MyConf = m_copy; }), addCancelButton()}));

    loadTexts();

    for (int item = 0; item < kLanguageItems; ++item)
        cboLanguage->addItem(languageCaption(item));
    // A combo box selects its first item when that is added. Clearing this before connecting makes
    // a stored language at item 0 count as a change, so its tooltip is set too.
    cboLanguage->setCurrentIndex(-1);
    connect(cboLanguage, &QComboBox::currentIndexChanged, this, &frmLanguage::cboLanguage_Click);
    // Selecting the stored language runs the choice; any other text leaves no selection.
    cboLanguage->setCurrentIndex(languageItemOf(m_copy.strLanguage));

    WinReg_GetMyTarvenhold();
    finishLoading();
}

void frmLanguage::cboLanguage_Click(int item)
{
    const QString language = languageOfItem(item);
    if (language.isEmpty())
        return;
    m_copy.strLanguage = language;
    cboLanguage->setToolTip(languageToolTip(item));
}

void frmLanguage::storeOnUnload()
{
    if (isMinimized())
        return;
    // Saves from MyConf, not the copy: after OK that is the new language, after Cancel the one
    // from before.
    platform::SettingsStore().save(
        QStringLiteral("MyConf"), QStringLiteral("Language"), MyConf.strLanguage);
}
