// Test support for printing: the dialogs driven through their widgets, the PDF read back.
#include "tests/support/PrintTest.h"

#include "tests/support/CupsSpooler.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// Runs the act on the modal window once one of the wanted kind is open.
template <class Window> void whenOpens(const std::function<void(Window *)> &act) {
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start();
}

QByteArray run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

} // namespace

void whenPrintDialogOpens(const std::function<void(QPrintDialog *)> &act) {
    whenOpens<QPrintDialog>(act);
}

void whenMessageBoxOpens(QString *text) {
    whenOpens<QMessageBox>(std::function<void(QMessageBox *)>([text](QMessageBox *box) {
        *text = box->text();
        box->accept();
    }));
}

void chooseCopies(QPrintDialog *dialog, int copies) {
    dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(copies);
}

void choosePrinter(QPrintDialog *dialog, const QString &name) {
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    printers->setCurrentIndex(printers->findText(name));
}

QString pdfLayoutText(const std::string &file) {
    return QString::fromUtf8(
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")}));
}

std::vector<PdfWord> pdfWords(const std::string &file) {
    const QByteArray html = run(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"),
                                 QString::fromStdString(file), QStringLiteral("-")});
    std::vector<PdfWord> words;
    QXmlStreamReader reader(html);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"word")
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        PdfWord word;
        word.XMin = attributes.value(QLatin1String("xMin")).toDouble();
        word.YMin = attributes.value(QLatin1String("yMin")).toDouble();
        word.XMax = attributes.value(QLatin1String("xMax")).toDouble();
        word.YMax = attributes.value(QLatin1String("yMax")).toDouble();
        word.Text = reader.readElementText();
        words.push_back(word);
    }
    return words;
}

int pdfPages(const std::string &file) {
    const QString info =
        QString::fromUtf8(run(QStringLiteral("pdfinfo"), {QString::fromStdString(file)}));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

bool addTestQueues(CupsSpooler &spooler) {
    spooler.AddQueue("test");
    spooler.AddQueue("other");
    spooler.SetDefault("test");
    return spooler.Error().empty();
}
