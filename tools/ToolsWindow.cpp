#include "ToolsWindow.h"

#include "tools/TextIds.h"

#include <QHBoxLayout>
#include <QPushButton>

QPushButton *ToolsWindow::addOkButton(std::function<void()> ok)
{
    QPushButton *cmdOK = addButton("cmdOK", texts::Ok, texts::OkTip);
    connect(cmdOK, &QPushButton::clicked, this, [this, ok = std::move(ok)] {
        playClick();
        if (ok)
            ok();
        accept();
    });
    return cmdOK;
}

QPushButton *ToolsWindow::addCancelButton()
{
    QPushButton *cmdCancel = addButton("cmdCancel", texts::Cancel, texts::CancelTip);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        playClick();
        reject();
    });
    return cmdCancel;
}

QHBoxLayout *ToolsWindow::buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

void ToolsWindow::done(int result)
{
    unload();
    QDialog::done(result);
}
