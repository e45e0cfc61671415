// Start-up floor: a bare toolkit dialog of a given client size with one label, shown, then exit.
//   bench_start_bare WIDTH HEIGHT
#include "bench/support/Exposed.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <string>

int main(int argc, char **argv) {
    if (argc < 3)
        return 2;
    const int width = std::stoi(argv[1]);
    const int height = std::stoi(argv[2]);
    useOffscreenPlatform();
    // As the forms layer does: the dialog is laid out in device pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Тест"));
    dialog.setFixedSize(width, height);
    QLabel label(QStringLiteral("Тест Спилбергера-Ханина"), &dialog);
    label.move(40, 8);
    dialog.show();
    return runUntilExposed(&dialog);
}
