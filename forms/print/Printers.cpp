// Printing over the toolkit's print dialog and printer, which speak to the spooler (CUPS).
#include "forms/print/Printers.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Text.h"
#include "forms/Translations.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLibrary>
#include <QPainter>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <cups/cups.h>

#include <string>

namespace {

const char *const kNoDefaultPrinter = "There is no default printer currently selected";

// A query of the spooler that failed, as opposed to one that found nothing.
bool queryFailed(ipp_status_t status) {
    return status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND;
}

[[noreturn]] void throwQueryFailure(int code, const char *systemText) {
    if (code == 0)
        throw Exception("A Win32 API function failed");
    throw Exception(AnsiString::FromUtf8("Win32 Error.  Code: " + std::to_string(code) + ".") + CR +
                    AnsiString::FromUtf8(systemText != nullptr ? systemText : ""));
}

// The toolkit and the spooler's library stage the printers' descriptions and the printout in
// temporary files. The printout holds the answers: it goes to the session's private runtime
// folder, never to a shared temporary folder or disk.
void keepPrintFilesPrivate() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        qputenv("TMPDIR", QFile::encodeName(runtime));
}

// The spooler's library, loaded when the person first prints: linked into the program it would
// bring its encryption, Kerberos and service-discovery libraries into every start-up.
struct CupsLibrary {
    decltype(&cupsGetDests2) GetDests2 = nullptr;
    decltype(&cupsFreeDests) FreeDests = nullptr;
    decltype(&cupsGetDefault2) GetDefault2 = nullptr;
    decltype(&cupsGetDest) GetDest = nullptr;
    decltype(&cupsLastError) LastError = nullptr;
    decltype(&cupsLastErrorString) LastErrorString = nullptr;
};

template <class Function> void resolve(QLibrary &library, const char *name, Function &function) {
    function = reinterpret_cast<Function>(library.resolve(name));
}

const CupsLibrary &cups() {
    static const CupsLibrary library = [] {
        CupsLibrary loaded;
        QLibrary cupsLibrary(QStringLiteral("cups"), 2);
        resolve(cupsLibrary, "cupsGetDests2", loaded.GetDests2);
        resolve(cupsLibrary, "cupsFreeDests", loaded.FreeDests);
        resolve(cupsLibrary, "cupsGetDefault2", loaded.GetDefault2);
        resolve(cupsLibrary, "cupsGetDest", loaded.GetDest);
        resolve(cupsLibrary, "cupsLastError", loaded.LastError);
        resolve(cupsLibrary, "cupsLastErrorString", loaded.LastErrorString);
        return loaded;
    }();
    if (library.GetDests2 == nullptr || library.FreeDests == nullptr ||
        library.GetDefault2 == nullptr || library.GetDest == nullptr ||
        library.LastError == nullptr || library.LastErrorString == nullptr)
        throwQueryFailure(0, nullptr);
    return library;
}

// The system's default printer must be set and be one of the installed printers. The toolkit
// reports a spooler that cannot be asked as having no printers, so the spooler itself is asked.
void requireDefaultPrinter() {
    const CupsLibrary &cups = ::cups();
    cups_dest_t *dests = nullptr;
    const int count = cups.GetDests2(CUPS_HTTP_DEFAULT, &dests);
    struct Release {
        const CupsLibrary &cups;
        int count;
        cups_dest_t *dests;
        ~Release() { cups.FreeDests(count, dests); }
    } release{cups, count, dests};
    if (count == 0 && queryFailed(cups.LastError()))
        throwQueryFailure(static_cast<int>(cups.LastError()), cups.LastErrorString());

    const char *defaultName = cups.GetDefault2(CUPS_HTTP_DEFAULT);
    if (defaultName == nullptr) {
        if (queryFailed(cups.LastError()))
            throwQueryFailure(static_cast<int>(cups.LastError()), cups.LastErrorString());
        throw Exception(kNoDefaultPrinter);
    }
    // A default from the user's options may name an instance: "queue/instance".
    std::string name = defaultName;
    std::string instance;
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        instance = name.substr(slash + 1);
        name.erase(slash);
    }
    if (cups.GetDest(name.c_str(), instance.empty() ? nullptr : instance.c_str(), count, dests) ==
        nullptr)
        throw Exception(kNoDefaultPrinter);
}

// "MS Sans Serif", regular, 8 points at the printer's resolution, in the window-text colour.
QFont printerFont(const QPrinter &printer) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize((8 * printer.resolution() + 36) / 72);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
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

TPrintDialog::TPrintDialog(TForm *owner) : owner_(owner) {}

TPrintDialog::~TPrintDialog() = default;

bool TPrintDialog::Execute() {
    keepPrintFilesPrivate();
    // Until one opening has succeeded, the dialog needs a default printer to start from.
    if (!openedBefore_)
        requireDefaultPrinter();
    if (!printer_)
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (Copies > 0)
        printer_->setCopyCount(Copies);
    if (FromPage > 0 && ToPage >= FromPage)
        printer_->setFromTo(FromPage, ToPage);

    LoadToolkitTranslations();
    QPrintDialog dialog(printer_.get(), owner_ != nullptr ? owner_->Window() : nullptr);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    options.setFlag(QAbstractPrintDialog::PrintPageRange, (Options & poPageNums) != 0);
    options.setFlag(QAbstractPrintDialog::PrintToFile, (Options & poPrintToFile) != 0);
    options.setFlag(QAbstractPrintDialog::PrintSelection, (Options & poSelection) != 0);
    dialog.setOptions(options);
    dialog.setMinMax(MinPage, MaxPage);
    openedBefore_ = true;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Copies = printer_->copyCount();
    if (printer_->fromPage() > 0) {
        FromPage = printer_->fromPage();
        ToPage = printer_->toPage();
    }
    return true;
}

TPrinter::TPrinter() = default;

TPrinter::TPrinter(const AnsiString &pdfFile)
    : printer_(std::make_shared<QPrinter>(QPrinter::HighResolution)) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(toQString(pdfFile));
}

TPrinter::~TPrinter() {
    // A document left unfinished by a failure is dropped, not half printed.
    if (painter_ && painter_->isActive()) {
        Device().abort();
        painter_->end();
    }
}

QPrinter &TPrinter::Device() {
    if (!printer_)
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TPrinter::SelectFrom(const TPrintDialog &dialog) {
    if (dialog.printer_)
        printer_ = dialog.printer_;
}

void TPrinter::SetCopies(int copies) {
    requireDefaultPrinter();
    if (!Device().isValid())
        throw Exception("Operation not supported on selected printer");
    Device().setCopyCount(copies);
}

void TPrinter::BeginDoc(const AnsiString &title) {
    QPrinter &device = Device();
    device.setDocName(toQString(title));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device))
        throw Exception("Printer selected is not valid");
    painter->setFont(printerFont(device));
    painter->setPen(QApplication::palette().color(QPalette::WindowText));
    painter->setBackgroundMode(Qt::TransparentMode);
    painter_ = std::move(painter);
    canvas_.reset(new TCanvas(painter_.get()));
}

void TPrinter::EndDoc() {
    if (painter_ && painter_->isActive())
        painter_->end();
    canvas_.reset();
    painter_.reset();
}

TCanvas &TPrinter::Canvas() {
    if (!canvas_)
        throw Exception("Printer is not currently printing");
    return *canvas_;
}
