#pragma once

#include "tests/records/RecordsFixture.h"

#include <QMap>

// The data library's test set-up (empty settings in English, sounds recorded, boxes
// answered by script, a fresh base folder and an open project "Plant" without drives,
// published), with the settings store and the drive records at hand. The drives network
// opens the data library's drive window, so the two libraries' tests start alike.
class ToolsTest : public RecordsTest
{
protected:
    // The values of a section of the settings store, by name.
    static QMap<QString, QString> storedSection(const QString &section);
    // A stored value; "<missing>" when there is none.
    static QString stored(const QString &section, const QString &key);
    static void store(const QString &section, const QString &key, const QString &value);

    // Publishes, runs `call` (which creates and releases a library class) and plays `steps`
    // once at the window named `window`, which the call must open.
    template <typename Call>
    void withWindow(const char *window, Call call, std::function<void(QWidget *)> steps)
    {
        const QString name = QLatin1String(window);
        const int before = script->handled(name);
        script->on(name, std::move(steps));
        publish();
        call();
        EXPECT_EQ(script->handled(name), before + 1) << window;
    }

    // A drive record file for the address in the project folder.
    void writeDrive(
        int address, const QString &model, const QString &firmware, const QString &tag = {}) const;
    // The project folder's files and folders, by name.
    QStringList projectEntries() const;
};
