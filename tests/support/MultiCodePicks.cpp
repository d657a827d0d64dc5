/*
 * Selects the wanted codes in a picker's source list by the start of their text, then presses its
 * include button.
 */
#include "tests/support/MultiCodePicks.h"

#include "tests/support/ModalDriver.h"

#include <QListWidget>

namespace fire::test {

void includeCodes(QWidget* picker, const QStringList& codes)
{
    auto* left = qobject_cast<QListWidget*>(ModalDriver::child(picker, QStringLiteral("SrcList")));
    left->clearSelection();
    // The equals sign ends the code, so 11 matches "11=..." but not "111=...".
    for (int i = 0; i < left->count(); ++i)
        for (const QString& code : codes)
            if (left->item(i)->text().startsWith(code + QLatin1Char('=')))
                left->item(i)->setSelected(true);
    ModalDriver::click(picker, QStringLiteral("IncludeBtn"));
}

} // namespace fire::test
