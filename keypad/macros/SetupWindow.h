#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// What the set-up, factory-settings and connector windows share: their place in the
// settings section named after the window ("Left", "Top"; centred the first time), F1
// opening their help context, and their closing (position stored unless minimised,
// closing sound, closing effect), run once however the window closes. Runs on the GUI
// thread.
// Records: reads MyConf (sounds, closing effect).
class SetupDialog : public QDialog
{
    Q_OBJECT
public:
    // `name` is the window's name: its object name and its settings section.
    SetupDialog(const QString &name, QWidget *parent = nullptr);

    int helpContext() const { return m_helpContext; }

protected:
    // The end of the window's loading: icon, stored place, help context (and the Help
    // folder made current).
    void finishLoading(int helpContext);
    // Plays the key click and closes the window (cmdOK).
    void closeWithClick();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void Form_Unload();

    QString m_name;
    int m_helpContext = 0;
    bool m_unloaded = false;
};

// A button that carries its caption and tooltip ids (LoadResStrings loads them).
QPushButton *makeSetupButton(QWidget *parent, const char *name, int captionId, int tipId);
// A label that carries its caption id (none for a label the window fills itself).
QLabel *makeSetupLabel(QWidget *parent, const char *name, int captionId = 0);
