// SPDX-License-Identifier: MIT
// Labels, memos and buttons over the toolkit's widgets, placed and sized in design units.
#include "forms/Controls.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/internal/Faces.h"
#include "forms/internal/FormWindow.h"
#include "forms/internal/LineHeight.h"
#include "forms/internal/PressGuard.h"
#include "forms/internal/RowList.h"
#include "forms/internal/SpokenTexts.h"
#include "forms/internal/Text.h"
#include "forms/internal/ToolkitImages.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <map>

namespace {

QColor systemOrRgb(TColor color, const QPalette &palette) {
    switch (color) {
    case clWindowText:
        return palette.color(QPalette::WindowText);
    case clBtnFace:
        return palette.color(QPalette::Window);
    case clWindow:
        return palette.color(QPalette::Base);
    default:
        return QColor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                      static_cast<int>(color & 0xFF));
    }
}

QFont toolkitFont(const TForm &form, const TFont &font) {
    QFont result(InstalledFamily(toQString(font.Name)));
    result.setPixelSize(font.Height == 0 ? form.ScreenFontHeight() : form.Scale(font.Height));
    result.setBold(font.Bold);
    return result;
}

Qt::Alignment horizontalAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

TControl::TControl(TForm *owner, const TBounds &bounds, const TFont &font)
    : owner_(owner), bounds_(bounds), font_(font) {
    owner->Adopt(this);
}

TControl::~TControl() = default;

void TControl::AddTabStop(int tabOrder) {
    owner_->AddTabStop(this, tabOrder);
}

void TControl::MakeDefaultButton(TBitBtn *button) {
    owner_->SetDefaultButton(button);
}

QWidget *TControl::Widget() const {
    if (widget_ == nullptr)
        owner_->Make();
    return widget_;
}

void TControl::Make(FormWindow *window) {
    widget_ = NewWidget(window);
    widget_->setGeometry(owner_->Scale(bounds_.Left),
                         window->ClientTop() + owner_->Scale(bounds_.Top),
                         owner_->Scale(bounds_.Width), owner_->Scale(bounds_.Height));
    widget_->setFont(toolkitFont(*owner_, font_));
    QPalette palette = widget_->palette();
    const QColor text = systemOrRgb(font_.Color, palette);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    widget_->setPalette(palette);
    widget_->installEventFilter(Application->InputGuard().ControlFilter());
    SetUpWidget();
    if (spokenText_)
        GiveSpokenText(*spokenText_);
}

void TControl::SetSpokenText(const AnsiString &text) {
    spokenText_ = text;
    if (WidgetMade())
        GiveSpokenText(text);
}

void TControl::GiveSpokenText(const AnsiString &text) {
    // Buttons are named by the toolkit's own accessible name.
    if (qobject_cast<QPushButton *>(widget_) != nullptr)
        widget_->setAccessibleName(toQString(text));
    else
        widget_->setProperty(SpokenTextProperty, toQString(text));
}

int TControl::TextWidth(const AnsiString &text) const {
    return Widget()->fontMetrics().horizontalAdvance(toQString(text));
}

std::string TControl::MeasureName() const {
    return Widget()->font().key().toStdString() + " at " + std::to_string(Widget()->logicalDpiY());
}

TLabel::TLabel(TForm *owner, const TLabelDesign &design)
    : TControl(owner, design.Bounds, design.Font), caption_(design.Caption),
      autoSize_(design.AutoSize), sizePending_(design.AutoSize), alignment_(design.Alignment),
      wordWrap_(design.WordWrap), transparent_(design.Transparent) {}

QWidget *TLabel::NewWidget(QWidget *window) const {
    return new QLabel(window);
}

void TLabel::SetUpWidget() {
    auto *label = static_cast<QLabel *>(Widget());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | horizontalAlignment(alignment_));
    label->setWordWrap(wordWrap_);
    label->setAutoFillBackground(!transparent_);
    label->setText(toDisplayText(caption_));
}

void TLabel::SetCaption(const AnsiString &caption) {
    caption_ = caption;
    if (!WidgetMade()) {
        sizePending_ = autoSize_;
        return;
    }
    static_cast<QLabel *>(Widget())->setText(toDisplayText(caption_));
    TellScreenTextsChanged(Widget()->window());
    if (!autoSize_)
        return;
    // Measuring loads the font; a hidden screen's labels are measured when it is shown, so
    // that start-up loads only the fonts of the screen it shows.
    if (Widget()->isVisible())
        AdjustSize();
    else
        sizePending_ = true;
}

void TLabel::BeforeShowing() {
    if (sizePending_)
        AdjustSize();
}

void TLabel::AdjustSize() {
    sizePending_ = false;
    const QFontMetrics metrics = Widget()->fontMetrics();
    const QStringList lines = toDisplayText(caption_).split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int height = lines.size() == 1
                           ? metrics.height()
                           : LineHeight(Widget()->font()) * static_cast<int>(lines.size());
    const QRect old = Widget()->geometry();
    const int left = alignment_ == taRightJustify ? old.x() + old.width() - width : old.x();
    Widget()->setGeometry(left, old.y(), width, height);
}

void TLabel::SetSpokenRows(const std::vector<TSpokenRow> &rows, int tabOrder) {
    auto *label = static_cast<QLabel *>(Widget());
    RowList *list = RowList::of(label);
    if (list == nullptr) {
        AddTabStop(tabOrder);
        list = new RowList(label);
    }
    std::vector<RowList::Row> given;
    given.reserve(rows.size());
    for (const TSpokenRow &row : rows)
        given.push_back({toQString(row.Text), row.FirstLine, row.LineCount});
    list->SetRows(std::move(given));
}

TMemo::TMemo(TForm *owner, const TMemoDesign &design)
    : TControl(owner, design.Bounds, design.Font), design_(design) {
    if (design.TabStop)
        AddTabStop(design.TabOrder);
}

QWidget *TMemo::NewWidget(QWidget *window) const {
    return new QPlainTextEdit(window);
}

void TMemo::SetUpWidget() {
    auto *memo = static_cast<QPlainTextEdit *>(Widget());
    memo->setReadOnly(design_.ReadOnly);
    if (design_.ReadOnly)
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    if (!design_.HideSelection) {
        QPalette palette = memo->palette();
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        memo->setPalette(palette);
    }
    memo->setFocusPolicy(design_.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

AnsiString TMemo::Text() const {
    PlaceLines();
    return fromQString(static_cast<QPlainTextEdit *>(Widget())->toPlainText());
}

void TMemo::BeforeShowing() {
    PlaceLines();
}

void TMemo::PlaceLines() const {
    if (!linesPending_)
        return;
    linesPending_ = false;
    QStringList lines;
    for (const AnsiString &line : design_.Lines)
        lines << toQString(line);
    auto *memo = static_cast<QPlainTextEdit *>(Widget());
    memo->document()->setDocumentMargin(2);
    // Setting the text also empties the undo history, so nothing typed can be brought back.
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::RestoreLines() {
    if (!WidgetMade() || linesPending_)
        return;
    auto *memo = static_cast<QPlainTextEdit *>(Widget());
    if (memo->document()->isModified())
        linesPending_ = true;
    else
        memo->moveCursor(QTextCursor::Start);
}

TButton::TButton(TForm *owner, const TButtonDesign &design)
    : TControl(owner, design.Bounds, design.Font), caption_(design.Caption) {
    AddTabStop(design.TabOrder);
}

QWidget *TButton::NewWidget(QWidget *window) const {
    return new QPushButton(window);
}

void TButton::SetUpWidget() {
    auto *button = static_cast<QPushButton *>(Widget());
    button->setText(toQString(caption_));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}

void TButton::Click() {
    // A button of a hidden screen is pressed by nobody (a release still on its way to it).
    if (!OnClick || !Owner()->Visible())
        return;
    Application->Guard(OnClick);
    // Whatever the handler did (an answer taken, the next statement or screen shown), presses
    // that follow too closely, and releases of presses begun before, were meant for what was
    // there before.
    Application->InputGuard().Acted();
}

namespace {

// While it lives, the style's images are its own, not the desktop's icon themes': the stock image
// is the design's, and the themes' search reads every theme's index at each start.
class DesktopIconThemesLeftOut {
public:
    DesktopIconThemesLeftOut() { QGuiApplication::setDesktopSettingsAware(false); }
    ~DesktopIconThemesLeftOut() { QGuiApplication::setDesktopSettingsAware(aware_); }
    DesktopIconThemesLeftOut(const DesktopIconThemesLeftOut &) = delete;
    DesktopIconThemesLeftOut &operator=(const DesktopIconThemesLeftOut &) = delete;

private:
    const bool aware_ = QGuiApplication::desktopSettingsAware();
};

// The style's stock check mark or cross, as the toolkit's resources have it (ToolkitImages), or
// else as the style gives it.
QPixmap stockImage(const QWidget *button, StockImage which, int shownSize) {
    if (const QImage image = ToolkitStockImage(which, shownSize); !image.isNull())
        return QPixmap::fromImage(image);
    const DesktopIconThemesLeftOut styleOwn;
    const QIcon icon = button->style()->standardIcon(which == StockImage::CheckMark
                                                         ? QStyle::SP_DialogApplyButton
                                                         : QStyle::SP_DialogCancelButton,
                                                     nullptr, button);
    return icon.pixmap(QSize(shownSize, shownSize), 1.0);
}

// The style's own question mark.
QPixmap stockQuestionMark(const QWidget *button, int shownSize) {
    const DesktopIconThemesLeftOut styleOwn;
    QPixmap image = button->style()->standardPixmap(QStyle::SP_MessageBoxQuestion, nullptr, button);
    // The box draws an image smaller, never larger: a larger one is made here.
    if (image.height() < shownSize)
        image = image.scaled(shownSize, shownSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The image of a kind; every button of a kind shows the same one, read once. At 120 ppi the
// check mark and the cross are 16 pixels high, the question mark fills the 20-pixel box.
const QIcon &glyphOf(TBitBtnKind kind, const TForm &form, const QWidget *button) {
    static std::map<TBitBtnKind, QIcon> glyphs;
    auto glyph = glyphs.find(kind);
    if (glyph == glyphs.end())
        glyph = glyphs
                    .emplace(kind, QIcon(kind == bkOK ? stockImage(button, StockImage::CheckMark,
                                                                   form.Scale(16))
                                         : kind == bkAbort
                                             ? stockImage(button, StockImage::Cross, form.Scale(16))
                                             : stockQuestionMark(button, form.Scale(20))))
                    .first;
    return glyph->second;
}

} // namespace

TBitBtn::TBitBtn(TForm *owner, TBitBtnKind kind, const TButtonDesign &design)
    : TButton(owner, design), kind_(kind) {
    if (kind != bkOK)
        return;
    if (caption_.IsEmpty()) {
        caption_ = "OK";
        SetSpokenText("\u041e\u043a"); // "Ок", in Cyrillic letters
    }
    MakeDefaultButton(this);
}

void TBitBtn::SetUpWidget() {
    TButton::SetUpWidget();
    if (kind_ == bkCustom)
        return;
    auto *button = static_cast<QPushButton *>(Widget());
    // The image follows the density as the texts do, in a box of 20 pixels at 120 ppi.
    button->setIconSize(QSize(Owner()->Scale(20), Owner()->Scale(20)));
    button->setIcon(glyphOf(kind_, *Owner(), button));
    if (kind_ == bkOK)
        button->setDefault(true);
}
