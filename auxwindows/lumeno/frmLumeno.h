#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window: a bar, the percentage above it and the caller's text as the title.
// It has no close box and refuses to be closed by the user; only unload() removes it.
class frmLumeno : public QWidget
{
    Q_OBJECT

public:
    frmLumeno();

    // Both ends at once; false (nothing changed) when intMin is above intMax.
    bool setRange(int intMin, int intMax);
    int lowest() const;
    // Moves the bar to the step (kept inside the range) and shows the percentage. The window
    // is painted at most every kPaintInterval, except for the first step of a range and
    // its end, which are painted at once: a change that comes sooner is held, and painted
    // when the interval is over (with the events the caller lets in). A run of many steps
    // would otherwise spend its processor time painting positions nobody can tell apart.
    void showPosition(int intRun);
    static constexpr int kPaintInterval = 100; // ms
    // Runs the closing effect and hides the window; the caller deletes it.
    void unload();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void paintHeldPosition();

    QProgressBar *prgLumeno;
    QLabel *lblPercentage;
    bool m_unloading = false;
    QElapsedTimer m_sincePaint;
    QTimer m_heldPaint;
    bool m_paintNextStep = true;
};
