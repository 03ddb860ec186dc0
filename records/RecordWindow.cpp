/*
 * Builds what the record windows share: tabs with rows of labels and fields, the button rows below
 * them, and the OK and Cancel handling. A derived constructor adds its tabs and rows first, then
 * its buttons, and calls finishLoading last. Captions and labels are given their text id as digits
 * here, not their wording. The selected tab is kept in the settings under the window's object
 * name.
 */
#include "RecordWindow.h"

#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"
#include "records/TextIds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTableKey = QStringLiteral("Table");

} // namespace

RecordWindow::RecordWindow(const QString &windowName, int titleId, int helpContext)
    : DataWindow(windowName, titleId, helpContext)
    , mstTab(new QTabWidget(this))
{
    mstTab->setObjectName(QStringLiteral("mstTab"));
    windowLayout()->addWidget(mstTab);
}

QGridLayout *RecordWindow::addTab(int captionId)
{
    auto *frame = new QWidget;
    // Named before the tab is added, so count() is still the number of earlier tabs and the first
    // frame becomes fraTab0.
    frame->setObjectName(QStringLiteral("fraTab%1").arg(mstTab->count()));
    mstTab->addTab(frame, QString::number(captionId));
    return new QGridLayout(frame);
}

QLabel *RecordWindow::addRow(QGridLayout *tab, const char *labelName, int textId, QWidget *field)
{
    auto *label = new QLabel(QString::number(textId));
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(field);
    // Read once, as adding the label raises the count and would put the field a row lower. An
    // empty grid already counts one row, so the first pair goes to row 1 and row 0 stays empty.
    const int row = tab->rowCount();
    tab->addWidget(label, row, 0);
    tab->addWidget(field, row, 1);
    return label;
}

QPushButton *RecordWindow::addPictureButton(const char *name, const QString &graphicsFile)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    // Keeps Enter in a field from pressing the picture button, which a push button in a dialog
    // otherwise allows.
    button->setAutoDefault(false);
    button->setIcon(QIcon(MyTarvenhold.strGraphics + u'/' + graphicsFile));
    button->setIconSize(QSize(twipsToPixels(480), twipsToPixels(480, Qt::Vertical)));
    button->setFixedHeight(twipsToPixels(375, Qt::Vertical));
    return button;
}

void RecordWindow::addButtonRow(
    QPushButton *pictureButton, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    if (pictureButton)
        row->addWidget(pictureButton);
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    windowLayout()->addLayout(row);
}

void RecordWindow::addOkAndCancel(std::function<bool()> write)
{
    QPushButton *cmdOK = addButton("cmdOK", texts::Ok, texts::OkTip);
    QPushButton *cmdCancel = addButton("cmdCancel", texts::Cancel, texts::CancelTip);
    addButtonRow(nullptr, {cmdOK, cmdCancel});
    connect(cmdOK, &QPushButton::clicked, this, [this, write = std::move(write)] {
        playClick();
        if (!write())
            return;
        unload();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        playClick();
        unload();
        reject();
    });
    setCancelButton(cmdCancel);
}

void RecordWindow::restoreState()
{
    bool ok = false;
    // A missing or non-numeric entry leaves ok false and a stored 5 in a window of three tabs is
    // out of range; both select the first tab. The tabs must exist before this runs, or a valid
    // index would be refused too.
    const int tab = platform::SettingsStore().get(objectName(), kTableKey).trimmed().toInt(&ok);
    mstTab->setCurrentIndex(ok && tab >= 0 && tab < mstTab->count() ? tab : 0);
}

void RecordWindow::storeState()
{
    // Stores the position, not the caption: if the tabs change order, the stored number selects
    // another page.
    platform::SettingsStore().save(
        objectName(), kTableKey, QString::number(mstTab->currentIndex()));
}
