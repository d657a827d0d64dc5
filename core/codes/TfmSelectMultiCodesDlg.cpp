/*
 * Fills the two lists of the picker from two queries each time the program shows the dialog, and
 * judges the right list when OK is pressed. FormShow loads the offered codes first, then the
 * stored ones, taking an exact match out of the left list as it goes; each item carries its bare
 * code as its value. ChosenCodes reads those values back, for the checks in OKBtnClick and for the
 * caller. The queries and FieldName must be set before the dialog is shown; a null query leaves
 * its list empty.
 */
#include "core/codes/TfmSelectMultiCodesDlg.h"

#include "platform/data/Query.h"
#include "platform/ui/Messages.h"

#include <QListWidget>
#include <QShowEvent>

namespace fire {

namespace {

// "None" and "undetermined": each stands for the whole list.
bool isExclusive(const QString& code)
{
    static const QStringList codes = {QStringLiteral("N"), QStringLiteral("NN"),
                                      QStringLiteral("NNN"), QStringLiteral("U"),
                                      QStringLiteral("UU")};
    return codes.contains(code.trimmed());
}

QString itemText(const QString& code, const QString& description)
{
    return code + QLatin1Char('=') + description;
}

} // namespace

TfmSelectMultiCodesDlg::TfmSelectMultiCodesDlg(QWidget* parent) : TfmSelectFireCodesDlg(parent) {}

void TfmSelectMultiCodesDlg::showEvent(QShowEvent* event)
{
    TfmSelectFireCodesDlg::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored;
    // refilling then would undo what the user has moved.
    if (!event->spontaneous())
        FormShow();
}

void TfmSelectMultiCodesDlg::FormShow()
{
    QListWidget& source = SrcList();
    QListWidget& chosen = DstList();
    source.clear();
    chosen.clear();
    if (tqSource) {
        tqSource->open();
        for (tqSource->first(); !tqSource->eof(); tqSource->next()) {
            const QString code = tqSource->fieldByName(QStringLiteral("CODE")).asString();
            source.addItem(NewItem(
                itemText(code, tqSource->fieldByName(QStringLiteral("DESCRIPTION")).asString()),
                code));
        }
    }
    if (tqDest) {
        tqDest->open();
        for (tqDest->first(); !tqDest->eof(); tqDest->next()) {
            const QString code = tqDest->fieldByName(FieldName).asString();
            const QString text =
                itemText(code, tqDest->fieldByName(QStringLiteral("CODEDESC")).asString());
            chosen.addItem(NewItem(text, code));
            // A stored code whose description has changed since stays offered on the left.
            const QList<QListWidgetItem*> same =
                source.findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            // takeItem hands the item over to the caller, so it is deleted here.
            if (!same.isEmpty())
                delete source.takeItem(source.row(same.first()));
        }
        tqDest->first();
    }
    SetButtons();
}

QStringList TfmSelectMultiCodesDlg::ChosenCodes() const
{
    QStringList codes;
    const QListWidget& chosen = DstList();
    for (int row = 0; row < chosen.count(); ++row) {
        const QString code = chosen.item(row)->data(Qt::UserRole).toString();
        // A code can stand on the right twice, once under its stored description and once under
        // the current one.
        if (!codes.contains(code))
            codes << code;
    }
    return codes;
}

void TfmSelectMultiCodesDlg::OKBtnClick()
{
    const QListWidget& chosen = DstList();
    if (ItemLimit && chosen.count() > *ItemLimit) {
        Messages::information(QStringLiteral("You can only Select %1 Items.").arg(*ItemLimit));
        return;
    }
    const QStringList codes = ChosenCodes();
    // N beside 111 is refused; N on its own, or listed twice, leaves one code and passes.
    if (codes.size() > 1 && std::any_of(codes.begin(), codes.end(), isExclusive)) {
        Messages::information(
            QStringLiteral("None or Undetermined can not be selected with other codes."));
        return;
    }
    accept();
}

} // namespace fire
