/*
 * Lets the picker's minimum date stand for no date, so the minimum itself can never be read back
 * as a chosen day.
 */
#include "platform/ui/BlankDate.h"

#include "platform/data/WallClock.h"
#include "platform/ui/TypedDateReader.h"

#include <QDateEdit>

namespace fire {

void BlankDate::prepare(QDateEdit* edit)
{
    // Qt shows the special text only when it is not empty, hence a space.
    if (edit->specialValueText().isEmpty())
        edit->setSpecialValueText(QStringLiteral(" "));
    TypedDateReader::on(edit);
    edit->setDate(edit->minimumDate());
}

QDate BlankDate::read(QDateEdit* edit)
{
    TypedDateReader::on(edit)->take();
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

void BlankDate::show(QDateEdit* edit, QDate day)
{
    TypedDateReader::on(edit)->show(day.isValid() ? wallClock(day, QTime(0, 0)) : QDateTime());
}

} // namespace fire
