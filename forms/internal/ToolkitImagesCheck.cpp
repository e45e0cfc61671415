// SPDX-License-Identifier: MIT
// Run as the build is configured: whether QtWidgets still has the stock images that
// ToolkitImages.cpp reads. Prints the first one missing and fails without it.
#include <QFile>
#include <QWidget>

#include <cstdio>

int main() {
    // A use of QtWidgets, so that the library and its resources are loaded.
    [[maybe_unused]] const QMetaObject *volatile widgets = &QWidget::staticMetaObject;
    for (const char *name : {"apply", "cancel"})
        for (const int size : {16, 32, 128}) {
            const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                                "standardbutton-%1-%2.png")
                                     .arg(QLatin1String(name))
                                     .arg(size);
            if (!QFile::exists(path)) {
                std::printf("%s", qPrintable(path));
                return 1;
            }
        }
    return 0;
}
