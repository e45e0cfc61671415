// Screens to screen readers, through the toolkit's accessibility bridge (AT-SPI on Linux).
//
// Orca presents a dialog that appears as its name, its role, and then either its loose labels of
// three words or more or, when it has none, its description; of a window that stays open it
// presents notices that appear (the toolkit's change events carry no text it could speak). So
// every screen describes itself with all its texts, its labels are tied to it by a relation so
// that none is read loose, and a showing screen with new content shows a notice.
#include "forms/Accessibility.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/internal/AccessibilityBridge.h"
#include "forms/internal/FormWindow.h"
#include "forms/internal/Text.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Where a control's spoken text is kept, on its widget.
constexpr char kSpokenText[] = "spokenText";
// The names of a screen's status line and of the notice in that line.
const QString kStatusLine = QStringLiteral("statusLine");
const QString kNotice = QStringLiteral("notice");

QString collapsed(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// What a label or memo says: its spoken text if it has one, else what it shows, on one line.
QString spokenText(const QWidget *widget) {
    const QVariant spoken = widget->property(kSpokenText);
    if (spoken.isValid())
        return spoken.toString();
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

// A screen: a dialog named by its caption and described by all its texts.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return sentences(screenTexts(widget()));
        return QAccessibleWidget::text(t);
    }
};

// A label: it speaks its spoken text, in Russian, and labels its screen, whose description
// reads it.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QWidget *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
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
    // The spoken text, or else the caption as drawn.
    QString name() const {
        const QVariant spoken = widget()->property(kSpokenText);
        return spoken.isValid() ? spoken.toString() : static_cast<QLabel *>(widget())->text();
    }
};

// The status line and its notice: roles only, and the notice's text as its name.
class NoticeAccessible : public QAccessibleWidget {
public:
    NoticeAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->property(kSpokenText).toString();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *formsAccessible(const QString &, QObject *object) {
    if (auto *window = dynamic_cast<FormWindow *>(object))
        return new ScreenAccessible(window);
    if (auto *widget = qobject_cast<QWidget *>(object); widget != nullptr) {
        if (widget->objectName() == kStatusLine)
            return new NoticeAccessible(widget, QAccessible::StatusBar);
        if (widget->objectName() == kNotice)
            return new NoticeAccessible(widget, QAccessible::Notification);
    }
    if (auto *label = qobject_cast<QLabel *>(object);
        label != nullptr && dynamic_cast<FormWindow *>(label->parentWidget()) != nullptr)
        return new LabelAccessible(label);
    return nullptr;
}

class Announcement;
// Each screen's announcement, made when its content first changes while it shows; the screen
// owns it as a child.
std::map<const QWidget *, Announcement *> announcements;

// New content of a showing screen is announced once the handler that changed it has run, as a
// notice that appears in the screen's status line. Orca speaks a notice in a dialog after the
// dialog itself, its caption and its description, which hold the new content; the notice names
// the control that still has the focus. A status line's notice is spoken without its role's name.
// Both take no room and no focus.
class Announcement : public QObject {
public:
    explicit Announcement(QWidget *window)
        : QObject(window), window_(window), statusLine_(new QWidget(window)),
          notice_(new QWidget(statusLine_)) {
        statusLine_->setObjectName(kStatusLine);
        notice_->setObjectName(kNotice);
        for (QWidget *widget : {statusLine_, notice_}) {
            widget->setGeometry(0, 0, 0, 0);
            widget->setFocusPolicy(Qt::NoFocus);
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        notice_->hide();
        statusLine_->show();
        // A timer of no interval runs once the events already queued are handled.
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Announce(); });
    }

    ~Announcement() override { announcements.erase(window_); }

    void Schedule() { timer_.start(); }

private:
    void Announce() {
        if (!window_->isVisible())
            return;
        QString focus;
        if (QWidget *focused = window_->focusWidget())
            if (QAccessibleInterface *control = QAccessible::queryAccessibleInterface(focused))
                focus = control->text(QAccessible::Name);
        notice_->hide();
        notice_->setProperty(kSpokenText, focus);
        notice_->show();
    }

    QWidget *window_;
    QWidget *statusLine_;
    QWidget *notice_;
    QTimer timer_;
};

} // namespace

void GiveSpokenText(QWidget *widget, const AnsiString &text) {
    widget->setProperty(kSpokenText, toQString(text));
    // Buttons are named by the toolkit's own accessible name.
    if (!isText(widget))
        widget->setAccessibleName(toQString(text));
}

void SetSpokenText(TControl *control, const AnsiString &text) {
    control->spokenText_ = text;
    if (control->WidgetMade())
        GiveSpokenText(control->Widget(), text);
}

void ContentChanged(TForm *form) {
    // Without an assistive technology listening there is nobody to tell; a screen not on
    // display is read whole when it appears.
    if (!QAccessible::isActive() || !form->Visible())
        return;
    QWidget *window = form->Window();
    Announcement *&announcement = announcements[window];
    if (announcement == nullptr)
        announcement = new Announcement(window);
    announcement->Schedule();
}

void InstallAccessibility() {
    QAccessible::installFactory(formsAccessible);
}
