#pragma once

#include <QFrame>
#include <QStatusBar>

class QLabel;

// One panel of a bar: an optional picture and a text, framed inset or raised.
class KeyedPanel : public QFrame
{
    Q_OBJECT
public:
    enum class Bevel { Inset, Raised };

    KeyedPanel(const QString &key, Bevel bevel, QWidget *parent = nullptr);

    QString key() const { return m_key; }
    QString text() const;
    void setText(const QString &text);
    void setPicture(const QPixmap &picture);
    bool hasPicture() const;

signals:
    void doubleClicked(const QString &key);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_key;
    QLabel *m_picture;
    QLabel *m_text;
};

class QGridLayout;

// A bar of panels found by their keys: the main window's project-name, drive and status
// bars, the keypads' indicator and state bars. The panels stand on one line, or, given a
// number of columns, in rows of that many, each panel keeping its place while hidden: for
// panels that may all show at once with texts too long for one line.
class KeyedPanelBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit KeyedPanelBar(QWidget *parent = nullptr, int columns = 0);

    // Appends a panel; a spring panel takes the width the others leave on the line (in rows
    // the columns share the width alike).
    KeyedPanel *addPanel(
        const QString &key, KeyedPanel::Bevel bevel, int minimumWidthPixels, bool spring = false);
    KeyedPanel *panel(const QString &key) const;
    QStringList keys() const;

    QString panelText(const QString &key) const;
    void setPanelText(const QString &key, const QString &text);
    void setPanelToolTip(const QString &key, const QString &toolTip);

signals:
    void panelDoubleClicked(const QString &key);

private:
    QList<KeyedPanel *> m_panels;
    int m_columns = 0;
    QGridLayout *m_rows = nullptr;
};
