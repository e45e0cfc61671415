// SPDX-License-Identifier: MIT
// A label read row by row: the arrow keys, Home and End move its current row, a focus frame
// marks it, and a screen reader is told of it as the focused row.
#include "forms/internal/RowList.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <utility>

namespace {

// The focus frame around the current row, drawn by the style as around a focused item.
class RowFrame : public QWidget {
public:
    explicit RowFrame(QWidget *label) : QWidget(label) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};

} // namespace

RowList::RowList(QLabel *label) : QObject(label), label_(label), frame_(new RowFrame(label)) {
    label->installEventFilter(this);
    label->setFocusPolicy(Qt::TabFocus);
    announce_.setSingleShot(true);
    announce_.setInterval(0);
    QObject::connect(&announce_, &QTimer::timeout, this, [this] {
        // The row is the label's child of that index to a screen reader.
        if (QAccessible::isActive() && focused() && current_ < count()) {
            QAccessibleEvent focus(label_, QAccessible::Focus);
            focus.setChild(current_);
            QAccessible::updateAccessibility(&focus);
        }
    });
}

RowList *RowList::of(const QWidget *widget) {
    if (widget == nullptr)
        return nullptr;
    for (QObject *child : widget->children())
        if (auto *rows = dynamic_cast<RowList *>(child))
            return rows;
    return nullptr;
}

bool RowList::focused() const {
    return label_->hasFocus();
}

void RowList::SetRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    current_ = 0;
    MarkCurrent();
}

QRect RowList::rowRect(int index) const {
    // Where the label draws its lines, measured as it lays its text out, line by line (a
    // fallback face can make a line taller than the font's own spacing).
    const QString text = label_->text();
    const QFont font = label_->font();
    if (text != measuredText_ || font != measuredFont_) {
        measuredText_ = text;
        measuredFont_ = font;
        lineBottoms_.clear();
        const QFontMetrics metrics(font);
        QString lines;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (!lineBottoms_.empty())
                lines += QLatin1Char('\n');
            lines += line.isEmpty() ? QStringLiteral(" ") : line;
            lineBottoms_.push_back(
                metrics
                    .boundingRect(QRect(0, 0, 1 << 20, 1 << 20),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, lines)
                    .height());
        }
    }
    const auto bottomOf = [this](int lines) {
        if (lines <= 0 || lineBottoms_.empty())
            return 0;
        return lineBottoms_[static_cast<std::size_t>(
            std::min(lines, static_cast<int>(lineBottoms_.size())) - 1)];
    };
    const QRect contents = label_->contentsRect();
    const Row &shown = row(index);
    const int top = bottomOf(shown.firstLine);
    const int bottom = bottomOf(shown.firstLine + shown.lineCount);
    return {contents.left(), contents.top() + top, contents.width(), bottom - top};
}

bool RowList::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        MarkCurrent();
        AnnounceCurrent();
        return false;
    case QEvent::FocusOut:
        MarkCurrent();
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
        MoveTo(current_ - 1);
        return true;
    case Qt::Key_Down:
        MoveTo(current_ + 1);
        return true;
    case Qt::Key_Home:
        MoveTo(0);
        return true;
    case Qt::Key_End:
        MoveTo(count() - 1);
        return true;
    default:
        return false;
    }
}

// The first and last rows are ends: moving past them stays where it is, as in a list.
void RowList::MoveTo(int index) {
    index = std::clamp(index, 0, std::max(count() - 1, 0));
    if (index == current_)
        return;
    current_ = index;
    MarkCurrent();
    AnnounceCurrent();
}

void RowList::MarkCurrent() {
    if (!label_->hasFocus() || current_ >= count()) {
        frame_->hide();
        return;
    }
    frame_->setGeometry(rowRect(current_));
    frame_->show();
}
