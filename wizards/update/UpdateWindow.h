#pragma once

#include "RemoteList.h"
#include "wizards/framework/WizardWindow.h"

#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QTreeWidget;

namespace platform {
class Download;
}

// The driver-file update wizard's window: fetches the site's list of driver files,
// shows which are new or newer, backs the Drivers folder up, downloads those files into
// the download folder and installs them. It only moves forward: 0 introduction,
// 1 fetching the list, 2 the list, 3 download, 4 installation, 5 errors, 6 finish.
class UpdateWindow : public WizardWindow
{
    Q_OBJECT
public:
    enum Page { Introduction, Fetching, List, Downloading, Installing, Errors, Finished };

    explicit UpdateWindow(QWidget *parent = nullptr);
    ~UpdateWindow() override;

    // The built-in base address used when URLUpdate.def gives none.
    static QString defaultBaseUrl();

protected:
    void preparePage(int intStep, Direction direction) override;
    void UpdateNavButtons(int intStep) override;
    QString titleOf(int intStep) const override;
    QString pictureOf(int intStep) const override;
    int helpContextId() const override { return 203; }
    void Finish() override;
    void afterNavigation(int index, int stepBefore) override;
    bool canClose() const override { return !m_busy; }

private:
    void readBaseUrls();
    void fetchListPage();
    bool ReadRemoteList();
    // Fetches address into folder/name, whole or not at all. A listed size of -1 stands
    // for the remote list, which has none; a driver file must be exactly its listed size.
    bool DownloadFile(const QString &address, const QString &folder, const QString &name,
        qint64 listedSize, QString *reason);
    void downloadPage();
    void DownloadUpdates();
    void installPage();
    void showErrors(const QString &text);

    struct PageLabels
    {
        QLabel *lblTitulo = nullptr;
        QLabel *lblStep = nullptr;
        QLabel *lblAcao = nullptr;
    };
    std::array<PageLabels, 7> m_labels;
    QTreeWidget *lvwListaArquivos = nullptr;
    QListWidget *lstListaArquivos = nullptr;
    QProgressBar *prgUpdate = nullptr;
    QLabel *lblNovosArquivos = nullptr;
    std::unique_ptr<platform::Download> icRemote;

    std::array<QString, 4> strBaseURL; // 1..3
    QString strCurrentURL;
    bool blnNewFiles = false;
    bool blnUpdateError = false;
    QList<RemoteFile> m_files;
    QStringList m_downloaded; // names fetched and checked, ready to install
    QStringList m_failures; // "name: reason" of every file that was not updated
    QString m_errorText; // what page 5 tells
    bool m_busy = false;
};
