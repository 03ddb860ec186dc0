#pragma once

#include <QDialog>

class QListWidget;

// A maintenance window of development runs: writes the remote-information list of the
// Drivers folder and shows the names it lists.
// Records: reads MyConf (its sound).
class frmCreateRemoteFile : public QDialog
{
    Q_OBJECT
public:
    explicit frmCreateRemoteFile(QWidget *parent = nullptr);

    // The button's work: the list is written and the window shows its names.
    void cmdCriaArquivoInformacaoRemoto_Click();
    QListWidget *lstListaArquivos() const { return m_lstListaArquivos; }

protected:
    void done(int result) override;

private:
    QListWidget *m_lstListaArquivos;
};
