#include "print/ui/view_form.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <exception>

#include "platform/gbk_qt.h"
#include "platform/painter_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scaling.h"
#include "platform/ui/script_widgets.h"
#include "print/output/page_output.h"
#include "print/preview_settings.h"
#include "zelt/today.h"

namespace kelmora::print {
namespace {

/// The paper's own resolution: a point of the page is 96 ÷ 72 paper pixels,
/// whatever the screen's resolution, so the preview is the printed page.
constexpr double kPaperPixelsPerInch = 96.0;

const QString kJobTitle = QStringLiteral("命运内容");

PreviewSettings readSettings(const std::filesystem::path& registry) {
    const platform::RegIniFile store(registry, platform::kVorn20Key);
    if (store.damaged()) return PreviewSettings{};
    return readPreviewSettings(store);
}

QString defaultChooser(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("导出PDF"), suggested,
                       QStringLiteral("PDF 文件 (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

TfmView::SaveFileChooser& saveFileChooser() {
    static TfmView::SaveFileChooser chooser = defaultChooser;
    return chooser;
}

}  // namespace

zelt::CivilDate pageToday() {
    return zelt::today();
}

TfmView::TfmView(QWidget* owner, const std::filesystem::path& registry,
                 const platform::ResourceModule* library, std::string gbkName)
    : QWidget(owner),
      previewSettings_(readSettings(registry)),
      library_(library),
      name_(std::move(gbkName)) {
    createDesign();
    page_.backName = previewSettings_.backName;
    page_.borderHName = previewSettings_.borderHName();
    page_.borderVName = previewSettings_.borderVName();
}

TfmView* TfmView::openOver(QWidget* owner, const std::filesystem::path& registry,
                           const platform::ResourceModule* library, std::string gbkName,
                           const chart::Reading& reading,
                           const std::vector<std::string>& headerLines,
                           const chart::ResultSettings& settings, const script::Converter& shown) {
    // Owned here until it is shown, so a failure while it is filled leaves
    // no hidden preview behind; then owner, its parent, owns it.
    auto view = std::make_unique<TfmView>(owner, registry, library, std::move(gbkName));
    view->setPage(reading, headerLines, settings, shown);
    view->showOver(owner);
    return view.release();
}

void TfmView::setPage(const chart::Reading& reading, const std::vector<std::string>& headerLines,
                      const chart::ResultSettings& settings, const script::Converter& shown) {
    page_ = makePageContent(reading, headerLines, settings, previewSettings_, shown);
    platform::showInScript(this, shown);
}

void TfmView::showOver(QWidget* owner) {
    platform::scaleBy(this, platform::screenScaleFactor(owner));
    setGeometry(0, 0, owner->width(), owner->height());
    ui.myPaper->resize(kPaperWidth, kPaperHeight);
    ui.myPaper->parentWidget()->resize(kPaperWidth + 2, kPaperHeight + 2);
    show();
    raise();
}

void TfmView::myPaperPaint() {
    const QSize paper(static_cast<int>(kPaperWidth * zoom_),
                      static_cast<int>(kPaperHeight * zoom_));
    if (ui.myPaper->size() != paper) {
        ui.myPaper->resize(paper);
        ui.myPaper->parentWidget()->resize(paper + QSize(2, 2));
    }
    QPainter painter(ui.myPaper);
    // White paper under the tiles, so a background that cannot be loaded
    // leaves a plain page.
    painter.fillRect(QRect(QPoint(0, 0), paper), Qt::white);
    platform::PainterCanvas canvas(painter, kPaperPixelsPerInch);
    const PictureLoader loader = pictures();
    PageReport report = DrawPageBack(page_, canvas, paper.width(), paper.height(), loader);
    const PageReport page =
        DrawPage(page_, canvas, zoom_, paper.width(), paper.height(), loader, pageToday());
    report.missingPictures.insert(report.missingPictures.end(), page.missingPictures.begin(),
                                  page.missingPictures.end());
    report.messages.insert(report.messages.end(), page.messages.begin(), page.messages.end());
    reportMissing(report);
}

PictureLoader TfmView::pictures() const {
    return pictureLoader_ ? pictureLoader_ : resourcePictures(library_);
}

void TfmView::reportMissing(const PageReport& report) {
    QStringList fresh;
    for (std::size_t i = 0; i < report.missingPictures.size(); ++i) {
        if (reportedPictures_.insert(report.missingPictures[i]).second) {
            fresh << QString::fromStdString(report.messages[i]);
        }
    }
    if (fresh.isEmpty()) return;
    // Never a modal box inside a paint event: it is shown once the paint is over.
    QTimer::singleShot(0, this, [this, fresh] {
        platform::showMessage(this, fresh.join(QLatin1Char('\n')), platform::MessageKind::Warning);
    });
}

void TfmView::sbPrintClick() {
    platform::reportingErrors(this, [this] { printPage(); });
}

void TfmView::printPage() {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        platform::showMessage(
            this,
            QStringLiteral("没有安装打印机，无法打印。\n可以用“导出PDF”把这一页存为 PDF 文件。"),
            platform::MessageKind::Warning);
        return;
    }
    // The page is rehearsed on a recording canvas before the job begins, so a
    // page that cannot be painted (a picture that fails to decode) never
    // starts a job: once begun, a job cannot be taken back — Qt's CUPS engine
    // sends whatever was painted when the painter ends, and cannot abort.
    const PictureLoader loader = pictures();
    const zelt::CivilDate today = pageToday();
    platform::RecordingCanvas rehearsal;
    DrawPage(page_, rehearsal, 1.0f, kPaperWidth, kPaperHeight, loader, today);

    // The current printer: the default one, else the first there is.
    const QPrinterInfo current = QPrinterInfo::defaultPrinter().isNull()
                                     ? QPrinterInfo::availablePrinters().constFirst()
                                     : QPrinterInfo::defaultPrinter();
    QPrinter printer(current, QPrinter::HighResolution);
    printer.setDocName(kJobTitle);
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::showMessage(this, QStringLiteral("无法开始打印：打印机拒绝了作业。"),
                              platform::MessageKind::Error);
        return;
    }
    try {
        reportMissing(paintPrintedPage(painter, page_, printer.width(), printer.height(),
                                       printer.resolution(), loader, today));
    } catch (...) {
        // Where the engine can abort, the half-painted page is not sent.
        printer.abort();
        painter.end();
        throw;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        platform::showMessage(this, QStringLiteral("打印失败：打印机没有接受这一页。"),
                              platform::MessageKind::Error);
    }
}

void TfmView::SpeedButton2Click() {
    close();
}

void TfmView::SpeedButton3Click() {
    zoom_ *= 0.8f;
    ui.myPaper->update();
}

void TfmView::SpeedButton4Click() {
    zoom_ *= 1.2f;
    ui.myPaper->update();
}

TfmView::SaveFileChooser TfmView::setSaveFileChooser(SaveFileChooser chooser) {
    SaveFileChooser previous = std::move(saveFileChooser());
    saveFileChooser() = chooser ? std::move(chooser) : SaveFileChooser(defaultChooser);
    return previous;
}

QString TfmView::suggestedPdfFile() const {
    return print::suggestedPdfFile(name_);
}

QString suggestedPdfFile(std::string_view gbkName) {
    QString name = gbk::toQString(gbkName).trimmed();
    // A name is not a path: characters that a file name cannot hold go.
    static const QString kNotInFileNames = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name) {
        if (kNotInFileNames.contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    }
    if (name.isEmpty()) name = kJobTitle;
    const zelt::CivilDate today = pageToday();
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(today.year, 4, 10, QLatin1Char('0'))
                             .arg(today.month, 2, 10, QLatin1Char('0'))
                             .arg(today.day, 2, 10, QLatin1Char('0'));
    // The documents folder, or home where there is none yet.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(name + QLatin1Char(' ') + date + QStringLiteral(".pdf"));
}

void TfmView::sbPdfClick() {
    platform::reportingErrors(this, [this] { exportPdf(); });
}

void TfmView::exportPdf() {
    const QString file = saveFileChooser()(this, suggestedPdfFile());
    if (file.isEmpty()) return;
    const PageBytes pdf = pagePdf(page_, pictures(), pageToday());
    reportMissing(pdf.report);
    const std::string problem = savePageFile(file.toStdString(), pdf.bytes);
    if (!problem.empty()) {
        platform::showMessage(this, QString::fromStdString(problem), platform::MessageKind::Error);
    }
}

void TfmView::closeEvent(QCloseEvent* event) {
    // FormClose: closing frees the preview; the result window shows again.
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

}  // namespace kelmora::print
