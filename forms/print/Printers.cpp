// Printing over the toolkit's print dialog, its PDF writer and the print spooler (CUPS).
#include "forms/print/Printers.h"

#include "forms/Exception.h"
#include "forms/Form.h"
#include "forms/internal/Text.h"
#include "forms/internal/Translations.h"
#include "forms/print/internal/Dialog.h"
#include "forms/print/internal/Spooler.h"
#include "forms/testing/Printing.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

const char *const kNoDefaultPrinter = "There is no default printer currently selected";
const char *const kNotValid = "Printer selected is not valid";
const char *const kNotDrawn = "The printout could not be prepared";
const char *const kNoDialog = "The print dialog cannot be loaded";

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

// The toolkit's print dialog has the spooler's library stage each printer's description (its
// PPD) in a temporary file, in TMPDIR or /tmp, shared by every user. It goes to the session's
// private runtime folder instead, where there is one: set before the first request, while no
// other thread of ours reads the environment.
void keepDialogFilesPrivate() {
    static bool done = false;
    if (std::exchange(done, true))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat folder {};
    if (!runtime.isEmpty() && ::stat(runtime.constData(), &folder) == 0 &&
        S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() && (folder.st_mode & 0077) == 0)
        qputenv("TMPDIR", runtime);
}

// "MS Sans Serif", regular, 8 points at the printer's resolution.
QFont printerFont(int resolution) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize((8 * resolution + 36) / 72);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// A job's settings where no dialog chose them: A4 at the print dialog's high resolution.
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
    keepDialogFilesPrivate();
    // The spooler is asked before every opening, so that one that fails is told of before the
    // dialog shows nothing to print on; until one opening has succeeded, the dialog also needs a
    // default printer to start from.
    const bool hasDefault = AskDefaultPrinter().has_value();
    if (!openedBefore_ && !hasDefault)
        throw Exception(kNoDefaultPrinter);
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
    request.Copies = Copies;
    openedBefore_ = true;
    LoadToolkitTranslations();
    auto choice = std::make_shared<PrintChoice>();
    if (!box_->Exec(owner_ != nullptr ? owner_->Window() : nullptr, request, *choice))
        return false;
    Copies = choice->Copies;
    if (choice->FromPage > 0) {
        FromPage = choice->FromPage;
        ToPage = choice->ToPage;
    }
    choice_ = std::move(choice);
    return true;
}

struct TPrinter::Job {
    PrintChoice Choice = defaultChoice();
    bool Chosen = false;
    QString File;
    std::string Title;
    QBuffer Document;
    std::unique_ptr<QPdfWriter> Writer;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<TCanvas> Canvas;
};

TPrinter::TPrinter() : job_(std::make_unique<Job>()) {}

void PrintToFile(TPrinter &printer, const AnsiString &pdfFile) {
    printer.job_->File = toQString(pdfFile);
}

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
    const std::optional<SpoolerDestination> printer = AskDefaultPrinter();
    if (!printer)
        throw Exception(kNoDefaultPrinter);
    PrintChoice &choice = job_->Choice;
    if (!job_->Chosen)
        choice.Queue = printer->Queue;
    std::erase_if(choice.Options, [](const auto &option) { return option.first == "copies"; });
    if (copies > 1)
        choice.Options.emplace_back("copies", std::to_string(copies));
    choice.Copies = std::max(copies, 1);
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
    SubmitJob(std::move(spooled));
}

TCanvas &TPrinter::Canvas() {
    if (!job_->Canvas)
        throw Exception("Printer is not currently printing");
    return *job_->Canvas;
}
