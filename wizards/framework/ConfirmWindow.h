#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

// The window a wizard shows when it has ended successfully (window name "frmConfirm",
// position shared by every wizard): a picture, the wizard's text, "Don't show this
// dialog in the future." and OK. Ticking the box is recorded, never read back.
struct ConfirmTexts
{
    // Text ids of the wizard library's table.
    int titleId = 0;
    int textId = 0;
    int checkId = 0; // "Don't show this dialog in the future."
    int okId = 0;
    int helpContextId = 0;
    bool clickSound = true; // OK plays the click sound
    QString picture = QStringLiteral("FinishKVX09.svg"); // under Graphics/Bmp
};

class ConfirmWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirmWindow(const ConfirmTexts &texts, QWidget *parent = nullptr);

    // Keeps a text in the window; nothing uses it.
    void SetFormName(const QString &name) { m_formName = name; }

    // Creates the window, shows it modally and releases it.
    static void showModal(const ConfirmTexts &texts);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ConfirmTexts m_texts;
    QString m_formName;
    bool m_closed = false;
};
