// SPDX-License-Identifier: MIT
// The controls a screen is built of: labels, memos, push buttons and styled bit buttons.
#pragma once

#include "forms/AnsiString.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FormWindow;
class QWidget;
class TBitBtn;
class TForm;

// Colours as the designer gives them: RGB values, or the system colours marked by the top bit.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWindow = 0x80000005;

// A font in design units; a height of 0 is the screen font's.
struct TFont {
    AnsiString Name = "MS Sans Serif";
    int Height = 0;
    bool Bold = false;
    TColor Color = clWindowText;
};

// Left, top, width and height in design units.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A control keeps what it shows itself; its toolkit widget is made with its screen's window, when
// the screen is first shown (or first measured), so that screens never shown cost no widgets.
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    // Width of a text in this control's font, measured whole as one line.
    int TextWidth(const AnsiString &text) const;
    // Names what TextWidth measures with, the font and the density: while the name stays the
    // same, so does every width, so that widths worked out once can be kept.
    std::string MeasureName() const;

    // The text a screen reader speaks for the control instead of its drawn caption or contents (a
    // caption in look-alike Latin letters, a list without its leader dots). An empty text keeps
    // the control out of its screen's description, for content another control already speaks.
    void SetSpokenText(const AnsiString &text);

protected:
    TControl(TForm *owner, const TBounds &bounds, const TFont &font);
    TForm *Owner() const { return owner_; }
    // The widget, made with the whole screen's if it is not yet.
    QWidget *Widget() const;
    bool WidgetMade() const { return widget_ != nullptr; }
    // Joins the screen's tab order at the given place (sorted stably as the screen is first
    // shown).
    void AddTabStop(int tabOrder);
    // The screen's OK-style button, which Enter presses where the focused control does not.
    void MakeDefaultButton(TBitBtn *button);

private:
    friend class TForm;
    friend QWidget *WidgetOf(const TControl *control);
    // Makes the widget in the screen's window: placed in its client area, in its font and
    // colour, then set up.
    void Make(FormWindow *window);
    // Hands the spoken text to the widget, where the accessibility bridge reads it.
    void GiveSpokenText(const AnsiString &text);
    virtual QWidget *NewWidget(QWidget *window) const = 0;
    // Gives a new widget what the control holds: its caption, contents and behaviour.
    virtual void SetUpWidget() = 0;
    // Runs as the control's screen is about to be displayed.
    virtual void BeforeShowing() {}

    TForm *owner_;
    TBounds bounds_;
    TFont font_;
    std::optional<AnsiString> spokenText_;
    QWidget *widget_ = nullptr;
};

struct TLabelDesign {
    TBounds Bounds;
    AnsiString Caption;
    TFont Font;
    bool AutoSize = false;
    TAlignment Alignment = taLeftJustify;
    bool WordWrap = false;
    bool Transparent = true;
};

// One row of a label read row by row: what a screen reader speaks of it, and the lines of the
// label it covers, counted from 0 at the top.
struct TSpokenRow {
    AnsiString Text;
    int FirstLine = 0;
    int LineCount = 1;
};

class TLabel : public TControl {
public:
    TLabel(TForm *owner, const TLabelDesign &design);
    const AnsiString &Caption() const { return caption_; }
    void SetCaption(const AnsiString &caption);

    // Has a screen reader read the label as a list of rows, one at a time, rather than whole: the
    // label takes the focus by Tab, as the screen's tab stop of this order, and the arrow keys,
    // Home and End move from row to row, each row spoken alone; while it has the focus a frame
    // marks the row. Its spoken text (SetSpokenText) names the list and stands for it in the
    // screen's description. The first rows are to be given before the screen is first shown (in
    // its on-show, say); rows given anew replace the old ones and start again at the first.
    void SetSpokenRows(const std::vector<TSpokenRow> &rows, int tabOrder);

private:
    QWidget *NewWidget(QWidget *window) const override;
    void SetUpWidget() override;
    void BeforeShowing() override;
    void AdjustSize();
    AnsiString caption_;
    bool autoSize_;
    bool sizePending_ = false;
    TAlignment alignment_;
    bool wordWrap_;
    bool transparent_;
};

struct TMemoDesign {
    TBounds Bounds;
    std::vector<AnsiString> Lines;
    TFont Font;
    int TabOrder = 0;
    bool TabStop = true;
    bool ReadOnly = false;
    bool HideSelection = true;
    bool WantReturns = true;
};

class TMemo : public TControl {
public:
    TMemo(TForm *owner, const TMemoDesign &design);
    AnsiString Text() const;
    bool WantReturns() const { return design_.WantReturns; }
    // Gives the box back its designed lines, with the cursor at their start, when someone has
    // changed them: what one person typed is gone before the next one sees the box.
    void RestoreLines();

private:
    QWidget *NewWidget(QWidget *window) const override;
    void SetUpWidget() override;
    void BeforeShowing() override;
    // Hands the designed lines to the widget, if they are still waiting.
    void PlaceLines() const;
    // The design, lines included: the widget is given them when its screen is first shown (a
    // text box lays out no text before) and again when RestoreLines finds them changed.
    TMemoDesign design_;
    mutable bool linesPending_ = true;
};

struct TButtonDesign {
    TBounds Bounds;
    AnsiString Caption;
    TFont Font;
    int TabOrder = 0;
};

class TButton : public TControl {
public:
    TButton(TForm *owner, const TButtonDesign &design);
    const AnsiString &Caption() const { return caption_; }
    // Runs the click handler, as a press of the button does; on a hidden screen, nothing.
    void Click();
    std::function<void()> OnClick;

protected:
    QWidget *NewWidget(QWidget *window) const override;
    void SetUpWidget() override;
    AnsiString caption_;
};

// The styles of a bit button; OK style makes it the screen's default button.
enum TBitBtnKind { bkCustom, bkOK, bkAbort, bkHelp };

class TBitBtn : public TButton {
public:
    TBitBtn(TForm *owner, TBitBtnKind kind, const TButtonDesign &design);

private:
    void SetUpWidget() override;
    TBitBtnKind kind_;
};
