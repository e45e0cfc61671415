// Inside the layer only: the toolkit window behind a TForm. It hands the screen the title bar's
// close, puts it back in its one state, and filters its controls' input through the input guard.
#pragma once

#include <QBasicTimer>
#include <QWidget>

class TForm;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm *owner);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm *owner_;
    // Puts the screen back in its one state once the state asked for has been taken.
    QBasicTimer stateKeeper_;
};
