#pragma once

#include "SetupWindow.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The connector window: the control connector's terminals with their factory functions
// beside a wiring sketch, and their printout. The same in every case but the language; it
// reads no file and keeps its place in section "frmConnector". Runs on the GUI thread.
// Records: reads MyConf, MyProject (the printout's folder when no printer), MyTarvenhold.
class frmConnector : public SetupDialog
{
    Q_OBJECT
public:
    explicit frmConnector(QWidget *parent = nullptr);

    void cmdPrint_Click();
    void cmdOK_Click();

private:
    QLabel *lblDescription;
    QLabel *picConnector;
    QTableWidget *flexConnector;
    QPushButton *cmdPrint;
    QPushButton *cmdOK;
};

// Writes the factory functions into column 2 of a grid that FormatConnectorGrid and
// FillConnectorGrid have prepared, with "Factory Default Function" in the header rows, and
// merges equal neighbours of column 2.
void FillFactoryFunctions(QTableWidget *grid);

// The wiring sketch, 107 x 480 pixels, drawn to line up with the grid's 30 rows.
QPixmap ConnectorSketch();
