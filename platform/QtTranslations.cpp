/*
 * Keeps at most one Qt translator on the application object, as a named child that records its
 * locale. A call looks up the one an earlier call left, returns early if the locale name matches,
 * and otherwise removes it before it tries to load another. The state lives on the application
 * object, so each library's copy of this code finds the same translator.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>
#include <memory>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcTranslations, "tarvenhold.platform.translations")

// Every deliverable carries its own copy of this layer; the one translator is found by
// its name among the application object's children.
const QString kTranslatorName = QStringLiteral("tarvenhold.qtTranslations");
constexpr auto kLocaleProperty = "locale";

} // namespace

bool loadQtTranslations(const QLocale &locale)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    auto *current = app->findChild<QTranslator *>(kTranslatorName, Qt::FindDirectChildrenOnly);
    if (current && current->property(kLocaleProperty).toString() == locale.name())
        return true;
    // Removed before the new one is tried, so English and a failed load both leave no translator
    // of this layer behind.
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
    }
    if (locale.language() == QLocale::English)
        return true;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qCInfo(lcTranslations) << "no Qt translations for" << locale.name() << "in" << folder;
        return false;
    }
    translator->setObjectName(kTranslatorName);
    translator->setProperty(kLocaleProperty, locale.name());
    // The parent takes over ownership, and makes the translator findable by the next call.
    translator->setParent(app);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace platform
