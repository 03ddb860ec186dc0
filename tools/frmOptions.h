#pragma once

#include "OptionsRules.h"
#include "ToolsWindow.h"
#include "common/Settings.h"

#include <QMap>

class QCheckBox;
class QLabel;
class QSlider;
class QTabWidget;

// The options window: sounds, confirmations, the start-up checks, the closing effect and
// the main window's background colour, on five tabs. It edits a copy of MyConf taken when
// it loads; OK hands the whole copy back, Cancel and the close box drop it. Restore
// Defaults resets the options and the stored window placements at once and closes the
// window. It reopens on the tab it was closed on (section "frmOptions", "Table").
//
// Reads MyConf and MyTarvenhold; OK writes MyConf; Restore Defaults writes MyConf and the
// settings store.
class frmOptions : public ToolsWindow
{
    Q_OBJECT

public:
    frmOptions();

    // Selects the tab and hides the four others (the single-tab commands).
    void showOnlyTab(OptionsTab tab);
    // The window's copy of the options.
    const tConf &copy() const { return m_copy; }

    // Restore Defaults in the store (see restoreDefaultSettings), the window centred.
    void WinReg_DefaultSetting();

protected:
    void storeOnUnload() override;

private:
    QWidget *addTab(int captionId);
    void optionBox_Click(const OptionBox &box, bool ticked);
    void chkShrinkEffect_Click(bool ticked);
    void sldShrinkEffect_Change(int value);
    void cmdBackColor_Click();
    void cmdDefault_Click();
    void showPreviewColour(qint32 colour);

    tConf m_copy;
    QTabWidget *mstTab;
    QMap<QString, QCheckBox *> m_boxes;
    QSlider *sldShrinkEffect;
    QLabel *lblShrinkEffectValue;
    QLabel *lblMin;
    QLabel *lblMax;
    QLabel *picPreview;
};
