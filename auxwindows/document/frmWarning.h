#pragma once

#include "DocumentWindow.h"

#include <QStringList>

class QTimer;

// The safety warning: the program's title and six warning lines drawn over a red
// gradient; the window flashes to draw attention for as long as it is open.
class frmWarning : public DocumentWindow
{
    Q_OBJECT
    // The drawn texts, for accessibility tools and tests: they are not widgets.
    Q_PROPERTY(QString drawnTitle READ drawnTitle CONSTANT)
    Q_PROPERTY(QStringList warningLines READ warningLines CONSTANT)

public:
    frmWarning();

    QString drawnTitle() const;
    QStringList warningLines() const { return m_lines; }

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_lines;
    QTimer *tmrFlash;
};
