// SPDX-License-Identifier: MIT
// Printing over the toolkit's print dialog, its PDF writer and the print spooler (CUPS).
#include "forms/print/Printers.h"

#include "forms/Application.h"
#include "forms/Exception.h"
#include "forms/Form.h"
#include "forms/internal/Text.h"
#include "forms/internal/Translations.h"
#include "forms/print/internal/Dialog.h"
#include "forms/print/internal/Job.h"
#include "forms/print/internal/PrivateFolder.h"
#include "forms/print/internal/Spooler.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

const char *const kNoDefaultPrinter = "There is no default printer currently selected";
const char *const kNotValid = "Printer selected is not valid";
const char *const kNotDrawn = "Не удалось подготовить страницу к печати";
const char *const kNoDialog = "Не удаётся загрузить диалог печати";
const char *const kNotPrinting = "Принтер сейчас не печатает";
const char *const kPaused =
    "Принтер приостановлен. Ключ будет напечатан, когда работа принтера возобновится.";

// The dialog's module, found through the program's library path and kept loaded from the first
// opening on.
std::unique_ptr<PrintDialogBox> loadPrintDialog() {
    static void *const module = ::dlopen(FORMS_PRINT_DIALOG_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        throw Exception(kNoDialog);
    const auto create =
        reinterpret_cast<PrintDialogBox *(*)()>(::dlsym(module, FORMS_PRINT_DIALOG_ENTRY));
    if (create == nullptr)
        throw Exception(kNoDialog);
    return std::unique_ptr<PrintDialogBox>(create());
}

// Whether a printer's description fits in the folder: room is reserved for one of a large
// printer's size in a file without a name, and given back at once.
bool hasRoomForDescription(const QByteArray &path) {
    constexpr off_t kDescriptionBytes = 1 << 20;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < rlim_t(kDescriptionBytes))
        return false;
    const int file = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    const bool room = ::posix_fallocate(file, 0, kDescriptionBytes) == 0;
    ::close(file);
    return room;
}

// The toolkit's print dialog has libcups stage each printer's description (its
// PPD, with the printer's papers) in a temporary file, in TMPDIR or /tmp, shared by every user.
// While the dialog is open they go to the session's private runtime folder where it has room,
// and otherwise to a private folder of this opening's own, removed when it closes.
class DialogFilesFolder {
public:
    DialogFilesFolder()
        : previous_(qgetenv("TMPDIR")), hadPrevious_(qEnvironmentVariableIsSet("TMPDIR")) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const bool runtimePrivate = IsPrivateFolder(runtime.constData());
        if (runtimePrivate && hasRoomForDescription(runtime)) {
            qputenv("TMPDIR", runtime);
            return;
        }
        char pattern[] = "/tmp/forms-print.XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            if (hasRoomForDescription(pattern)) {
                own_ = pattern;
                qputenv("TMPDIR", own_);
                return;
            }
            ::rmdir(pattern);
        }
        if (runtimePrivate)
            qputenv("TMPDIR", runtime);
    }
    ~DialogFilesFolder() {
        if (hadPrevious_)
            qputenv("TMPDIR", previous_);
        else
            qunsetenv("TMPDIR");
        if (!own_.isEmpty())
            QDir(QString::fromLocal8Bit(own_)).removeRecursively();
    }
    DialogFilesFolder(const DialogFilesFolder &) = delete;
    DialogFilesFolder &operator=(const DialogFilesFolder &) = delete;

private:
    QByteArray previous_;
    bool hadPrevious_;
    QByteArray own_;
};

// The number of copies saved with the destination, or 0.
int savedCopies(const SpoolerDestination &destination) {
    for (const auto &[name, value] : destination.SavedOptions)
        if (name == "copies")
            return std::max(std::atoi(value.c_str()), 0);
    return 0;
}

// "MS Sans Serif", regular, 8 points at the printer's resolution.
QFont printerFont(int resolution) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize((8 * resolution + 36) / 72);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// The paper as the toolkit knows it, by its size.
QPageSize pageSizeOf(const SpoolerPaper &paper) {
    return QPageSize(QSizeF(paper.Width, paper.Length), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

// The page on the spooler's paper, its printable area within the printer's margins.
QPageLayout layoutOn(const SpoolerPaper &paper, QPageLayout::Orientation orientation) {
    // Turned sideways, the paper's edges turn with it.
    const QMarginsF margins = orientation == QPageLayout::Landscape
                                  ? QMarginsF(paper.Bottom, paper.Left, paper.Top, paper.Right)
                                  : QMarginsF(paper.Left, paper.Top, paper.Right, paper.Bottom);
    return QPageLayout(pageSizeOf(paper), orientation, margins, QPageLayout::Millimeter);
}

// A job's settings where no dialog chose them: A4 at the print dialog's high resolution, until
// the printer's own paper is known.
PrintChoice defaultChoice() {
    PrintChoice choice;
    choice.Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    choice.Resolution = 1200;
    return choice;
}

} // namespace

int TCanvas::TextWidth(const AnsiString &text) const {
    return painter_->fontMetrics().horizontalAdvance(toQString(text));
}

int TCanvas::TextHeight(const AnsiString &) const {
    return painter_->fontMetrics().height();
}

void TCanvas::TextOut(int x, int y, const AnsiString &text) {
    const QString shown = toQString(text);
    const QFontMetrics metrics = painter_->fontMetrics();
    painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(shown), metrics.height()), Qt::white);
    painter_->drawText(x, y + metrics.ascent(), shown);
}

int TCanvas::Width() const {
    return painter_->device()->width();
}

int TCanvas::Height() const {
    return painter_->device()->height();
}

void TCanvas::SetZoom(double factor) {
    painter_->setWorldTransform(QTransform::fromScale(factor, factor));
}

TPrintDialog::TPrintDialog(TForm *owner) : owner_(owner) {}

TPrintDialog::~TPrintDialog() = default;

bool TPrintDialog::Execute() {
    // The spooler is asked before every opening, so that one that fails is told of before the
    // dialog shows nothing to print on; until one opening has succeeded, the dialog also needs a
    // default printer to start from.
    const std::optional<SpoolerDestination> defaultPrinter = AskDefaultPrinter();
    if (!openedBefore_ && !defaultPrinter)
        throw Exception(kNoDefaultPrinter);
    // The dialog opens on the printer last chosen in it, else on the default one; it offers
    // that queue's paper. The spooler is asked again only for a printer other than the default.
    const bool otherThanDefault = choice_ && !choice_->Queue.empty() &&
                                  !(defaultPrinter && defaultPrinter->Queue == choice_->Queue &&
                                    defaultPrinter->Instance == choice_->Instance);
    const std::optional<SpoolerDestination> shown =
        otherThanDefault ? AskDestination(choice_->Queue, choice_->Instance) : defaultPrinter;
    // The screen was closed, or the program ended, while the spooler was asked: nobody waits
    // for the dialog any more.
    if ((owner_ != nullptr && !owner_->Visible()) ||
        (Application != nullptr && Application->Terminated()))
        return false;
    const DialogFilesFolder files;
    // A spooler gone silent while the dialog is open closes it: the dialog holds the screens'
    // thread while the toolkit asks the spooler, so that silence is bounded there.
    const ScreensThreadWaits waits([this] {
        if (box_)
            box_->Abandon();
    });
    if (!box_)
        box_ = loadPrintDialog();

    PrintDialogRequest request;
    request.PageNumbers = (Options & poPageNums) != 0;
    request.PrintToFile = (Options & poPrintToFile) != 0;
    request.Selection = (Options & poSelection) != 0;
    request.FromPage = FromPage;
    request.ToPage = ToPage;
    request.MinPage = MinPage;
    request.MaxPage = MaxPage;
    // The first opening shows the copies the user saved with the default printer.
    request.Copies = Copies > 0 || !defaultPrinter ? Copies : savedCopies(*defaultPrinter);
    if (shown && shown->Paper) {
        request.PaperQueue = shown->Queue;
        request.Paper = pageSizeOf(*shown->Paper);
    }
    openedBefore_ = true;
    LoadToolkitTranslations();
    auto choice = std::make_shared<PrintChoice>();
    const bool accepted =
        box_->Exec(owner_ != nullptr ? owner_->Window() : nullptr, request, *choice);
    waits.ThrowIfSilent();
    if (!accepted)
        return false;
    Copies = choice->Copies;
    if (choice->FromPage > 0) {
        FromPage = choice->FromPage;
        ToPage = choice->ToPage;
    }
    choice_ = std::move(choice);
    return true;
}

TPrinter::Job::Job() : Choice(defaultChoice()) {}

TPrinter::TPrinter() : job_(std::make_unique<Job>()) {}

TPrinter::~TPrinter() {
    // A document left unfinished by a failure is dropped, never handed on.
    if (job_->Painter && job_->Painter->isActive())
        job_->Painter->end();
}

void TPrinter::SelectFrom(const TPrintDialog &dialog) {
    if (!dialog.choice_)
        return;
    job_->Choice = *dialog.choice_;
    job_->Chosen = true;
    if (!job_->Choice.OutputFile.isEmpty())
        job_->File = job_->Choice.OutputFile;
}

void TPrinter::SetCopies(int copies) {
    PrintChoice &choice = job_->Choice;
    // The printer chosen in the dialog is used even where no default is set any more; only a
    // job with no printer chosen needs the default.
    const bool chosen = job_->Chosen && !choice.Queue.empty();
    const std::optional<SpoolerDestination> printer =
        chosen ? AskDestination(choice.Queue, choice.Instance) : AskDefaultPrinter();
    if (!printer)
        throw Exception(chosen ? kNotValid : kNoDefaultPrinter);
    if (!chosen) {
        choice.Queue = printer->Queue;
        choice.Instance = printer->Instance;
    }
    // A paper not chosen in the dialog is the printer's own: the user's saved one, else the
    // queue's default. The page is laid out on it, and the job sent on it.
    if (!choice.PaperChosen && choice.OutputFile.isEmpty() && printer->Paper) {
        choice.Layout = layoutOn(*printer->Paper, choice.Layout.orientation());
        std::erase_if(choice.Options, [](const auto &option) {
            return option.first == "media" || option.first == "PageSize";
        });
        choice.Options.emplace_back("media", printer->Paper->Media);
    }
    // The job's copies are always its own; the user's other saved options for the destination
    // go under those of the job, as the spooler's own commands use them.
    std::erase_if(choice.Options, [](const auto &option) { return option.first == "copies"; });
    choice.Copies = std::max(copies, 1);
    choice.Options.emplace_back("copies", std::to_string(choice.Copies));
    for (const auto &saved : printer->SavedOptions)
        if (std::none_of(choice.Options.begin(), choice.Options.end(),
                         [&saved](const auto &option) { return option.first == saved.first; }))
            choice.Options.push_back(saved);
}

void TPrinter::BeginDoc(const AnsiString &title) {
    Job &job = *job_;
    if (job.File.isEmpty()) {
        job.Document.setData(QByteArray());
        if (!job.Document.open(QIODevice::WriteOnly))
            throw Exception(kNotValid);
        job.Writer = std::make_unique<QPdfWriter>(&job.Document);
    } else {
        job.Writer = std::make_unique<QPdfWriter>(job.File);
    }
    job.Title = title.ToUtf8();
    job.Writer->setTitle(toQString(title));
    job.Writer->setResolution(job.Choice.Resolution);
    if (!job.Writer->setPageLayout(job.Choice.Layout))
        throw Exception(kNotValid);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(job.Writer.get()))
        throw Exception(kNotValid);
    painter->setFont(printerFont(job.Choice.Resolution));
    painter->setPen(QApplication::palette().color(QPalette::WindowText));
    painter->setBackgroundMode(Qt::TransparentMode);
    job.Painter = std::move(painter);
    job.Canvas.reset(new TCanvas(job.Painter.get()));
}

void TPrinter::EndDoc() {
    Job &job = *job_;
    if (!job.Painter || !job.Painter->isActive())
        return;
    const bool drawn = job.Painter->end();
    job.Canvas.reset();
    job.Painter.reset();
    job.Writer.reset();
    if (!drawn)
        throw Exception(kNotDrawn);
    if (!job.File.isEmpty())
        return;
    SpoolerJob spooled;
    spooled.Queue = job.Choice.Queue;
    spooled.Title = job.Title;
    spooled.Options = job.Choice.Options;
    spooled.Document = job.Document.data().toStdString();
    job.Document.close();
    job.Document.setData(QByteArray());
    // The job is taken; a paused printer only holds it, which the person is told as the layer
    // tells its other news.
    if (SubmitJob(std::move(spooled)) == JobState::HeldByPausedPrinter && Application != nullptr)
        Application->ShowInformation(AnsiString::FromUtf8(kPaused));
}

TCanvas &TPrinter::Canvas() {
    if (!job_->Canvas)
        throw Exception(kNotPrinting);
    return *job_->Canvas;
}
