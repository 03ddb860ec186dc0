#pragma once

#include "common/Settings.h"
#include "tests/support/TestEnvironment.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class DocumentClass;

// Each test starts from empty settings and a fresh base folder that holds what the
// program ships (about texts, licence texts, pictures, cursor), published for the
// libraries in the language asked for.
class AuxWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Publishes the test's options and folders with this language, as the main program
    // does before it creates a library's class, and takes the language for its own texts.
    void publish(const QString &language);

    QString baseFolder() const { return m_base; }

private:
    QString m_base;
};

// The visible top-level window of that object name, or nullptr.
QWidget *shownWindow(const QString &objectName);

// A window's child of that object name and type; a test failure when there is none.
template <typename T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name << " in " << qPrintable(window->objectName());
    return found;
}

// Opens a document window through its library method and runs the steps on it from
// inside its modal loop, as a user would act on it; returns when the window has closed.
// The steps must close the window; one they leave open is a failure and is closed, and
// a window that never appears is a failure too, so no fault hangs the run.
using DocumentMethod = void (DocumentClass::*)();
void withDocumentWindow(
    DocumentMethod method, const QString &objectName, const std::function<void(QWidget *)> &steps);

// The pixel size of a measure in twips, as the windows convert it.
QSize twipsSize(int width, int height);

// Sets an environment variable for the life of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value);
    ~ScopedEnvironment();

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};
