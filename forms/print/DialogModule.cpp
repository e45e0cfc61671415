// SPDX-License-Identifier: MIT
// The print dialog module: the toolkit's print dialog over a printer object kept between
// openings. Its settings go back as plain values; the module itself never prints.
#include "forms/print/internal/Dialog.h"
#include "forms/print/internal/ToolkitCups.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>

#include <memory>

namespace {

std::string local8Bit(const QString &text) {
    return text.toLocal8Bit().toStdString();
}

// The spooler options for the printer's settings, as the toolkit's own spooler engine gives them.
std::vector<std::pair<std::string, std::string>> jobOptions(QPrinter &printer) {
    std::vector<std::pair<std::string, std::string>> options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", local8Bit(layout.pageSize().key()));
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", std::to_string(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        options.emplace_back("landscape", "");
    const QStringList chosen = ToolkitCupsOptions(printer);
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplace_back(local8Bit(chosen[i]), local8Bit(chosen[i + 1]));
    return options;
}

class ToolkitPrintDialog : public PrintDialogBox {
public:
    bool Exec(QWidget *parent, const PrintDialogRequest &request, PrintChoice &choice) override {
        if (request.Copies > 0)
            printer_.setCopyCount(request.Copies);
        if (request.FromPage > 0 && request.ToPage >= request.FromPage)
            printer_.setFromTo(request.FromPage, request.ToPage);

        // The queue's own paper is offered where the dialog opens on it, unless the person chose
        // one for that queue, which the dialog then keeps.
        if (request.Paper && request.PaperQueue != paperChosenFor_ &&
            local8Bit(printer_.printerName().section(u'/', 0, 0)) == request.PaperQueue)
            printer_.setPageSize(*request.Paper);
        const QPageSize offered = printer_.pageLayout().pageSize();

        QPrintDialog dialog(&printer_, parent);
        const QScopedValueRollback<QPrintDialog *> shown(dialog_, &dialog);
        QAbstractPrintDialog::PrintDialogOptions options =
            QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
        options.setFlag(QAbstractPrintDialog::PrintPageRange, request.PageNumbers);
        options.setFlag(QAbstractPrintDialog::PrintToFile, request.PrintToFile);
        options.setFlag(QAbstractPrintDialog::PrintSelection, request.Selection);
        dialog.setOptions(options);
        dialog.setMinMax(request.MinPage, request.MaxPage);
        if (dialog.exec() != QDialog::Accepted)
            return false;

        // The queue and the instance of the user's saved options it may name ("queue/instance").
        choice.Queue = local8Bit(printer_.printerName().section(u'/', 0, 0));
        choice.Instance = local8Bit(printer_.printerName().section(u'/', 1));
        choice.OutputFile =
            printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : QString();
        choice.Layout = printer_.pageLayout();
        // The toolkit keeps the paper from one printer to the next: one not changed in the
        // dialog was offered, not chosen, unless it was chosen for this printer before.
        if (!choice.Layout.pageSize().isEquivalentTo(offered))
            paperChosenFor_ = choice.Queue;
        choice.PaperChosen = paperChosenFor_ == choice.Queue;
        choice.Resolution = printer_.resolution();
        choice.Copies = printer_.copyCount();
        choice.FromPage = printer_.fromPage();
        choice.ToPage = printer_.toPage();
        choice.Options = jobOptions(printer_);
        return true;
    }

    void Abandon() override {
        if (dialog_ == nullptr)
            return;
        for (QDialog *over : dialog_->findChildren<QDialog *>())
            over->reject();
        dialog_->reject();
    }

private:
    QPrinter printer_{QPrinter::HighResolution};
    QPrintDialog *dialog_ = nullptr;
    std::string paperChosenFor_; // the queue the person chose the paper for, if any
};

} // namespace

extern "C" PrintDialogBox *formsCreatePrintDialog() {
    return new ToolkitPrintDialog;
}
