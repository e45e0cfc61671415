// The spooler's library is loaded when the person first prints: linked into the program it would
// bring its encryption, Kerberos and service-discovery libraries into every start-up. Each request
// runs on a thread of its own over a connection of its own, whose waits end at a deadline, while
// the screens' event loop goes on; the program never waits for the spooler with the loop stopped.
#include "forms/print/internal/Spooler.h"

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
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long the spooler may take to connect, and to answer each request.
constexpr int kConnectMilliseconds = 3000;
constexpr auto kAnswerTime = std::chrono::seconds(4);

const char *const kNoDefaultPrinter = "There is no default printer currently selected";
const char *const kUnreachable = "The print spooler cannot be reached";
const char *const kSilent = "The print spooler does not answer";
const char *const kNotAccepting = "The printer is not accepting jobs";
const char *const kNotSubmitted = "The print job could not be handed to the print spooler";
const char *const kNotAsked = "The print spooler could not be asked for the default printer";
const char *const kEnding = "Printing was abandoned as the program is ending";
const char *const kNoLibrary = "The print spooler's library cannot be loaded";

struct CupsLibrary {
    decltype(&httpConnect2) Connect = nullptr;
    decltype(&httpClose) Close = nullptr;
    decltype(&httpGetFd) GetFd = nullptr;
    decltype(&httpSetTimeout) SetTimeout = nullptr;
    decltype(&cupsServer) Server = nullptr;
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
        loaded.Complete =
            resolve(lib, "httpConnect2", loaded.Connect) &&
            resolve(lib, "httpClose", loaded.Close) && resolve(lib, "httpGetFd", loaded.GetFd) &&
            resolve(lib, "httpSetTimeout", loaded.SetTimeout) &&
            resolve(lib, "cupsServer", loaded.Server) && resolve(lib, "ippPort", loaded.Port) &&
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
            resolve(lib, "cupsCancelJob2", loaded.CancelJob);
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
    // Screens repaint and take close requests meanwhile; keys and clicks wait until the
    // spooler has answered, so that none acts on a print still under way. An end of the
    // program (a signal, the desktop's quit) ends this loop too.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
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

} // namespace

std::optional<SpoolerDestination> AskDefaultPrinter() {
    const Outcome outcome = runOnWorker([](http_t *http, Request &request) {
        const CupsLibrary &cups = request.Cups;
        cups_dest_t *dest = cups.GetNamedDest(http, nullptr, nullptr);
        if (dest != nullptr) {
            request.Result.Destination =
                SpoolerDestination{dest->name, dest->instance != nullptr ? dest->instance : ""};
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

void SubmitJob(SpoolerJob submitted) {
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
        if (whole && !request.GivenUp)
            return;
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
}
