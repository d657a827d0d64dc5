/*
 * Shows three pages of product text in a frameless window, with the contact details taken from
 * InstallationContent. Mouse events on the Ordering text and on the top strip come through
 * eventFilter(). For the text, it finds the word under the pointer and asks LinkFor() what that
 * word opens; for the strip, it moves the window.
 */
#include "core/app/TfmProductAvailability.h"

#include "core/util/TextHelpers.h"
#include "ui_TfmProductAvailability.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace fire {

TfmProductAvailability::TfmProductAvailability(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      ui(std::make_unique<Ui::TfmProductAvailability>()), content_(InstallationContent::load())
{
    ui->setupUi(this);
    setFixedSize(491, 327);
    ui->reModules->setPlainText(QStringLiteral(
        "Incident reporting (NFIRS 5.0)\nPersonnel and training\nRosters and station duties\n"
        "Prevention and inspections\nInvestigations\nHydrants and equipment\nE911 interface"));
    // Each address ends its line with no punctuation after it, because LinkFor() compares whole
    // words.
    ui->reOrdering->setPlainText(
        QStringLiteral("To order further modules call %1\nor write to %2\nor visit %3\n")
            .arg(content_.telephone, content_.salesMail, content_.webAddress));
    ui->reAbout->setPlainText(
        QStringLiteral("Professional Fire Software Control Center\n%1").arg(content_.companyName));
    // Without tracking, moves arrive only while a button is held, and the pointer would not change
    // over a link.
    ui->reOrdering->viewport()->setMouseTracking(true);
    ui->reOrdering->viewport()->installEventFilter(this);
    ui->imTopStrip->installEventFilter(this);
    connect(ui->ibtModules, &QPushButton::clicked, this, [this]() { showPage(0); });
    connect(ui->ibtOrdering, &QPushButton::clicked, this, [this]() { showPage(1); });
    connect(ui->ibtAbout, &QPushButton::clicked, this, [this]() { showPage(2); });
    connect(ui->sbtClose, &QToolButton::clicked, this, &QDialog::accept);
    ui->ibtModules->setChecked(true);
    showPage(0);
}

TfmProductAvailability::~TfmProductAvailability() = default;

void TfmProductAvailability::showPage(int page)
{
    ui->obPages->setCurrentIndex(page);
}

// Walks outwards from the position in both directions. In "call 555 now", position 6 goes back to
// 5 and on to 8, giving "555". Position 4, the blank itself, gives the word before it, "call". A
// position outside the line gives an empty string.
QString TfmProductAvailability::WordAt(const QString& line, int position)
{
    if (position < 0 || position >= line.size())
        return QString();
    auto isStart = [](QChar c) { return c == QLatin1Char('\t') || c == QLatin1Char(' '); };
    auto isEnd = [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
               c == QLatin1Char(' ');
    };
    int start = position;
    while (start > 0 && !isStart(line[start - 1]))
        --start;
    int end = position;
    while (end < line.size() && !isEnd(line[end]))
        ++end;
    return line.mid(start, end - start);
}

QString TfmProductAvailability::WordAtPoint(QTextEdit* edit, const QPoint& point)
{
    // A point to the right of the text gives the position after the last character, for which
    // WordAt() returns nothing.
    const QTextCursor cursor = edit->cursorForPosition(point);
    const QTextBlock block = cursor.block();
    return WordAt(block.text(), cursor.positionInBlock());
}

QString TfmProductAvailability::LinkFor(const QString& word) const
{
    if (!word.isEmpty() && word == content_.webAddress)
        return word.contains(QLatin1String("://")) ? word : QStringLiteral("http://") + word;
    if (!word.isEmpty() && word == content_.salesMail)
        return QStringLiteral("mailto:") + word;
    return QString();
}

bool TfmProductAvailability::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->reOrdering->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* e = static_cast<QMouseEvent*>(event);
            const bool link =
                !LinkFor(WordAtPoint(ui->reOrdering, e->position().toPoint())).isEmpty();
            ui->reOrdering->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            const QString link = LinkFor(WordAtPoint(ui->reOrdering, e->position().toPoint()));
            if (!link.isEmpty())
                OpenURL(link);
        }
    } else if (watched == ui->imTopStrip) {
        // The window has no frame: it is dragged by its top strip.
        if (event->type() == QEvent::MouseButtonPress) {
            dragging_ = true;
            // The distance from the window's corner to the pointer stays fixed during a drag.
            // Pressed at (500,120) with the corner at (400,100), it is (100,20); a move to
            // (530,150) then puts the corner at (430,130).
            dragOffset_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() -
                          frameGeometry().topLeft();
        } else if (event->type() == QEvent::MouseMove && dragging_) {
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
    }
    // The events are only watched, not consumed, so the text box still handles its own clicks.
    return QDialog::eventFilter(watched, event);
}

} // namespace fire
