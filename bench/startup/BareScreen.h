// SPDX-License-Identifier: MIT
// The same-screen floors' parts: a start screen's window and controls written directly in the
// toolkit, set up as the forms layer sets up its own, with no layer in between.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QApplication;
class QIcon;
class QLabel;
class QPushButton;
class QWidget;

// The installed face the programs' screens use, at a pixel size.
QFont screenFace(int pixelSize, bool bold = false);
// The programs' application font: the screen font at 120 ppi.
void useScreenFont();

// A fixed-size dialog window with a caption and a close button only, centred on the screen.
QWidget *bareWindow(int width, int height, const QString &caption);
// A plain-text label; an auto-sized one takes the size of its text and keeps its left edge.
QLabel *bareLabel(QWidget *window, const QRect &bounds, const QString &text, const QFont &font,
                  const QColor &color, bool autoSize);
// A push button with the stock image; the first is the default one and has the focus.
QPushButton *bareButton(QWidget *window, const QRect &bounds, const QString &text,
                        const QFont &font, const QIcon &image, bool isDefault);

// A floor's whole process: started as the programs are, its window of this size and caption
// made and given its controls by addControls, shown, and the event loop run until it is
// exposed, each phase ended where the programs end theirs; the exit status.
int runBareScreen(int &argc, char **argv, int width, int height, const QString &caption,
                  const std::function<void(QWidget *window)> &addControls);
