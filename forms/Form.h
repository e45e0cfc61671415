// SPDX-License-Identifier: MIT
// TForm: a screen, a fixed-size dialog window created once, hidden, and from then on only shown
// and hidden, so that its controls keep their contents and focus between showings. The toolkit's
// window and widgets are made when the screen is first shown (or first measured): a screen
// holds its design and contents until then, so that screens never shown cost nothing to start.
#pragma once

#include "forms/AnsiString.h"
#include "forms/Controls.h"

#include <memory>
#include <utility>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QWidget;
class FormWindow;
struct TScaling;

struct TFormDesign {
    int ClientWidth = 0;
    int ClientHeight = 0;
    AnsiString Caption;
};

class TForm {
public:
    explicit TForm(const TFormDesign &design);
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    // If hidden: on-show, centring on the first showing only, then display and activate.
    // If visible: only bring to the front and activate.
    void Show();
    // Invisible, with no on-close.
    void Hide();
    // On-close while still visible, then hide; the main screen ends the program instead.
    void Close();
    bool Visible() const;

    const AnsiString &Caption() const { return caption_; }
    void SetCaption(const AnsiString &caption);
    // The design size of the area inside the frame, in pixels at 120 ppi.
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }

    // A design value (pixels at 120 ppi) in this display's device pixels.
    int Scale(int designValue) const;
    int ScreenFontHeight() const;

    TBitBtn *DefaultButton() const { return defaultButton_; }

protected:
    virtual void FormShow() {}
    // From on-show: the screen comes up with the focus on its first tab stop, as on its first
    // showing, rather than where the person left it.
    void FocusFirstTabStop();
    virtual void FormClose() {}

private:
    friend class TControl;
    friend class TPrintDialog;
    friend QWidget *WindowOf(const TForm *form);

    // The window, made with its controls' widgets if it is not yet.
    QWidget *Window() const;
    void Make() const;

    void Adopt(TControl *control) { controls_.emplace_back(control); }
    void AddTabStop(TControl *control, int tabOrder);
    void SetDefaultButton(TBitBtn *button) { defaultButton_ = button; }
    void PrepareFirstShowing();
    TControl *ControlOf(const QWidget *widget) const;

    // Whether a widget is one of this screen's buttons.
    bool IsButton(const QWidget *widget) const;
    // A control of this screen got the focus, by a click or otherwise.
    void FocusArrived(QWidget *widget, bool byClick);
    // Whether a press on a control is to be dropped as unmeant; the focus it gave is undone.
    bool DropUnmeantClick(QWidget *target, const QMouseEvent &press);
    // Enter on a control: presses the focused button, or the OK-style button where the
    // control does not take Enter itself; an unmeant Enter presses nothing. False when the
    // control takes Enter.
    bool PressEnter(QWidget *target, const QKeyEvent &key);

    // The screen as its window's owner, for the window and the input guard.
    class WindowOwner;

    // The application's at creation; the screens' shared one from when the window is made.
    mutable const TScaling *scaling_;
    AnsiString caption_;
    int clientWidth_;
    int clientHeight_;
    mutable std::unique_ptr<WindowOwner> windowOwner_;
    mutable FormWindow *window_ = nullptr;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::pair<int, TControl *>> tabStops_;
    TBitBtn *defaultButton_ = nullptr;
    // The control the person last left the focus on while the screen was visible.
    TControl *focused_ = nullptr;
    // The focus before and after the latest click gave it, until that click's press arrives.
    std::pair<TControl *, TControl *> clickFocus_{nullptr, nullptr};
    bool shownBefore_ = false;
};
