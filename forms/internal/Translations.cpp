// SPDX-License-Identifier: MIT
// The toolkit's Russian translations, loaded on first need.
#include "forms/internal/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

void LoadToolkitTranslations() {
    // The translator is the application object's child: a new application object loads anew.
    static QPointer<QTranslator> loaded;
    if (loaded != nullptr || QCoreApplication::instance() == nullptr)
        return;
    // The programs speak Russian whatever the locale, and so do the toolkit's dialogs.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    loaded = translator;
}
