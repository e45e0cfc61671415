// SPDX-License-Identifier: MIT
// What only a real display shows: where the screens lie on a small display.
#include "depression/program.h"
#include "tests/support/DepressionScreens.h"
#include "tests/support/FormsTest.h"

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    // At 192 ppi on 1024x768 the statement screens and the key (767x727 at that density), and
    // on 1280x720 the key, reached past the display's edge: the screens are laid out at the
    // largest density at which all fit.
    void everyScreenLiesOnTheDisplay() {
        const QStringList off = screensOffTheDisplay(screens());
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
    }
};

FORMS_TEST_MAIN(TestDisplay, CreateForms)
#include "tst_display.moc"
