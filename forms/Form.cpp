// SPDX-License-Identifier: MIT
// Screens: the operations Show, Hide and Close, the frame, centring, scaling and keyboard rules.
#include "forms/Form.h"

#include "forms/Application.h"
#include "forms/internal/Density.h"
#include "forms/internal/DeviceScaling.h"
#include "forms/internal/FormWindow.h"
#include "forms/internal/PressGuard.h"
#include "forms/internal/Scaling.h"
#include "forms/internal/ScreenOwner.h"
#include "forms/internal/SpokenTexts.h"
#include "forms/internal/Text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

// What the window manager's frame adds to a screen's size: as it framed a screen of ours already
// shown (all are framed alike), or, before it has framed one, the allowance the layout makes.
QSize frameAdded() {
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (dynamic_cast<const FormWindow *>(window) == nullptr ||
            !window->testAttribute(Qt::WA_WState_Created))
            continue;
        if (const QSize added = window->frameGeometry().size() - window->size();
            added.isValid() && !added.isNull())
            return added;
    }
    const int density = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    return FrameAllowance(std::clamp(density, LeastDensity, GreatestDensity));
}

} // namespace

class TForm::WindowOwner final : public ScreenOwner {
public:
    explicit WindowOwner(TForm &form) : form_(form) {}

    int WindowScale(int designValue) const override { return form_.Scale(designValue); }
    int WindowFontHeight() const override { return form_.ScreenFontHeight(); }
    PressGuard &WindowInputGuard() const override { return Application->InputGuard(); }
    bool ProgramEnding() const override { return Application->Terminated(); }
    void CloseByTitleBar() override { form_.Close(); }
    bool IsButton(const QWidget *widget) const override { return form_.IsButton(widget); }
    void FocusArrived(QWidget *widget, bool byClick) override {
        form_.FocusArrived(widget, byClick);
    }
    bool DropUnmeantClick(QWidget *target, const QMouseEvent &press) override {
        return form_.DropUnmeantClick(target, press);
    }
    bool PressEnter(QWidget *target, const QKeyEvent &key) override {
        return form_.PressEnter(target, key);
    }

private:
    TForm &form_;
};

TForm::TForm(const TFormDesign &design)
    : scaling_(&Application->Scaling()), caption_(design.Caption), clientWidth_(design.ClientWidth),
      clientHeight_(design.ClientHeight) {}

TForm::~TForm() {
    controls_.clear();
    delete window_;
}

QWidget *TForm::Window() const {
    Make();
    return window_;
}

void TForm::Make() const {
    if (window_ == nullptr) {
        scaling_ = &Application->ScreensScaling();
        windowOwner_ = std::make_unique<WindowOwner>(*const_cast<TForm *>(this));
        window_ = new FormWindow(windowOwner_.get());
        window_->SetClientSize(QSize(Scale(clientWidth_), Scale(clientHeight_)));
        window_->setWindowTitle(toQString(caption_));
    }
    for (const auto &control : controls_)
        if (control->widget_ == nullptr)
            control->Make(window_);
}

int TForm::Scale(int designValue) const {
    return scaling_->Scale(designValue);
}

int TForm::ScreenFontHeight() const {
    return scaling_->ScreenFontHeight;
}

bool TForm::Visible() const {
    return window_ != nullptr && window_->isVisible();
}

void TForm::SetCaption(const AnsiString &caption) {
    caption_ = caption;
    if (window_ == nullptr)
        return;
    window_->setWindowTitle(toQString(caption_));
    TellScreenTextsChanged(window_);
}

void TForm::Show() {
    if (!Visible()) {
        Application->Guard([this] { FormShow(); });
        Make();
        if (!shownBefore_) {
            PrepareFirstShowing();
            shownBefore_ = true;
        }
        for (const auto &control : controls_)
            control->BeforeShowing();
        // The toolkit may have moved the focus while the screen was hidden (see FocusArrived):
        // the screen comes back with the control the person left it on.
        if (focused_ != nullptr)
            focused_->Widget()->setFocus(Qt::OtherFocusReason);
        window_->show();
        Application->InputGuard().MarkChange();
    } else {
        window_->raise();
    }
    window_->activateWindow();
}

void TForm::Hide() {
    if (window_ != nullptr)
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
    if (!tabStops_.empty()) {
        focused_ = tabStops_.front().second;
        focused_->Widget()->setFocus(Qt::OtherFocusReason);
    }

    // A Wayland compositor places windows itself: there is nothing to centre.
    if (!WindowsCanBePlaced())
        return;
    // The frame is centred on the work area, never reaching above or left of it. Moved before it
    // is first shown, the window is placed by its frame's corner.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame = window_->size() + frameAdded();
    window_->move(area.x() + std::max(0, (area.width() - frame.width()) / 2),
                  area.y() + std::max(0, (area.height() - frame.height()) / 2));
}

void TForm::FocusFirstTabStop() {
    if (shownBefore_ && !tabStops_.empty())
        focused_ = tabStops_.front().second;
}

TControl *TForm::ControlOf(const QWidget *widget) const {
    for (const auto &control : controls_)
        if (control->widget_ == widget)
            return control.get();
    return nullptr;
}

bool TForm::IsButton(const QWidget *widget) const {
    return dynamic_cast<TButton *>(ControlOf(widget)) != nullptr;
}

// When a hidden screen's window is activated (the window manager's focus for it can arrive
// after it was hidden, most often on a busy machine), the toolkit finds its focused control
// invisible and moves the focus on to the next tab stop: on the start screen from "Начать" to
// "Выход". So the screen remembers its focus itself, from what the person does while it is
// visible, and Show puts it back.
void TForm::FocusArrived(QWidget *widget, bool byClick) {
    if (!window_->isVisible())
        return;
    TControl *control = ControlOf(widget);
    if (control == nullptr)
        return;
    // A click gives the focus before the press itself is delivered; should the press be dropped,
    // the focus goes back to where it was.
    clickFocus_ = {byClick ? focused_ : nullptr, byClick ? control : nullptr};
    focused_ = control;
}

bool TForm::DropUnmeantClick(QWidget *target, const QMouseEvent &press) {
    const auto [before, given] = std::exchange(clickFocus_, {nullptr, nullptr});
    if (!IsButton(target) || !Application->InputGuard().TooSoon(press))
        return false;
    // The focus stays where the person left it. The click gave it already: noticed when the
    // screen is active, silently when it is still to be activated.
    TControl *kept = given != nullptr && given->Widget() == target ? before : focused_;
    if (kept != nullptr && window_->focusWidget() != kept->Widget())
        kept->Widget()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TForm::PressEnter(QWidget *target, const QKeyEvent &key) {
    TControl *control = ControlOf(target);
    if (auto *memo = dynamic_cast<TMemo *>(control); memo && memo->WantReturns())
        return false;
    PressGuard &guard = Application->InputGuard();
    if (guard.Unmeant(key))
        return true;
    guard.Acting(key);
    if (auto *button = dynamic_cast<TButton *>(control)) {
        button->Click();
        return true;
    }
    if (defaultButton_ != nullptr && defaultButton_->Widget()->isEnabled())
        defaultButton_->Click();
    return true;
}
