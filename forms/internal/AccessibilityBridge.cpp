// SPDX-License-Identifier: MIT
// Screens to screen readers, through the toolkit's accessibility bridge (AT-SPI on Linux).
//
// Orca presents a dialog that appears as its name, its role, and then either its loose labels of
// three words or more or, when it has none, its description; of a window that stays open it
// presents only what the window announces (the toolkit's change events carry no text it could
// speak). So every screen describes itself with all its texts, its labels are tied to it by a
// relation so that none is read loose, and a showing screen with new content announces it.
//
// From Qt 6.8 on the toolkit sends an announcement's text itself, and Orca 48 speaks it as it is.
// Before, the one way was a notice that appears, which Orca 43 speaks inside a dialog after the
// dialog's name and role (its context), so after each answer the program's title would come
// before the new statement. A screen's notices are therefore shown in a status line of the
// application's own, beside the screens and not in any: Orca 43 then speaks the notice alone, and
// flat review, which reads a screen's tree, never meets it. (Orca 48 would name a notice's role
// before it and keep the text it first read of it, so Qt 6.8 makes none.)
//
// The bridge reads the screens' widgets and nothing else of the layer; screens and controls know
// nothing of it. As the toolkit's widgets post accessibility events, they keep their spoken texts
// on their widgets and tell a screen's window when its texts change (internal/SpokenTexts.h), and
// a label read by rows posts the focus of its current row (internal/RowList.h).
#include "forms/internal/AccessibilityBridge.h"

#include "forms/internal/FormWindow.h"
#include "forms/internal/RowList.h"
#include "forms/internal/SpokenTexts.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

QString collapsed(QString text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.replace(spaces, QStringLiteral(" ")).trimmed();
}

bool readByRows(const QWidget *widget) {
    return RowList::of(widget) != nullptr;
}

// What a label or memo says: its spoken text if it has one, else what it shows, on one line; a
// label read by rows only its spoken text, the name of its list.
QString spokenText(const QWidget *widget) {
    const QVariant spoken = widget->property(SpokenTextProperty);
    if (spoken.isValid())
        return spoken.toString();
    if (readByRows(widget))
        return {};
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return collapsed(label->text());
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return collapsed(memo->toPlainText());
    return {};
}

// Texts read one after another: a full stop between two, unless the first ends in a sign or
// the second is an aside in brackets.
QString sentences(const QStringList &parts) {
    QString result;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        if (!result.isEmpty())
            result += QStringLiteral(".:;!?").contains(result.back()) || part.front() == u'('
                          ? QStringLiteral(" ")
                          : QStringLiteral(". ");
        result += part;
    }
    return result;
}

// A caption as spoken: the number sign dropped ("Пункт № 5" is "Пункт 5"), since the speech
// server would hand the sign to the voice as the Latin "No". The expression is compiled once:
// the toolkit asks for a screen's name at each change of its caption (Qt 6.8 at every answer).
QString spokenCaption(QString caption) {
    static const QRegularExpression numberSign(QStringLiteral("\u2116\\s*"));
    return caption.remove(numberSign);
}

// What is new when a showing screen's caption changes: a caption names the program and then,
// after " : ", the place in it, and the place alone is news.
QString spokenPlace(const QString &caption) {
    return collapsed(spokenCaption(caption.section(QStringLiteral(" : "), -1)));
}

bool isText(const QWidget *widget) {
    return qobject_cast<const QLabel *>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit *>(widget) != nullptr;
}

// A screen's texts in reading order: top to bottom, and left to right along a line.
QStringList screenTexts(const QWidget *window) {
    std::vector<QWidget *> texts;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (isText(child) && !child->isHidden())
            texts.push_back(child);
    std::stable_sort(texts.begin(), texts.end(), [](const QWidget *a, const QWidget *b) {
        const QRect ra = a->geometry();
        const QRect rb = b->geometry();
        const bool sameLine =
            std::abs(ra.top() - rb.top()) * 2 < std::min(ra.height(), rb.height());
        return sameLine ? ra.left() < rb.left() : ra.top() < rb.top();
    });
    QStringList result;
    for (const QWidget *text : texts)
        result << spokenText(text);
    return result;
}

// A screen closed by a key stays, to a screen reader, the showing and active window for a
// moment after it goes. Orca 48 watches the keys beside the program rather than before it: as
// it takes a press it asks whether the window it knows is still active, and when the program
// has already closed that screen for the next one, it reads the next screen there and then and
// at once stops that speech to echo the key. While the closed screen still answers active, Orca
// echoes the key first and then reads the next screen whole as its activation arrives. (Orca 43
// takes each key before the program does, so it asks before anything has changed.) The toolkit
// has already told that the screen went; only a screen reader asking again in that moment hears
// otherwise.
constexpr int KeyHandlingMs = 1000; // a screen that goes this soon after a press goes by the key
constexpr int StaysActiveMs = 1000; // ample time for a busy screen reader to have taken the press

QElapsedTimer lastKeyPress;

// The screen a key closed last, and until when it still answers active. One is enough: the
// next screen a key closes takes over, as the one before it is no longer the active window Orca
// knows.
QPointer<QWidget> closedByKey;
QDeadlineTimer closedByKeyUntil;

bool justClosedByKey(const QWidget *window) {
    return window == closedByKey && !window->isVisible() && !closedByKeyUntil.hasExpired();
}

// A screen: a dialog named by its caption and described by all its texts.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (justClosedByKey(widget())) {
            state.invisible = false;
            state.offscreen = false;
            state.active = true;
        }
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return spokenCaption(widget()->windowTitle());
        if (t == QAccessible::Description)
            return sentences(screenTexts(widget()));
        return QAccessibleWidget::text(t);
    }
};

// One row to a screen reader: a list item named by its spoken text, where its lines are drawn.
// It is its label's, which owns it, and finds the label's rows anew each time it is asked.
class RowItemAccessible : public QAccessibleInterface {
public:
    RowItemAccessible(QLabel *label, int index) : label_(label), index_(index) {}

    bool isValid() const override { return rows() != nullptr && index_ < rows()->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        return label_ != nullptr ? label_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(label_);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? rows()->row(index_).text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect local = rows()->rowRect(index_);
        return {label_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (rows() == nullptr)
            return state;
        state.focusable = true;
        state.selectable = true;
        state.selected = index_ == rows()->current();
        state.focused = state.selected && rows()->focused();
        state.invisible = !label_->isVisible();
        return state;
    }
    const QLabel *label() const { return label_; }
    int index() const { return index_; }

private:
    RowList *rows() const { return RowList::of(label_); }

    QPointer<QLabel> label_;
    int index_;
};

// A label: it speaks its spoken text, in Russian, and labels its screen, whose description
// reads it. A label read by rows is a list of its rows instead, named by its spoken text.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QWidget *label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    ~LabelAccessible() override {
        for (RowItemAccessible *item : items_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
    }
    LabelAccessible(const LabelAccessible &) = delete;
    LabelAccessible &operator=(const LabelAccessible &) = delete;

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && rows() == nullptr)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::Role role() const override {
        return rows() == nullptr ? QAccessible::StaticText : QAccessible::List;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (rows() != nullptr)
            state.focusable = true;
        return state;
    }
    int childCount() const override { return rows() == nullptr ? 0 : rows()->count(); }
    QAccessibleInterface *child(int index) const override {
        if (RowList *list = rows(); list != nullptr && index >= 0 && index < list->count())
            return item(index);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        const auto *row = dynamic_cast<const RowItemAccessible *>(child);
        return row != nullptr && rows() != nullptr && row->label() == widget() ? row->index() : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        for (int index = 0; index < childCount(); ++index)
            if (child(index)->rect().contains(x, y))
                return child(index);
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override {
        if (RowList *list = rows(); list != nullptr && list->focused() && list->count() > 0)
            return item(list->current());
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return name();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> result;
        if (match & QAccessible::Label)
            if (QAccessibleInterface *screen =
                    QAccessible::queryAccessibleInterface(widget()->window()))
                result.append({screen, QAccessible::Label});
        return result;
    }

    // The text, read-only and never selected, declared Russian whatever the user's locale.
    QString text(int start, int end) const override {
        return spokenText(widget()).mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(spokenText(widget()).size()); }
    QString attributes(int, int *start, int *end) const override {
        *start = 0;
        *end = characterCount();
        return QStringLiteral("language:ru-RU;");
    }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    RowList *rows() const { return RowList::of(widget()); }
    // A row's interface, made when first asked for and kept while the label lives.
    RowItemAccessible *item(int index) const {
        while (static_cast<int>(items_.size()) <= index)
            items_.push_back(new RowItemAccessible(static_cast<QLabel *>(widget()),
                                                   static_cast<int>(items_.size())));
        return items_[static_cast<std::size_t>(index)];
    }
    // The spoken text, or else the caption as drawn (for a list, nothing).
    QString name() const {
        const QVariant spoken = widget()->property(SpokenTextProperty);
        if (spoken.isValid() || rows() != nullptr)
            return spoken.toString();
        return static_cast<QLabel *>(widget())->text();
    }

    mutable std::vector<RowItemAccessible *> items_;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A screen's notice: what is new on the screen, and the control that still has the focus.
class Notice : public QObject {
public:
    using QObject::QObject;

    QString news;
    QString focus;
    bool shown = false;
};

// A screen's status line, holding its one notice. To a screen reader it is the application's,
// beside the screens, so that the notice has no screen around it to be spoken before it.
class StatusLine : public QObject {
public:
    explicit StatusLine(QObject *owner) : QObject(owner), notice(new Notice(this)) {}

    Notice *notice;
};

// What the status line and the notice are to a screen reader: roles, the notice's texts as its
// name and description, no place on the screen and no focus.
class NoticeAccessible : public QAccessibleObject {
public:
    explicit NoticeAccessible(QObject *object) : QAccessibleObject(object) {}

    QAccessibleInterface *parent() const override {
        if (dynamic_cast<StatusLine *>(object()) != nullptr)
            return QAccessible::queryAccessibleInterface(qApp);
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return notice() == nullptr ? 1 : 0; }
    QAccessibleInterface *child(int index) const override {
        if (auto *line = dynamic_cast<StatusLine *>(object()); line != nullptr && index == 0)
            return QAccessible::queryAccessibleInterface(line->notice);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child != nullptr && child->object() != nullptr &&
                       child->object()->parent() == object()
                   ? 0
                   : -1;
    }
    QString text(QAccessible::Text t) const override {
        if (const Notice *shown = notice()) {
            if (t == QAccessible::Name)
                return shown->news;
            if (t == QAccessible::Description)
                return shown->focus;
        }
        return {};
    }
    QAccessible::Role role() const override {
        return notice() == nullptr ? QAccessible::StatusBar : QAccessible::Notification;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = notice() == nullptr || !notice()->shown;
        return state;
    }

private:
    const Notice *notice() const { return dynamic_cast<const Notice *>(object()); }
};
#endif

QAccessibleInterface *formsAccessible(const QString &, QObject *object) {
    if (auto *window = dynamic_cast<FormWindow *>(object))
        return new ScreenAccessible(window);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (dynamic_cast<StatusLine *>(object) != nullptr || dynamic_cast<Notice *>(object) != nullptr)
        return new NoticeAccessible(object);
#endif
    if (auto *label = qobject_cast<QLabel *>(object);
        label != nullptr && dynamic_cast<FormWindow *>(label->parentWidget()) != nullptr)
        return new LabelAccessible(label);
    return nullptr;
}

// New content of a showing screen is announced once the handler that changed it has run: first
// the screen's texts and then its place, so that the new statement comes right after the key's
// echo, and then, on its own, the control that still has the focus. With Qt 6.8 these are two
// announcements, spoken in turn; before, they are the name and the description of the notice of
// the screen's status line appearing anew, spoken without its role's name. Each screen's
// announcement is made when its content first changes while it shows; the screen owns it as a
// child.
class Announcement : public QObject {
public:
    explicit Announcement(QWidget *window) : QObject(window), window_(window) {
        // A timer of no interval runs once the events already queued are handled.
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Announce(); });
    }

    void Schedule() { timer_.start(); }

private:
    void Announce() {
        if (!window_->isVisible())
            return;
        const QString news = sentences(screenTexts(window_) << spokenPlace(window_->windowTitle()));
        QAccessibleInterface *control = nullptr;
        if (QWidget *focused = window_->focusWidget())
            control = QAccessible::queryAccessibleInterface(focused);
        const QString focus = control != nullptr ? control->text(QAccessible::Name) : QString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Both are announced by the control with the focus: Orca 48 drops an application's
        // announcement that follows another within a tenth of a second, unless it comes from
        // where the focus is.
        QAccessibleInterface *speaker =
            control != nullptr ? control : QAccessible::queryAccessibleInterface(window_);
        for (const QString &text : {news, focus}) {
            if (text.isEmpty())
                continue;
            QAccessibleAnnouncementEvent announced(speaker, text);
            QAccessible::updateAccessibility(&announced);
        }
#else
        Notice *notice = statusLine_->notice;
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(notice);
        if (notice->shown) {
            notice->shown = false;
            QAccessibleEvent hidden(spoken, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&hidden);
        }
        notice->news = news;
        notice->focus = focus;
        notice->shown = true;
        QAccessibleEvent shown(spoken, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
#endif
    }

    QWidget *window_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    StatusLine *statusLine_ = new StatusLine(this);
#endif
    QTimer timer_;
};

Announcement *announcementOf(QWidget *window) {
    for (QObject *child : window->children())
        if (auto *announcement = dynamic_cast<Announcement *>(child))
            return announcement;
    return new Announcement(window);
}

// Follows what screens and controls tell of themselves: a screen whose texts changed is
// announced. Without an assistive technology listening there is nobody to tell; a screen not on
// display is read whole when it appears. Follows the key presses too, and marks a screen that a
// press closes.
class ScreenNews : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Not only spontaneous presses: the toolkit's bridge holds each key press back until the
        // registry of the assistive technologies has seen it, and then sends it on itself.
        if (event->type() == QEvent::KeyPress &&
            !static_cast<const QKeyEvent *>(event)->isAutoRepeat()) {
            lastKeyPress.start();
            return false;
        }
        if (event->type() == QEvent::Hide) {
            if (auto *screen = dynamic_cast<FormWindow *>(watched);
                screen != nullptr && QAccessible::isActive() && lastKeyPress.isValid() &&
                !lastKeyPress.hasExpired(KeyHandlingMs)) {
                closedByKey = screen;
                closedByKeyUntil.setRemainingTime(StaysActiveMs);
            }
            return false;
        }
        if (event->type() != ScreenTextsChanged())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (QAccessible::isActive() && window->isVisible())
            announcementOf(window)->Schedule();
        return true;
    }
};

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(formsAccessible);
    qApp->installEventFilter(new ScreenNews(qApp));
}
