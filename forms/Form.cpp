// Screens: the operations Show, Hide and Close, the frame, centring, scaling and keyboard rules.
#include "forms/Form.h"

#include "forms/Application.h"
#include "forms/internal/DeviceScaling.h"
#include "forms/internal/FormWindow.h"
#include "forms/internal/SpokenTexts.h"
#include "forms/internal/Text.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cstdint>

namespace PressGuard {
namespace {

// The newest time of any input event seen, and that of the last change, in the display server's
// milliseconds; zero while none is known.
quint64 newestInput = 0;
quint64 lastChange = 0;

class InputClock : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (const quint64 time = static_cast<QInputEvent *>(event)->timestamp(); time != 0)
                newestInput = time;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void Watch() {
    static QPointer<InputClock> clock;
    if (clock == nullptr) {
        clock = new InputClock(qApp);
        qApp->installEventFilter(clock);
    }
}

void MarkChange() {
    lastChange = newestInput;
}

bool TooSoon(const QInputEvent &press) {
    if (press.timestamp() == 0 || lastChange == 0)
        return false;
    // The server's time is 32 bits of milliseconds and wraps; a press older than the change
    // (it waited in the queue while the change was made) comes out negative, and too soon.
    const auto since = static_cast<std::int32_t>(static_cast<std::uint32_t>(press.timestamp()) -
                                                 static_cast<std::uint32_t>(lastChange));
    return since < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// A key held down repeats; its repeats are not presses the person made one by one.
bool Unmeant(const QKeyEvent &key) {
    return key.isAutoRepeat() || TooSoon(key);
}

} // namespace PressGuard

FormWindow::FormWindow(TForm *owner)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      owner_(owner) {
    PressGuard::Watch();
}

void FormWindow::closeEvent(QCloseEvent *event) {
    // The title-bar close button performs Close; the window itself never closes on its own.
    // Once the program is ending, windows just vanish, with no handler.
    if (Application->Terminated()) {
        event->accept();
        return;
    }
    event->ignore();
    // A close request can reach a screen already hidden (the window manager sent it before the
    // screen went): nobody saw that screen, so nothing happens.
    if (isVisible())
        owner_->Close();
}

// The frame offers neither maximise nor minimise, yet a title bar the toolkit draws itself (on
// Wayland, with every button) or a compositor's shortcut can still ask for them: the screen goes
// back to its one state, at its design size, where the person can see it.
void FormWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        stateKeeper_.start(0, this);
}

void FormWindow::timerEvent(QTimerEvent *event) {
    if (event->timerId() != stateKeeper_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    stateKeeper_.stop();
    const bool minimised = windowState().testFlag(Qt::WindowMinimized);
    setWindowState(Qt::WindowNoState);
    // A Wayland compositor is never told that a minimised window is wanted back: the screen is
    // shown anew.
    if (minimised && !WindowsCanBePlaced() && isVisible()) {
        hide();
        show();
        activateWindow();
    }
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        owner_->FocusArrived(widget,
                             static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click still on its way to a screen that has just been hidden acts nowhere.
        if (!isVisible())
            return true;
        return owner_->DropUnmeantClick(widget, *static_cast<QMouseEvent *>(event));
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // A key still on its way to a screen that has just been hidden (a held key repeats) must
    // not press a button there: the answer would land on the next screen's item.
    if (!isVisible())
        return true;
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return owner_->PressEnter(widget, *key);
    case Qt::Key_Space:
        // The space bar presses the focused button as it is released; an unmeant press of it
        // must not even put the button down.
        return owner_->ButtonOf(widget) != nullptr && PressGuard::Unmeant(*key);
    default:
        return false;
    }
}

TForm::TForm(const TFormDesign &design)
    : scaling_(Application->Scaling()), caption_(design.Caption), clientWidth_(design.ClientWidth),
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
        scaling_ = Application->ScreensScaling();
        window_ = new FormWindow(const_cast<TForm *>(this));
        window_->setFixedSize(Scale(clientWidth_), Scale(clientHeight_));
        window_->setWindowTitle(toQString(caption_));
    }
    for (const auto &control : controls_)
        if (control->widget_ == nullptr)
            control->Make(window_);
}

int TForm::Scale(int designValue) const {
    return scaling_.Scale(designValue);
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
        PressGuard::MarkChange();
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
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window_->move(screen.x() + (screen.width() - window_->width()) / 2,
                  screen.y() + (screen.height() - window_->height()) / 2);
}

TControl *TForm::ControlOf(const QWidget *widget) const {
    for (const auto &control : controls_)
        if (control->widget_ == widget)
            return control.get();
    return nullptr;
}

TButton *TForm::ButtonOf(const QWidget *widget) const {
    return dynamic_cast<TButton *>(ControlOf(widget));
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
    if (ButtonOf(target) == nullptr || !PressGuard::TooSoon(press))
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
    if (PressGuard::Unmeant(key))
        return true;
    if (auto *button = dynamic_cast<TButton *>(control)) {
        button->Click();
        return true;
    }
    if (defaultButton_ != nullptr && defaultButton_->Widget()->isEnabled())
        defaultButton_->Click();
    return true;
}
