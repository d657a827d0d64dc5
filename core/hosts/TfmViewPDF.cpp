/*
 * Loads one PDF into a document the dialog owns and shows either its pages or, in the same stacked
 * widget, a sentence saying why it cannot be shown. setSource decides which of the two is current;
 * pageCount and fault read their answers back from the document and the stacked widget, so no
 * separate state has to be kept in step.
 */
#include "core/hosts/TfmViewPDF.h"

#include "ui_TfmViewPDF.h"

#include <QFileInfo>
#include <QPdfDocument>

namespace fire {

namespace {

QString faultText(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("the file does not exist");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("it is not a PDF file");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("it is protected by a password");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("its protection is not supported");
    default:
        return QStringLiteral("it cannot be read");
    }
}

} // namespace

TfmViewPDF::TfmViewPDF(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmViewPDF>()), document_(new QPdfDocument(this))
{
    ui->setupUi(this);
    // A system menu and a minimise button, no maximise button: it opens maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The view gets its document once, here; setSource loads into the same object and need not
    // hand it over again.
    ui->AcroPDF1->setDocument(document_);
    ui->AcroPDF1->setPageMode(QPdfView::PageMode::MultiPage);
    ui->AcroPDF1->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfmViewPDF::~TfmViewPDF() = default;

void TfmViewPDF::setSource(const QString& path)
{
    // Preset so that a missing path or a folder, for which load is not called, reports the file as
    // not existing.
    QPdfDocument::Error error = QPdfDocument::Error::FileNotFound;
    if (QFileInfo(path).isFile())
        error = document_->load(path);
    if (error == QPdfDocument::Error::None) {
        ui->stView->setCurrentWidget(ui->AcroPDF1);
        ui->laPages->setText(QStringLiteral("%1: %2 pages").arg(path).arg(pageCount()));
        return;
    }
    // Drops what was loaded before, so pageCount answers 0 while the fault is showing; the reason
    // is kept in error.
    document_->close();
    ui->stView->setCurrentWidget(ui->laFault);
    ui->laFault->setText(
        QStringLiteral("The manual %1 cannot be shown: %2.").arg(path, faultText(error)));
    ui->laPages->clear();
}

int TfmViewPDF::pageCount() const
{
    return document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0;
}

QString TfmViewPDF::fault() const
{
    return ui->stView->currentWidget() == ui->laFault ? ui->laFault->text() : QString();
}

} // namespace fire
