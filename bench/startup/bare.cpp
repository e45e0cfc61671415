// SPDX-License-Identifier: MIT
// Start-up floor: a bare toolkit dialog of a given client size with one label, started as the
// programs are, shown, then exit.
//   bench_start_bare WIDTH HEIGHT
#include "bench/support/Exposed.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <string>

int main(int argc, char **argv) {
    endPhase("main");
    if (argc < 3)
        return 2;
    const int width = std::stoi(argv[1]);
    const int height = std::stoi(argv[2]);
    startAsThePrograms();
    QApplication application(argc, argv);
    endPhase("application");
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Тест"));
    dialog.setFixedSize(width, height);
    QLabel label(QStringLiteral("Тест Спилбергера-Ханина"), &dialog);
    label.move(40, 8);
    endPhase("screens");
    dialog.show();
    endPhase("show");
    return runUntilExposed(&dialog);
}
