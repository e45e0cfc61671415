// The spooler's library is loaded when the person first prints: linked into the program it would
// bring its encryption, Kerberos and service-discovery libraries into every start-up. Each request
// runs on a thread of its own over a connection of its own, whose waits end at a deadline, while
// the screens' event loop goes on. The toolkit's print dialog asks the spooler on the screens'
// thread itself; there its waits are bounded (ScreensThreadWaits), so that a silent spooler holds
// the loop stopped for half a second at most.
#include "forms/print/internal/Spooler.h"

#include "forms/print/internal/Relay.h"

#include "forms/Application.h"
#include "forms/Exception.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLibrary>
#include <QTimer>

#include <cups/cups.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long the spooler may take to connect, and to answer each request.
constexpr int kConnectMilliseconds = 3000;
constexpr auto kAnswerTime = std::chrono::seconds(4);

const char *const kUnreachable = "Нет связи с диспетчером печати";
const char *const kSilent = "Диспетчер печати не отвечает";
const char *const kNotAccepting = "Принтер не принимает задания";
const char *const kNotSubmitted = "Задание не удалось передать диспетчеру печати";
const char *const kNotAsked = "Не удалось узнать у диспетчера печати, какой принтер выбран";
const char *const kEnding = "Печать прервана: программа завершается";
const char *const kNoLibrary = "Не удаётся загрузить библиотеку диспетчера печати";

struct CupsLibrary {
    decltype(&httpConnect2) Connect = nullptr;
    decltype(&httpClose) Close = nullptr;
    decltype(&httpGetFd) GetFd = nullptr;
    decltype(&httpSetTimeout) SetTimeout = nullptr;
    decltype(&cupsServer) Server = nullptr;
    decltype(&cupsSetServer) SetServer = nullptr;
    decltype(&ippPort) Port = nullptr;
    decltype(&cupsEncryption) Encryption = nullptr;
    decltype(&cupsGetNamedDest) GetNamedDest = nullptr;
    decltype(&cupsFreeDests) FreeDests = nullptr;
    decltype(&cupsLastError) LastError = nullptr;
    decltype(&cupsLastErrorString) LastErrorString = nullptr;
    decltype(&cupsAddOption) AddOption = nullptr;
    decltype(&cupsFreeOptions) FreeOptions = nullptr;
    decltype(&cupsCreateJob) CreateJob = nullptr;
    decltype(&cupsStartDocument) StartDocument = nullptr;
    decltype(&cupsWriteRequestData) WriteRequestData = nullptr;
    decltype(&cupsFinishDocument) FinishDocument = nullptr;
    decltype(&cupsCancelJob2) CancelJob = nullptr;
    decltype(&cupsGetOption) GetOption = nullptr;
    // The screens' thread's own connection, which the toolkit's dialog uses; where the library
    // has it.
    http_t *(*ThreadConnection)() = nullptr;
    bool Complete = false;
};

template <class Function> bool resolve(QLibrary &library, const char *name, Function &function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// Loaded once, on the screens' thread, before any worker uses it; never unloaded.
const CupsLibrary &cups() {
    static const CupsLibrary library = [] {
        CupsLibrary loaded;
        QLibrary lib(QStringLiteral("cups"), 2);
        loaded.Complete = resolve(lib, "httpConnect2", loaded.Connect) &&
                          resolve(lib, "httpClose", loaded.Close) &&
                          resolve(lib, "httpGetFd", loaded.GetFd) &&
                          resolve(lib, "httpSetTimeout", loaded.SetTimeout) &&
                          resolve(lib, "cupsServer", loaded.Server) &&
                          resolve(lib, "cupsSetServer", loaded.SetServer) &&
                          resolve(lib, "ippPort", loaded.Port) &&
                          resolve(lib, "cupsEncryption", loaded.Encryption) &&
                          resolve(lib, "cupsGetNamedDest", loaded.GetNamedDest) &&
                          resolve(lib, "cupsFreeDests", loaded.FreeDests) &&
                          resolve(lib, "cupsLastError", loaded.LastError) &&
                          resolve(lib, "cupsLastErrorString", loaded.LastErrorString) &&
                          resolve(lib, "cupsAddOption", loaded.AddOption) &&
                          resolve(lib, "cupsFreeOptions", loaded.FreeOptions) &&
                          resolve(lib, "cupsCreateJob", loaded.CreateJob) &&
                          resolve(lib, "cupsStartDocument", loaded.StartDocument) &&
                          resolve(lib, "cupsWriteRequestData", loaded.WriteRequestData) &&
                          resolve(lib, "cupsFinishDocument", loaded.FinishDocument) &&
                          resolve(lib, "cupsCancelJob2", loaded.CancelJob) &&
                          resolve(lib, "cupsGetOption", loaded.GetOption);
        resolve(lib, "_cupsConnect", loaded.ThreadConnection);
        return loaded;
    }();
    if (!library.Complete)
        throw Exception(kNoLibrary);
    return library;
}

// What a request came to; the message is empty when it succeeded.
struct Outcome {
    std::string Message;
    std::string Detail; // the spooler's own words, shown on a second line
    std::optional<SpoolerDestination> Destination;
    JobState State = JobState::Queued;
};

// A request shared between the screens' thread and its worker. The worker owns the connection;
// the screens' thread may only end it early (on giving up) by shutting its socket down.
struct Request {
    const CupsLibrary &Cups;
    std::atomic<bool> GivenUp{false};
    std::atomic<bool> Done{false};
    std::atomic<bool> Silent{false};
    std::atomic<Clock::rep> Deadline{0};
    std::mutex Lock;
    int Socket = -1;
    Outcome Result;

    explicit Request(const CupsLibrary &cups) : Cups(cups) {
        Deadline = (Clock::now() + std::chrono::milliseconds(kConnectMilliseconds) + kAnswerTime)
                       .time_since_epoch()
                       .count();
    }

    // The next answer is due within the answer time.
    void Expect() { Deadline = (Clock::now() + kAnswerTime).time_since_epoch().count(); }
    bool Overdue(Clock::duration grace = {}) const {
        return (Clock::now() - grace).time_since_epoch().count() > Deadline.load();
    }

    void GiveUp() {
        GivenUp = true;
        const std::lock_guard<std::mutex> hold(Lock);
        if (Socket >= 0)
            ::shutdown(Socket, SHUT_RDWR);
    }

    // Called by the library while it waits for the spooler: 1 goes on waiting, 0 gives up.
    static int KeepWaiting(http_t *, void *data) {
        auto *request = static_cast<Request *>(data);
        if (request->GivenUp)
            return 0;
        if (request->Overdue()) {
            request->Silent = true;
            return 0;
        }
        return 1;
    }

    // The message for a request that failed: silence and a lost connection before the
    // spooler's own status.
    void Fail(const char *message) {
        if (Silent)
            Result.Message = kSilent;
        else if (Cups.LastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            Result.Message = kUnreachable;
        else
            Result.Message = message;
        if (Result.Message == message && Cups.LastErrorString() != nullptr)
            Result.Detail = Cups.LastErrorString();
    }
};

using Work = std::function<void(http_t *, Request &)>;

// Drops the keys, clicks and touches meant for any window while it lives.
class InputDropped : public QObject {
public:
    InputDropped() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDropped() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputDropped(const InputDropped &) = delete;
    InputDropped &operator=(const InputDropped &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

// The destination as the library gives it, with the options the user saved for it.
SpoolerDestination destinationOf(const cups_dest_t &dest) {
    SpoolerDestination destination{dest.name, dest.instance != nullptr ? dest.instance : "", {}};
    for (int i = 0; i < dest.num_options; ++i)
        destination.SavedOptions.emplace_back(dest.options[i].name, dest.options[i].value);
    return destination;
}

void connectAndWork(const std::shared_ptr<Request> &request, const Work &work) {
    const CupsLibrary &cups = request->Cups;
    http_t *http = cups.Connect(cups.Server(), cups.Port(), nullptr, AF_UNSPEC, cups.Encryption(),
                                1, kConnectMilliseconds, nullptr);
    if (http == nullptr) {
        request->Result.Message = kUnreachable;
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(request->Lock);
        request->Socket = cups.GetFd(http);
    }
    cups.SetTimeout(http, 0.25, &Request::KeepWaiting, request.get());
    if (!request->GivenUp) {
        request->Expect();
        work(http, *request);
    }
    {
        const std::lock_guard<std::mutex> hold(request->Lock);
        request->Socket = -1;
    }
    cups.Close(http);
}

// Runs the work on a worker thread while the screens' event loop goes on, until the work is
// done, the spooler has been silent too long, or the program is ending. A worker that has not
// finished by then is left to end on its own: its waits end at once, as its socket is shut.
Outcome runOnWorker(const Work &work) {
    auto request = std::make_shared<Request>(cups());
    std::thread([request, work] {
        connectAndWork(request, work);
        request->Done = true;
    }).detach();

    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // The worker gives up at the deadline itself; a second more is its time to say so.
        if (request->Done || request->Overdue(std::chrono::seconds(1)))
            loop.quit();
    });
    poll.start(10);
    // Screens repaint and take close requests meanwhile (the toolkit counts those as input
    // too, so input is not held back as a whole); keys and clicks are dropped, so that none
    // acts on a print still under way. An end of the program (a signal, the desktop's quit)
    // ends this loop too.
    InputDropped dropped;
    loop.exec();
    if (request->Done)
        return request->Result;
    const bool ending =
        QCoreApplication::closingDown() || (Application != nullptr && Application->Terminated());
    request->GiveUp();
    Outcome silent;
    silent.Message = ending ? kEnding : kSilent;
    return silent;
}

[[noreturn]] void throwFailure(const Outcome &outcome) {
    AnsiString message = AnsiString::FromUtf8(outcome.Message);
    if (!outcome.Detail.empty())
        message += CR + AnsiString::FromUtf8(outcome.Detail);
    throw Exception(message);
}

// The state of the screens' thread's waits; only that thread touches it.
struct ScreensThreadState {
    bool Active = false;
    bool Silent = false;
    Clock::time_point LastTick;
    std::function<void()> WhenSilent;
    QTimer *Ticking = nullptr;
    std::unique_ptr<SpoolerRelay> Relay;
} screensThread;

constexpr auto kScreensStall = std::chrono::milliseconds(500);

// Once the spooler is found silent: every wait after is given up, and the callback is run from
// the event loop.
void screensThreadFoundSilence() {
    ScreensThreadState &state = screensThread;
    if (state.Silent)
        return;
    state.Silent = true;
    // One timer, made once on the screens' thread and kept with the application.
    static QTimer *const notice = [] {
        auto *timer = new QTimer(qApp);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (screensThread.Active && screensThread.WhenSilent)
                screensThread.WhenSilent();
        });
        return timer;
    }();
    notice->start(0);
}

// Whether the spooler was found silent, by a wait given up or by the relay.
bool silenceFound() {
    return screensThread.Silent || (screensThread.Relay && screensThread.Relay->Silent());
}

int keepWaitingOnScreensThread(http_t *, void *) {
    if (!screensThread.Active)
        return 1;
    if (!silenceFound() && Clock::now() - screensThread.LastTick < kScreensStall)
        return 1;
    screensThreadFoundSilence();
    return 0;
}

} // namespace

ScreensThreadWaits::ScreensThreadWaits(std::function<void()> whenSilent) {
    const CupsLibrary &library = cups();
    ScreensThreadState &state = screensThread;
    state.Active = true;
    state.Silent = false;
    state.WhenSilent = std::move(whenSilent);
    state.LastTick = Clock::now();
    // A spooler on this machine is reached through a relay, which ends the library's waits as
    // soon as a request has gone unanswered for the stall allowed, fixed ones included.
    if (const char *server = library.Server())
        state.Relay = SpoolerRelay::Start(server, library.Port(), kScreensStall);
    if (state.Relay)
        library.SetServer(state.Relay->Path().c_str());
    state.Ticking = new QTimer;
    QObject::connect(state.Ticking, &QTimer::timeout, [] {
        screensThread.LastTick = Clock::now();
        if (silenceFound())
            screensThreadFoundSilence();
    });
    state.Ticking->start(50);
    // The library keeps the connection for the thread; a wait on it ends every tenth of a
    // second to ask whether to go on.
    if (library.ThreadConnection != nullptr)
        if (http_t *http = library.ThreadConnection())
            library.SetTimeout(http, 0.1, &keepWaitingOnScreensThread, nullptr);
}

ScreensThreadWaits::~ScreensThreadWaits() {
    ScreensThreadState &state = screensThread;
    state.Active = false;
    state.WhenSilent = nullptr;
    delete std::exchange(state.Ticking, nullptr);
    // Back to the spooler the environment names; the thread's connection to the relay closes.
    if (state.Relay) {
        cups().SetServer(nullptr);
        state.Relay.reset();
    }
}

void ScreensThreadWaits::ThrowIfSilent() const {
    if (silenceFound())
        throw Exception(kSilent);
}

std::optional<SpoolerDestination> AskDestination(const std::string &queue,
                                                 const std::string &instance) {
    const Outcome outcome = runOnWorker([queue, instance](http_t *http, Request &request) {
        const CupsLibrary &cups = request.Cups;
        cups_dest_t *dest = cups.GetNamedDest(http, queue.empty() ? nullptr : queue.c_str(),
                                              instance.empty() ? nullptr : instance.c_str());
        if (dest != nullptr) {
            request.Result.Destination = destinationOf(*dest);
            cups.FreeDests(1, dest);
            return;
        }
        // No default, or one that names no installed printer, is an answer, not a failure.
        const ipp_status_t status = cups.LastError();
        if (!request.Silent && !request.GivenUp &&
            (status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND))
            return;
        request.Fail(kNotAsked);
    });
    if (!outcome.Message.empty())
        throwFailure(outcome);
    return outcome.Destination;
}

std::optional<SpoolerDestination> AskDefaultPrinter() {
    return AskDestination({}, {});
}

JobState SubmitJob(SpoolerJob submitted) {
    const auto shared = std::make_shared<const SpoolerJob>(std::move(submitted));
    const Outcome outcome = runOnWorker([shared](http_t *http, Request &request) {
        const CupsLibrary &cups = request.Cups;
        const SpoolerJob &job = *shared;
        cups_option_t *options = nullptr;
        int optionCount = 0;
        for (const auto &[name, value] : job.Options)
            optionCount = cups.AddOption(name.c_str(), value.c_str(), optionCount, &options);
        const int id =
            cups.CreateJob(http, job.Queue.c_str(), job.Title.c_str(), optionCount, options);
        cups.FreeOptions(optionCount, options);
        if (id <= 0) {
            request.Fail(cups.LastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? kNotAccepting
                                                                                 : kNotSubmitted);
            if (request.Result.Message == kNotAccepting)
                request.Result.Detail.clear();
            return;
        }
        request.Expect();
        bool whole = cups.StartDocument(http, job.Queue.c_str(), id, job.Title.c_str(),
                                        CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
        if (whole) {
            request.Expect();
            whole = cups.WriteRequestData(http, job.Document.data(), job.Document.size()) ==
                    HTTP_STATUS_CONTINUE;
        }
        if (whole) {
            request.Expect();
            whole = cups.FinishDocument(http, job.Queue.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        }
        // A document whose end the spooler never answered may not have reached it whole.
        if (whole && !request.GivenUp && !request.Silent) {
            request.Expect();
            cups_dest_t *dest = cups.GetNamedDest(http, job.Queue.c_str(), nullptr);
            const char *state =
                dest != nullptr ? cups.GetOption("printer-state", dest->num_options, dest->options)
                                : nullptr;
            if (state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED)
                request.Result.State = JobState::HeldByPausedPrinter;
            if (dest != nullptr)
                cups.FreeDests(1, dest);
            return;
        }
        request.Fail(kNotSubmitted);
        // Nothing of an unfinished job is printed: it is cancelled where the spooler still
        // listens, and a job whose document never ended is never printed.
        if (!request.GivenUp && !request.Silent) {
            request.Expect();
            cups.CancelJob(http, job.Queue.c_str(), id, 0);
        }
    });
    if (!outcome.Message.empty())
        throwFailure(outcome);
    return outcome.State;
}
