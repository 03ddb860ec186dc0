#pragma once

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
    // Moves the bar to the step (kept inside the range), shows the percentage and repaints.
    void showPosition(int intRun);
    // Runs the closing effect and hides the window; the caller deletes it.
    void unload();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QProgressBar *prgLumeno;
    QLabel *lblPercentage;
    bool m_unloading = false;
};
