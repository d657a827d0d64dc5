#include "platform/ui/FittedLabelText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace fire {

FittedLabelText::FittedLabelText(QLabel* label, int maxLines)
    : QObject(label), label_(label), maxLines_(maxLines)
{
    // The label takes the width the rest of the window gives it, never one of its text.
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    label->setWordWrap(true);
    label->installEventFilter(this);
}

void FittedLabelText::setText(const QString& text)
{
    text_ = text;
    label_->setToolTip(text);
    fit();
}

bool FittedLabelText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_ && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

void FittedLabelText::fit()
{
    const QFontMetrics metrics(label_->font());
    const int width = qMax(label_->contentsRect().width(), metrics.averageCharWidth() * 10);
    // The lines wrap at blanks; what lies between two blanks fits one line.
    QStringList words = text_.split(QLatin1Char(' '));
    for (QString& word : words)
        if (metrics.horizontalAdvance(word) > width)
            word = metrics.elidedText(word, Qt::ElideMiddle, width);
    // A line or so is left over for where the wrap breaks.
    const QString fitted =
        metrics.elidedText(words.join(QLatin1Char(' ')), Qt::ElideRight, width * (maxLines_ - 1));
    if (label_->text() != fitted)
        label_->setText(fitted);
}

} // namespace fire
