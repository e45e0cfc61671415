// Inside the layer only: the toolkit window behind a TForm.
#pragma once

#include <QWidget>

class TForm;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm *owner);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm *owner_;
};
