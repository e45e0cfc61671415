// Inside the printing support: the print spooler (CUPS), asked on a worker thread of its own so
// that the screens keep repainting and answering while it works. A spooler that stays silent is
// given up after a few seconds, and so is every request once the program is ending.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A destination of the spooler: the queue and, for a default from the user's options, the
// instance ("queue/instance").
struct SpoolerDestination {
    std::string Queue;
    std::string Instance;
};

// The default destination, or none when no default is set or it names no installed printer.
// Throws an Exception, with a message naming what happened, when the spooler cannot be asked.
std::optional<SpoolerDestination> AskDefaultPrinter();

struct SpoolerJob {
    std::string Queue;
    std::string Title;
    std::string Document; // PDF
    std::vector<std::pair<std::string, std::string>> Options;
};

// Hands the document to the spooler as one job, and returns once the spooler has taken the
// whole of it. Throws an Exception otherwise; a job left unfinished is cancelled.
void SubmitJob(SpoolerJob job);
