/*
 * Fills the About box with the installation's contact lines and opens the web, mail and
 * remote-support targets on a click. The constructor loads the texts once; the click handlers read
 * them back from the widgets, so the address opened is the one on display. Clicks on the text
 * links arrive through an event filter, the buttons use signals.
 */
#include "core/app/TAboutBox.h"

#include "core/app/InstallationContent.h"
#include "core/app/ProgramInfo.h"
#include "core/util/TextHelpers.h"
#include "ui_TAboutBox.h"

#include <QMouseEvent>

namespace fire {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    setFixedSize(436, 434);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const InstallationContent content = InstallationContent::load();
    ui->laPhone->setText(content.telephone);
    ui->laEmailSupport->setText(content.supportMail);
    ui->laEmailSales->setText(content.salesMail);
    ui->laWebSite->setText(content.webAddress);
    ui->laCompany->setText(content.companyName);
    // The button opens the address its hint holds.
    ui->btnRemoteSupport->setToolTip(content.remoteSupportAddress);
    for (QWidget* link : {ui->laWebSite, ui->laNotice, ui->laEmailSupport, ui->laEmailSales})
        link->installEventFilter(this);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnRemoteSupport, &QPushButton::clicked, this,
            [this]() { OpenURL(ui->btnRemoteSupport->toolTip()); });
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent* event)
{
    ui->laApplicationRevision->setText(QStringLiteral("Kestrova Version: ") + GetFileVersionText());
    QDialog::showEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, because only a mouse event may be read as a QMouseEvent.
    // Acting on the release gives one opening per click.
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    // laNotice holds no address of its own and leads to the web site too.
    if (watched == ui->laWebSite || watched == ui->laNotice)
        OpenURL(ui->laWebSite->text());
    else if (watched == ui->laEmailSupport)
        OpenURL(QStringLiteral("mailto:") + ui->laEmailSupport->text());
    else if (watched == ui->laEmailSales)
        OpenURL(QStringLiteral("mailto:") + ui->laEmailSales->text());
    // False passes the event on, so the widget still handles it as usual.
    return false;
}

} // namespace fire
