/*
 * Builds status bars out of framed panels that callers address by key. addPanel creates a panel,
 * places it on the single line or in the grid, and appends it to m_panels, the list that the
 * lookups search. A double click travels from the panel's event handler, with the panel's key,
 * through the bar's own signal to the listener. m_rows is null for a one-line bar and so tells the
 * two layouts apart.
 */
#include "common/KeyedPanelBar.h"

#include "common/Logging.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

KeyedPanel::KeyedPanel(const QString &key, Bevel bevel, QWidget *parent)
    : QFrame(parent)
    , m_key(key)
    , m_picture(new QLabel(this))
    , m_text(new QLabel(this))
{
    setObjectName(key);
    setFrameStyle(QFrame::Panel | (bevel == Bevel::Inset ? QFrame::Sunken : QFrame::Raised));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 1);
    layout->setSpacing(4);
    layout->addWidget(m_picture);
    layout->addWidget(m_text, 1);
    // A hidden label takes no room in the layout, so a panel without a picture gives its whole
    // width to the text.
    m_picture->hide();
    m_text->setAlignment(Qt::AlignCenter);
}

QString KeyedPanel::text() const
{
    return m_text->text();
}

void KeyedPanel::setText(const QString &text)
{
    m_text->setText(text);
}

void KeyedPanel::setPicture(const QPixmap &picture)
{
    m_picture->setPixmap(picture);
    // A null pixmap takes the picture away again.
    m_picture->setVisible(!picture.isNull());
}

bool KeyedPanel::hasPicture() const
{
    return !m_picture->pixmap().isNull();
}

void KeyedPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QFrame::mouseDoubleClickEvent(event);
    // The mouse button is not tested, so a double click with the right button is reported too.
    emit doubleClicked(m_key);
}

KeyedPanelBar::KeyedPanelBar(QWidget *parent, int columns)
    : QStatusBar(parent)
    , m_columns(columns)
{
    setSizeGripEnabled(false);
    // Zero or a negative number leaves m_rows null, which also keeps addPanel from dividing by it.
    if (columns > 0) {
        auto *rows = new QWidget(this);
        m_rows = new QGridLayout(rows);
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setSpacing(2);
        for (int column = 0; column < columns; ++column)
            m_rows->setColumnStretch(column, 1);
        addWidget(rows, 1);
    }
}

KeyedPanel *KeyedPanelBar::addPanel(
    const QString &key, KeyedPanel::Bevel bevel, int minimumWidthPixels, bool spring)
{
    auto *panel = new KeyedPanel(key, bevel, this);
    panel->setMinimumWidth(minimumWidthPixels);
    connect(panel, &KeyedPanel::doubleClicked, this, &KeyedPanelBar::panelDoubleClicked);
    if (m_rows) {
        // A panel keeps its place while hidden, so the others do not move as it comes and
        // goes.
        QSizePolicy policy = panel->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        panel->setSizePolicy(policy);
        // The index is the count before this panel is appended: with three columns the fifth panel
        // has index 4 and lands in row 1, column 1, both counted from 0. Appending earlier would
        // shift each panel by one cell.
        const int index = int(m_panels.size());
        m_rows->addWidget(panel, index / m_columns, index % m_columns);
        reformat(); // the bar grows with its rows
    } else {
        addWidget(panel, spring ? 1 : 0);
    }
    m_panels.append(panel);
    return panel;
}

// Keys are not checked for duplicates when panels are added; the panel added first is the one
// found. Null for an unknown key.
KeyedPanel *KeyedPanelBar::panel(const QString &key) const
{
    for (KeyedPanel *panel : m_panels) {
        if (panel->key() == key)
            return panel;
    }
    return nullptr;
}

QStringList KeyedPanelBar::keys() const
{
    QStringList keys;
    for (const KeyedPanel *panel : m_panels)
        keys << panel->key();
    return keys;
}

// An unknown key reads as an empty text without a log entry, whereas the setters below log a
// warning and change nothing.
QString KeyedPanelBar::panelText(const QString &key) const
{
    const KeyedPanel *found = panel(key);
    return found ? found->text() : QString();
}

void KeyedPanelBar::setPanelText(const QString &key, const QString &text)
{
    if (KeyedPanel *found = panel(key))
        found->setText(text);
    else
        qCWarning(lcCommon) << "no panel" << key;
}

void KeyedPanelBar::setPanelToolTip(const QString &key, const QString &toolTip)
{
    if (KeyedPanel *found = panel(key))
        found->setToolTip(toolTip);
    else
        qCWarning(lcCommon) << "no panel" << key;
}
