// The application object over the toolkit's: one event loop, the screens, the error box.
#include "forms/Application.h"

#include "forms/Form.h"
#include "forms/SessionBus.h"
#include "forms/Text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

TApplication *Application = nullptr;

namespace {

int endSignalPipe[2] = {-1, -1};

void onEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endSignalPipe[1], &byte, 1);
}

} // namespace

// Design units are pixels at 120 ppi. Elsewhere the screen font follows the density, and
// everything else follows the measured height of "0" in that font over its design height, 16.
// The height measured is a text line as a label lays it out, so that boxes grow with the lines
// they hold.
TScaling ScalingFor(int pixelsPerInch) {
    TScaling scaling;
    if (pixelsPerInch == 120 || pixelsPerInch <= 0)
        return scaling;
    scaling.ScreenFontHeight = (13 * pixelsPerInch + 60) / 120;
    QFont screenFont(QStringLiteral("MS Sans Serif"));
    screenFont.setPixelSize(scaling.ScreenFontHeight);
    scaling.Numerator = LineHeight(screenFont);
    scaling.Denominator = 16;
    return scaling;
}

Exception::Exception(AnsiString message) : message_(std::move(message)), utf8_(message_.ToUtf8()) {}

int TScaling::Scale(int designValue) const {
    return (designValue * Numerator + Denominator / 2) / Denominator;
}

AnsiString TaskBarName(const std::string &programPath) {
    std::string name = programPath.substr(programPath.find_last_of('/') + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    QString shown = QString::fromLocal8Bit(name);
    if (shown.size() > 1)
        shown = shown.left(1) + shown.mid(1).toLower();
    return fromQString(shown);
}

AnsiString ErrorBoxText(const AnsiString &message) {
    const std::string &bytes = message.Bytes();
    if (!bytes.empty() && static_cast<unsigned char>(bytes.back()) > '.')
        return message + ".";
    return message;
}

// The desktop's request to end the application as a whole (a session ending, a task bar's
// "quit"): it arrives as the toolkit's quit event, which would ask every screen to close.
class QuitRequests : public QObject {
public:
    explicit QuitRequests(std::function<void()> end) : end_(std::move(end)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != qApp || event->type() != QEvent::Quit)
            return false;
        end_();
        return true;
    }

private:
    std::function<void()> end_;
};

struct TApplication::Toolkit {
    Toolkit(int &argc, char **argv) : app(argc, argv) {}
    QApplication app;
    std::unique_ptr<QSocketNotifier> endSignals;
    std::unique_ptr<QuitRequests> quitRequests;
};

TApplication::TApplication(int &argc, char **argv) {
    // Screens are laid out in device pixels by the layer itself; the toolkit must not scale again.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // With no session bus to reach, the D-Bus library behind the accessibility bridge would
    // start one (dbus-launch), which writes its address under ~/.dbus and outlives the program.
    // A bus that takes the connection and never answers would hold the first screen for a
    // minute and more while the bridge waits for it. An address of no known kind leaves the
    // bridge, and so screen readers, off instead.
    if (const QByteArray bus = SessionBusAddress();
        bus.isEmpty() || !BusAnswers(bus, std::chrono::seconds(1))) {
        if (!bus.isEmpty())
            std::fputs("The session bus does not answer: screen readers cannot read the screens.\n",
                       stderr);
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    toolkit_ = std::make_unique<Toolkit>(argc, argv);
    Application = this;
    title_ = TaskBarName(argc > 0 ? argv[0] : "");
    QApplication::setApplicationName(toQString(title_));
    // Wayland task bars find the desktop entry by the app id, which must be its file name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.questionnaires.") + toQString(title_));
    QApplication::setQuitOnLastWindowClosed(false);
    // The designer's faces are Windows fonts; prefer the installed faces with their metrics, so
    // that texts fit the boxes laid out for them. Fontconfig picks another face where none is.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("MS Serif"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("Times New Roman")});
    scaling_ = ScalingFor(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
    // The screen font is the application's: widgets start out in it rather than in the
    // desktop's font, which would be loaded for nothing.
    QFont screenFont(QStringLiteral("MS Sans Serif"));
    screenFont.setPixelSize(scaling_.ScreenFontHeight);
    QApplication::setFont(screenFont);

    // A session logout, the desktop's quit or a kill ends the program as a whole: the main
    // screen closes and no handler runs.
    toolkit_->quitRequests = std::make_unique<QuitRequests>([this] { EndFromOutside(); });
    toolkit_->app.installEventFilter(toolkit_->quitRequests.get());
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, endSignalPipe) == 0) {
        toolkit_->endSignals =
            std::make_unique<QSocketNotifier>(endSignalPipe[0], QSocketNotifier::Read);
        QObject::connect(toolkit_->endSignals.get(), &QSocketNotifier::activated, [this] {
            char drained[16];
            [[maybe_unused]] const ssize_t got = ::read(endSignalPipe[0], drained, sizeof drained);
            EndFromOutside();
        });
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaction(signal, &action, nullptr);
    }
}

TApplication::~TApplication() {
    while (!forms_.empty())
        forms_.pop_back();
    toolkit_->endSignals.reset();
    toolkit_->app.removeEventFilter(toolkit_->quitRequests.get());
    for (int &end : endSignalPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    toolkit_.reset();
    Application = nullptr;
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    forms_.push_back(std::move(form));
}

void TApplication::ShowMainForm() {
    if (MainForm() != nullptr)
        MainForm()->Show();
}

int TApplication::Run() {
    ShowMainForm();
    const int status = terminated_ ? 0 : QApplication::exec();
    for (const auto &form : forms_)
        form->Hide();
    return status;
}

void TApplication::Terminate() {
    if (terminated_)
        return;
    terminated_ = true;
    // exit, not quit: the toolkit's quit first asks every window to close, which screens refuse.
    QMetaObject::invokeMethod(qApp, "exit", Qt::QueuedConnection, Q_ARG(int, 0));
}

void TApplication::EndFromOutside() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::Guard(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

void TApplication::ShowException(const std::exception &error) {
    const auto *own = dynamic_cast<const Exception *>(&error);
    const AnsiString message = own != nullptr ? own->Message() : AnsiString::FromUtf8(error.what());
    QMessageBox box(QMessageBox::Critical, toQString(title_), toDisplayText(ErrorBoxText(message)),
                    QMessageBox::Ok);
    box.exec();
}
