// SPDX-License-Identifier: MIT
// The spooler's library (libcups) is loaded when the person first prints: linked into the program
// it would bring its encryption, Kerberos and service-discovery libraries into every start-up.
// Each request runs on a worker thread over a connection of its own, whose waits end at a
// deadline, while the screens' event loop goes on; the workers are the program's own, joined
// once they end and all of them when the program ends. The toolkit's print dialog asks the
// spooler on the screens' thread itself; there a spooler on this machine is reached through the
// relay (ScreensThreadWaits), which gives up one silent for as long as a worker does.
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
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long the spooler may take to connect, and to answer each request: a busy spooler pauses
// for seconds in ordinary use, and a print given up too soon is lost, so only one silent for
// this long is taken for gone.
constexpr auto kPatience = std::chrono::seconds(10);
constexpr int kConnectMilliseconds = 10000;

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
    decltype(&cupsDoRequest) DoRequest = nullptr;
    decltype(&ippNewRequest) NewRequest = nullptr;
    decltype(&ippAddString) AddString = nullptr;
    decltype(&cupsEncodeOptions2) EncodeOptions = nullptr;
    decltype(&ippFindAttribute) FindAttribute = nullptr;
    decltype(&ippGetInteger) GetInteger = nullptr;
    decltype(&ippDelete) Delete = nullptr;
    decltype(&httpAssembleURIf) AssembleUri = nullptr;
    decltype(&cupsUser) User = nullptr;
    decltype(&cupsStartDocument) StartDocument = nullptr;
    decltype(&cupsWriteRequestData) WriteRequestData = nullptr;
    decltype(&cupsFinishDocument) FinishDocument = nullptr;
    decltype(&cupsCancelJob2) CancelJob = nullptr;
    decltype(&cupsGetOption) GetOption = nullptr;
    decltype(&cupsCopyDestInfo) CopyDestInfo = nullptr;
    decltype(&cupsFreeDestInfo) FreeDestInfo = nullptr;
    decltype(&cupsGetDestMediaDefault) GetDestMediaDefault = nullptr;
    decltype(&cupsGetDestMediaByName) GetDestMediaByName = nullptr;
    decltype(&pwgMediaForPWG) MediaForPwg = nullptr;
    decltype(&pwgMediaForPPD) MediaForPpd = nullptr;
    decltype(&pwgMediaForLegacy) MediaForLegacy = nullptr;
    decltype(&cupsFindDestDefault) FindDestDefault = nullptr;
    decltype(&ippGetString) GetString = nullptr;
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
                          resolve(lib, "cupsDoRequest", loaded.DoRequest) &&
                          resolve(lib, "ippNewRequest", loaded.NewRequest) &&
                          resolve(lib, "ippAddString", loaded.AddString) &&
                          resolve(lib, "cupsEncodeOptions2", loaded.EncodeOptions) &&
                          resolve(lib, "ippFindAttribute", loaded.FindAttribute) &&
                          resolve(lib, "ippGetInteger", loaded.GetInteger) &&
                          resolve(lib, "ippDelete", loaded.Delete) &&
                          resolve(lib, "httpAssembleURIf", loaded.AssembleUri) &&
                          resolve(lib, "cupsUser", loaded.User) &&
                          resolve(lib, "cupsStartDocument", loaded.StartDocument) &&
                          resolve(lib, "cupsWriteRequestData", loaded.WriteRequestData) &&
                          resolve(lib, "cupsFinishDocument", loaded.FinishDocument) &&
                          resolve(lib, "cupsCancelJob2", loaded.CancelJob) &&
                          resolve(lib, "cupsGetOption", loaded.GetOption) &&
                          resolve(lib, "cupsCopyDestInfo", loaded.CopyDestInfo) &&
                          resolve(lib, "cupsFreeDestInfo", loaded.FreeDestInfo) &&
                          resolve(lib, "cupsGetDestMediaDefault", loaded.GetDestMediaDefault) &&
                          resolve(lib, "cupsGetDestMediaByName", loaded.GetDestMediaByName) &&
                          resolve(lib, "pwgMediaForPWG", loaded.MediaForPwg) &&
                          resolve(lib, "pwgMediaForPPD", loaded.MediaForPpd) &&
                          resolve(lib, "pwgMediaForLegacy", loaded.MediaForLegacy) &&
                          resolve(lib, "cupsFindDestDefault", loaded.FindDestDefault) &&
                          resolve(lib, "ippGetString", loaded.GetString);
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
        Deadline = (Clock::now() + std::chrono::milliseconds(kConnectMilliseconds) + kPatience)
                       .time_since_epoch()
                       .count();
    }

    // The next answer is due within the patience given.
    void Expect() { Deadline = (Clock::now() + kPatience).time_since_epoch().count(); }
    // Whether the request goes on: neither given up nor found silent.
    bool Going() const { return !GivenUp && !Silent; }
    bool Overdue(Clock::duration grace = {}) const {
        return (Clock::now() - grace).time_since_epoch().count() > Deadline.load();
    }

    void GiveUp() {
        GivenUp = true;
        const std::lock_guard<std::mutex> hold(Lock);
        if (Socket >= 0)
            ::shutdown(Socket, SHUT_RDWR);
    }

    // Called by the library while it waits for the spooler: 1 goes on waiting, 0 gives up. The
    // socket is noted anew, as the library may have connected again.
    static int KeepWaiting(http_t *http, void *data) {
        auto *request = static_cast<Request *>(data);
        {
            const std::lock_guard<std::mutex> hold(request->Lock);
            if (request->Socket >= 0)
                request->Socket = request->Cups.GetFd(http);
        }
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

// The destination's paper: the one the user saved for it (as "media" or as its description's
// "PageSize"), else the queue's default.
std::optional<SpoolerPaper> paperOf(http_t *http, const CupsLibrary &cups, cups_dest_t *dest) {
    const char *named = cups.GetOption("media", dest->num_options, dest->options);
    if (named == nullptr)
        named = cups.GetOption("PageSize", dest->num_options, dest->options);
    // The library measures in hundredths of millimetres.
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    std::string byName = named != nullptr ? named : "";
    if (cups_dinfo_t *info = cups.CopyDestInfo(http, dest)) {
        cups_size_t size{};
        const bool found =
            (named != nullptr && cups.GetDestMediaByName(http, dest, info, named,
                                                         CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0) ||
            cups.GetDestMediaDefault(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
        // A queue without a description names its default paper only.
        if (byName.empty())
            if (ipp_attribute_t *fallback = cups.FindDestDefault(http, dest, info, "media"))
                if (const char *value = cups.GetString(fallback, 0, nullptr))
                    byName = value;
        cups.FreeDestInfo(info);
        if (found && size.width > 0 && size.length > 0)
            return SpoolerPaper{size.media,      mm(size.width), mm(size.length), mm(size.left),
                                mm(size.bottom), mm(size.right), mm(size.top)};
    }
    // A queue without a description (a raw one) gives no sizes to measure its paper by: its
    // name tells them, as the spooler's own (iso_a5_148x210mm), a description's (A5) or an
    // older one's (a5). Its margins are none.
    if (byName.empty())
        return std::nullopt;
    const pwg_media_t *media = cups.MediaForPwg(byName.c_str());
    if (media == nullptr)
        media = cups.MediaForPpd(byName.c_str());
    if (media == nullptr)
        media = cups.MediaForLegacy(byName.c_str());
    if (media == nullptr || media->width <= 0 || media->length <= 0)
        return std::nullopt;
    return SpoolerPaper{media->pwg, mm(media->width), mm(media->length), 0, 0, 0, 0};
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

// The worker threads: each is joined as soon as it has ended, a worker given up once it ends on
// its own (its waits end at once, as its socket is shut), and every one left when the program
// ends.
class Workers {
public:
    ~Workers() {
        const std::lock_guard<std::mutex> hold(lock_);
        for (Worker &worker : workers_) {
            worker.Job->GiveUp();
            worker.Thread.join();
        }
    }

    void Start(const std::shared_ptr<Request> &request, const Work &work) {
        const std::lock_guard<std::mutex> hold(lock_);
        JoinEnded();
        workers_.push_back({request, std::thread([request, work] {
                                connectAndWork(request, work);
                                request->Done = true;
                            })});
    }

    // Joins the workers that have ended, the one of a request just done among them.
    void Finish() {
        const std::lock_guard<std::mutex> hold(lock_);
        JoinEnded();
    }

private:
    void JoinEnded() {
        std::erase_if(workers_, [](Worker &worker) {
            if (!worker.Job->Done)
                return false;
            worker.Thread.join();
            return true;
        });
    }

    struct Worker {
        std::shared_ptr<struct Request> Job;
        std::thread Thread;
    };
    std::mutex lock_;
    std::list<Worker> workers_;
};

// Made after the library is loaded, so that it ends before it.
Workers &workers() {
    static Workers running;
    return running;
}

// Runs the work on a worker thread while the screens' event loop goes on, until the work is
// done, the spooler has been silent too long, or the program is ending.
Outcome runOnWorker(const Work &work) {
    auto request = std::make_shared<Request>(cups());
    workers().Start(request, work);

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
    if (request->Done) {
        workers().Finish();
        return request->Result;
    }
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
    std::function<void()> WhenSilent;
    QTimer *Watching = nullptr;
    std::unique_ptr<SpoolerRelay> Relay;
} screensThread;

} // namespace

ScreensThreadWaits::ScreensThreadWaits(std::function<void()> whenSilent) {
    const CupsLibrary &library = cups();
    ScreensThreadState &state = screensThread;
    state.Active = true;
    state.Silent = false;
    state.WhenSilent = std::move(whenSilent);
    // A spooler on this machine is reached through a relay, which ends the library's waits,
    // fixed ones included, once a request has gone unanswered for as long as a worker waits.
    if (const char *server = library.Server())
        state.Relay = SpoolerRelay::Start(server, library.Port(), kPatience);
    if (state.Relay)
        library.SetServer(state.Relay->Path().c_str());
    // Once the relay has found the spooler silent, the callback is run from the event loop,
    // once.
    state.Watching = new QTimer;
    QObject::connect(state.Watching, &QTimer::timeout, [] {
        ScreensThreadState &watched = screensThread;
        if (watched.Silent || !watched.Relay || !watched.Relay->Silent())
            return;
        watched.Silent = true;
        if (watched.Active && watched.WhenSilent)
            watched.WhenSilent();
    });
    state.Watching->start(50);
}

ScreensThreadWaits::~ScreensThreadWaits() {
    ScreensThreadState &state = screensThread;
    state.Active = false;
    state.WhenSilent = nullptr;
    delete std::exchange(state.Watching, nullptr);
    // Back to the spooler the environment names; the thread's connection to the relay closes.
    if (state.Relay) {
        cups().SetServer(nullptr);
        state.Relay.reset();
    }
}

void ScreensThreadWaits::ThrowIfSilent() const {
    if (screensThread.Silent || (screensThread.Relay && screensThread.Relay->Silent()))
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
            request.Expect();
            if (request.Going())
                request.Result.Destination->Paper = paperOf(http, cups, dest);
            cups.FreeDests(1, dest);
            // A spooler silent while its paper was asked is silent for the print too.
            if (!request.Going())
                request.Fail(kNotAsked);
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

namespace {

// Creates the job on the queue over the connection given (Create-Job), with its options; its
// number, or 0. The request is made here rather than by the library's cupsCreateJob, which asks
// the destination's details first, over connections of its own that no deadline bounds.
int createJob(http_t *http, const CupsLibrary &cups, const SpoolerJob &job) {
    char uri[HTTP_MAX_URI];
    cups.AssembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", job.Queue.c_str());
    ipp_t *request = cups.NewRequest(IPP_OP_CREATE_JOB);
    cups.AddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.AddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                   cups.User());
    if (!job.Title.empty())
        cups.AddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                       job.Title.c_str());
    cups_option_t *options = nullptr;
    int optionCount = 0;
    for (const auto &[name, value] : job.Options)
        optionCount = cups.AddOption(name.c_str(), value.c_str(), optionCount, &options);
    cups.EncodeOptions(request, optionCount, options, IPP_TAG_OPERATION);
    cups.EncodeOptions(request, optionCount, options, IPP_TAG_JOB);
    cups.FreeOptions(optionCount, options);
    ipp_t *response = cups.DoRequest(http, request, "/");
    int id = 0;
    if (response != nullptr && cups.LastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        if (ipp_attribute_t *attribute = cups.FindAttribute(response, "job-id", IPP_TAG_INTEGER))
            id = cups.GetInteger(attribute, 0);
    cups.Delete(response);
    return id;
}

} // namespace

JobState SubmitJob(SpoolerJob submitted) {
    const auto shared = std::make_shared<const SpoolerJob>(std::move(submitted));
    const Outcome outcome = runOnWorker([shared](http_t *http, Request &request) {
        const CupsLibrary &cups = request.Cups;
        const SpoolerJob &job = *shared;
        const int id = createJob(http, cups, job);
        if (id <= 0) {
            request.Fail(cups.LastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? kNotAccepting
                                                                                 : kNotSubmitted);
            if (request.Result.Message == kNotAccepting)
                request.Result.Detail.clear();
            return;
        }
        // Each step goes on only while the request does: a job given up is never completed
        // behind the person's back.
        request.Expect();
        bool whole =
            request.Going() && cups.StartDocument(http, job.Queue.c_str(), id, job.Title.c_str(),
                                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
        if (whole) {
            request.Expect();
            whole = request.Going() &&
                    cups.WriteRequestData(http, job.Document.data(), job.Document.size()) ==
                        HTTP_STATUS_CONTINUE;
        }
        if (whole) {
            request.Expect();
            whole = request.Going() &&
                    cups.FinishDocument(http, job.Queue.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        }
        // A document whose end the spooler never answered may not have reached it whole.
        if (whole && request.Going()) {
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
        if (request.Going()) {
            request.Expect();
            cups.CancelJob(http, job.Queue.c_str(), id, 0);
        }
    });
    if (!outcome.Message.empty())
        throwFailure(outcome);
    return outcome.State;
}
