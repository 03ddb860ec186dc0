#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QSpinBox;

// Shows the picture at `path` in the picture viewer captioned `caption`, modally; returns
// when it is closed. A picture that is missing or cannot be read is named in a message
// and no viewer opens. Sets gdblPictureRatio.
void showPicture(const QString &caption, const QString &path);

// The picture viewer: one picture of a drive model or a motor, scaled to the width chosen
// with the up-down control (steps of 200 twips, from 1920 twips to the screen's width less
// 400), keeping its proportions; Default returns to its natural size. The window fits the
// picture: 240 twips wider and 774 twips taller. The width is remembered per caption
// (section "frmPicture", key = the caption), with the window's place; neither is stored
// when the window is closed minimised.
class frmPicture : public QDialog
{
    Q_OBJECT

public:
    frmPicture();

    // The caption, the picture at its natural size, the ratio and the up-down control's
    // range, then the width remembered for the caption.
    void setPicture(const QString &caption, const QImage &picture);

    // The picture's shown size, in twips.
    int imageWidth() const { return m_width; }
    int imageHeight() const { return m_height; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updSize_Change(int value);
    void cmdDefault_Click();
    // Image and window sized by the width and height in twips; the background repainted.
    void applyGeometry();
    void unload();

    QLabel *imgEquipment;
    QSpinBox *updSize;
    QPushButton *cmdDefault;
    int m_naturalWidth = 0; // twips
    int m_naturalHeight = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_unloaded = false;
};
