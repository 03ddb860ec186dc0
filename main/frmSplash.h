#pragma once

#include <QDialog>

// The splash window: a cover picture and "Aguarde ...       Wait ...", shown while the
// main window is built. It has no behaviour of its own.
class frmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
};

// The splash window from ShowSplash until UnloadSplash.
extern frmSplash *gfrmSplash;
