// Screens: the operations Show, Hide and Close, the frame, centring, scaling and keyboard rules.
#include "forms/Form.h"

#include "forms/Application.h"
#include "forms/internal/AccessibilityBridge.h"
#include "forms/internal/FormWindow.h"
#include "forms/internal/Text.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

FormWindow::FormWindow(TForm *owner)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      owner_(owner) {
    [[maybe_unused]] static const bool accessibilityInstalled = (InstallAccessibility(), true);
}

void FormWindow::closeEvent(QCloseEvent *event) {
    // The title-bar close button performs Close; the window itself never closes on its own.
    // Once the program is ending, windows just vanish, with no handler.
    if (Application->Terminated()) {
        event->accept();
        return;
    }
    event->ignore();
    owner_->Close();
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key still on its way to a screen that has just been hidden (a held key repeats) must
    // not press a button there: the answer would land on the next screen's item.
    if (!isVisible())
        return true;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return owner_->PressEnter(qobject_cast<QWidget *>(watched));
    default:
        return false;
    }
}

TForm::TForm(const TFormDesign &design)
    : scaling_(Application->Scaling()), caption_(design.Caption), window_(new FormWindow(this)) {
    window_->setFixedSize(Scale(design.ClientWidth), Scale(design.ClientHeight));
    window_->setWindowTitle(toQString(caption_));
}

TForm::~TForm() {
    controls_.clear();
    delete window_;
}

QWidget *TForm::Window() const {
    return window_;
}

int TForm::Scale(int designValue) const {
    return scaling_.Scale(designValue);
}

bool TForm::Visible() const {
    return window_->isVisible();
}

void TForm::SetCaption(const AnsiString &caption) {
    caption_ = caption;
    window_->setWindowTitle(toQString(caption_));
    ContentChanged(this);
}

void TForm::Show() {
    if (!window_->isVisible()) {
        Application->Guard([this] { FormShow(); });
        if (!shownBefore_) {
            PrepareFirstShowing();
            shownBefore_ = true;
        }
        for (const auto &control : controls_)
            control->BeforeShowing();
        window_->show();
    } else {
        window_->raise();
    }
    window_->activateWindow();
}

void TForm::Hide() {
    window_->hide();
}

void TForm::Close() {
    Application->Guard([this] { FormClose(); });
    if (this == Application->MainForm())
        Application->Terminate();
    else
        Hide();
}

void TForm::AddTabStop(TControl *control, int tabOrder) {
    tabStops_.emplace_back(tabOrder, control);
}

void TForm::PrepareFirstShowing() {
    std::stable_sort(tabStops_.begin(), tabStops_.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabStops_.size(); ++i)
        QWidget::setTabOrder(tabStops_[i - 1].second->Widget(), tabStops_[i].second->Widget());
    if (!tabStops_.empty())
        tabStops_.front().second->Widget()->setFocus(Qt::OtherFocusReason);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window_->move(screen.x() + (screen.width() - window_->width()) / 2,
                  screen.y() + (screen.height() - window_->height()) / 2);
}

bool TForm::PressEnter(QWidget *target) {
    for (const auto &control : controls_) {
        if (control->Widget() != target)
            continue;
        if (auto *button = dynamic_cast<TButton *>(control.get())) {
            button->Click();
            return true;
        }
        if (auto *memo = dynamic_cast<TMemo *>(control.get()); memo && memo->WantReturns())
            return false;
        break;
    }
    if (defaultButton_ != nullptr && defaultButton_->Widget()->isEnabled())
        defaultButton_->Click();
    return true;
}
