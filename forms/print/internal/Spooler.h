// SPDX-License-Identifier: MIT
// Inside the printing support: the print spooler (CUPS), asked on a worker thread of its own so
// that the screens keep repainting and answering while it works. A spooler that pauses for a few
// seconds is waited for; one silent for about ten seconds is given up, and so is every request
// once the program is ending.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A paper as the spooler names and measures it, in millimetres: its size and the margins the
// printer cannot print on.
struct SpoolerPaper {
    std::string Media; // the spooler's name for it, as a job's "media" option gives it
    double Width = 0;
    double Length = 0;
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    double Top = 0;
};

// A destination of the spooler: the queue and, for an instance of the user's options (the one
// asked for, or a default one), the instance ("queue/instance").
struct SpoolerDestination {
    std::string Queue;
    std::string Instance;
    // The options saved for it by the user (lpoptions), under which a job's own ones go.
    std::vector<std::pair<std::string, std::string>> SavedOptions;
    // Its paper: the one the user saved for it, else the queue's default (its description's, or
    // the spooler's media-default for a queue without one); none where the spooler tells none.
    std::optional<SpoolerPaper> Paper;
};

// The default destination, or none when no default is set or it names no installed printer.
// Throws an Exception, with a message naming what happened, when the spooler cannot be asked.
std::optional<SpoolerDestination> AskDefaultPrinter();
// The destination named, or none where it names no installed printer; throws as above.
std::optional<SpoolerDestination> AskDestination(const std::string &queue,
                                                 const std::string &instance);

struct SpoolerJob {
    std::string Queue;
    std::string Title;
    std::string Document; // PDF
    std::vector<std::pair<std::string, std::string>> Options;
};

// While it lives, libcups's waits on the screens' thread, where the toolkit's print dialog asks
// the spooler, are bounded: a spooler on this machine is reached through a relay, which gives it
// up once a request has gone unanswered for as long as a worker waits, and every wait after at
// once; the callback is then run from the event loop, once.
class ScreensThreadWaits {
public:
    explicit ScreensThreadWaits(std::function<void()> whenSilent);
    ~ScreensThreadWaits();
    ScreensThreadWaits(const ScreensThreadWaits &) = delete;
    ScreensThreadWaits &operator=(const ScreensThreadWaits &) = delete;
    // Throws the spooler's silence where a wait was given up.
    void ThrowIfSilent() const;
};

enum class JobState { Queued, HeldByPausedPrinter };

// Hands the document to the spooler as one job, and returns once the spooler has taken the
// whole of it, telling whether the printer is paused so that the job waits. Throws an Exception
// otherwise; a job left unfinished is cancelled.
JobState SubmitJob(SpoolerJob job);
