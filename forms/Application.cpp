// SPDX-License-Identifier: MIT
// The application object over the toolkit's: one event loop, the screens, the error box.
#include "forms/Application.h"

#include "forms/Exception.h"
#include "forms/Form.h"
#include "forms/internal/AccessibilityBridge.h"
#include "forms/internal/AccessibilityBus.h"
#include "forms/internal/Density.h"
#include "forms/internal/DeviceScaling.h"
#include "forms/internal/Faces.h"
#include "forms/internal/Log.h"
#include "forms/internal/PressGuard.h"
#include "forms/internal/RootWindow.h"
#include "forms/internal/Scaling.h"
#include "forms/internal/SessionBus.h"
#include "forms/internal/Text.h"
#include "forms/internal/Translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

TApplication *Application = nullptr;

namespace {

int endSignalPipe[2] = {-1, -1};

void onEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endSignalPipe[1], &byte, 1);
}

// Outside a desktop session nothing names the runtime folder; the toolkit then falls back to
// /tmp/runtime-<user> and warns so at every start. Named here, the folder is the same and the
// toolkit still creates it and checks its owner and permissions, without the warning.
void nameRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> names(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd *user = nullptr;
    ::getpwuid_r(::geteuid(), &entry, names.data(), names.size(), &user);
    const QString name = user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir::tempPath() + "/runtime-" + name));
}

// The toolkit's own words, when it cannot reach the X display, are an abort with advice to
// reinstall the program. Said plainly instead, before the toolkit starts: the display the
// toolkit would use (its -display option, else DISPLAY) is tried once, and what its root window
// tells is read over that one libxcb connection, made only where an X display is asked for.
TRootWindow requireReachableDisplay(int argc, char **argv, const AnsiString &title) {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const char *display = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        const char *option = std::strncmp(argv[i], "--", 2) == 0 ? argv[i] + 1 : argv[i];
        if (std::strcmp(option, "-display") == 0)
            display = argv[i + 1];
        else if (std::strcmp(option, "-platform") == 0)
            platform = argv[i + 1];
    }
    const bool x11 = platform.isEmpty() ? qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                        : platform.startsWith("xcb");
    if (!x11)
        return {};
    if (std::optional<TRootWindow> root = ReadRootWindow(display))
        return *root;
    const std::string program = title.ToUtf8();
    const QByteArray name = display != nullptr ? QByteArray(display) : qgetenv("DISPLAY");
    if (name.isEmpty())
        std::fprintf(stderr, "%s cannot be shown: there is no display (DISPLAY is not set).\n",
                     program.c_str());
    else
        std::fprintf(stderr, "%s cannot be shown: the display \"%s\" cannot be reached.\n",
                     program.c_str(), name.constData());
    std::exit(EXIT_FAILURE);
}

// With no session bus to reach, the D-Bus library behind the accessibility bridge would start
// one (dbus-launch), which writes its address under ~/.dbus and outlives the program. A bus that
// takes the connection and never answers would hold the first screen for a minute and more while
// the bridge waits for it; the accessibility bus the bridge connects to next, for good, and deaf
// to the signals that end the program. An address of no known kind leaves the bridge, and so
// screen readers, off instead. The buses are given 1.2 seconds in all, so that the
// first screen still comes within two seconds.
void leaveBridgeOffWithoutAnsweringBuses(const QByteArray &rootWindowBus) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    const char *silent = nullptr;
    const QByteArray bus = SessionBusAddress();
    if (!bus.isEmpty() && !BusAnswers(bus, std::chrono::seconds(1)))
        silent = "The session bus does not answer";
    else if (!bus.isEmpty() && !AccessibilityBusAnswers(bus, rootWindowBus, deadline))
        silent = "The accessibility bus does not answer";
    if (silent != nullptr)
        qCWarning(formsLog, "%s: screen readers cannot read the screens.", silent);
    if (bus.isEmpty() || silent != nullptr)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// Short of memory, the toolkit either throws std::bad_alloc, which would end the program with
// an abort, or cannot start the threads it waits on, and waits for good. Either way the program
// ends with one plain sentence and status 1.
char programName[64] = "The program";

[[noreturn]] void endShortOfMemory() {
    std::fprintf(stderr, "%s cannot run: there is not enough memory.\n", programName);
    std::_Exit(EXIT_FAILURE);
}

void endShortOfMemoryPlainly(const AnsiString &program) {
    std::snprintf(programName, sizeof programName, "%s", program.ToUtf8().c_str());
    std::set_terminate([] {
        if (const std::exception_ptr error = std::current_exception()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::bad_alloc &) {
                endShortOfMemory();
            } catch (...) {
                // Any other exception ends the program as the standard handler would.
                std::abort();
            }
        }
        std::abort();
    });
}

// The toolkit's own threads are started once it is up: one of ours must start then too.
void requireRoomForThreads() {
    try {
        std::thread([] {}).join();
    } catch (const std::system_error &) {
        endShortOfMemory();
    }
}

// Without a font that has Cyrillic letters every text shows as empty boxes. Said once the start
// screen is shown: short of memory, fontconfig may read no font at all, and the program
// then ends for want of memory before its first screen, which is all there is to say.
void sayWhenNoFontHasCyrillic() {
    if (QFontDatabase::families(QFontDatabase::Cyrillic).isEmpty())
        qCWarning(formsLog, "No installed font has Cyrillic letters: the texts show as empty "
                            "boxes (Debian packages: fonts-liberation or fonts-dejavu-core).");
}

// The program's name, and its app id: Wayland task bars find the desktop entry by the app id,
// which must be its file name.
void nameApplication(const AnsiString &title) {
    QApplication::setApplicationName(toQString(title));
    QGuiApplication::setDesktopFileName(QStringLiteral(FORMS_APP_ID_PREFIX ".") +
                                        toQString(title).toLower());
}

} // namespace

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
    std::unique_ptr<PressGuard> pressGuard;
    // The scaling at the display's density, and the one the screens were fitted at, if another:
    // each stays as it was decided, for the screens that took it.
    TScaling atDisplay;
    TScaling fitted;
    const TScaling *scaling = &atDisplay;
};

TApplication::TApplication(int &argc, char **argv) {
    const AnsiString program = TaskBarName(argc > 0 ? argv[0] : "");
    endShortOfMemoryPlainly(program);
    nameRuntimeFolder();
    const TRootWindow rootWindow = requireReachableDisplay(argc, argv, program);
    LeaveScalingToTheLayer();
    leaveBridgeOffWithoutAnsweringBuses(rootWindow.AccessibilityBus);
    toolkit_ = std::make_unique<Toolkit>(argc, argv);
    Application = this;
    title_ = program;
    nameApplication(title_);
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterFaceSubstitutions();
    UseScreenFont(HonouredDensity(LayoutDensity(), rootWindow.Resources));
    EndOnRequestsFromOutside();
    requireRoomForThreads();
    InstallAccessibility();
    toolkit_->pressGuard = std::make_unique<PressGuard>();
}

// The screen font is the application's: widgets start out in it rather than in the desktop's
// font, which would be loaded for nothing.
void TApplication::UseScreenFont(int density) {
    density_ = density;
    TScaling &scaling = screensFitted_ ? toolkit_->fitted : toolkit_->atDisplay;
    scaling = ScalingFor(density_);
    toolkit_->scaling = &scaling;
    QApplication::setFont(ScreenFont(scaling.ScreenFontHeight));
}

const TScaling &TApplication::Scaling() const {
    return *toolkit_->scaling;
}

PressGuard &TApplication::InputGuard() const {
    return *toolkit_->pressGuard;
}

const TScaling &TApplication::ScreensScaling() {
    if (screensFitted_)
        return *toolkit_->scaling;
    screensFitted_ = true;
    QSize largest;
    for (const auto &form : forms_)
        largest = largest.expandedTo(QSize(form->ClientWidth(), form->ClientHeight()));
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    if (const int fitting = FittingDensity(density_, *toolkit_->scaling, largest, area);
        fitting != density_)
        UseScreenFont(fitting);
    return *toolkit_->scaling;
}

// A session logout, the desktop's quit or a kill ends the program as a whole: the main screen
// closes and no handler runs.
void TApplication::EndOnRequestsFromOutside() {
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
        struct sigaction action{};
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
    sayWhenNoFontHasCyrillic();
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

// The one way the layer's boxes are shown, over the screens and with the program's title.
static void showBox(QMessageBox::Icon icon, const AnsiString &title, const AnsiString &text) {
    LoadToolkitTranslations();
    QMessageBox box(icon, toQString(title), toDisplayText(text), QMessageBox::Ok);
    box.exec();
}

void TApplication::ShowException(const std::exception &error) {
    const auto *own = dynamic_cast<const Exception *>(&error);
    const AnsiString message = own != nullptr ? own->Message() : AnsiString::FromUtf8(error.what());
    showBox(QMessageBox::Critical, title_, ErrorBoxText(message));
}

void TApplication::ShowInformation(const AnsiString &message) {
    showBox(QMessageBox::Information, title_, message);
}
