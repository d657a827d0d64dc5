/*
 * Carries two texts between a pair of memos and the Remarks object, which does the database work.
 * Load and each write set Remarks.ID first, because that object works on whatever ID it was last
 * given. Save, SaveRemarks and SaveFieldNotes have the incident stored before they take its ID,
 * while SaveStored takes the ID as it stands. Remarks checks a write against the text it last read
 * or wrote, so Load also sets what later saves are compared with.
 */
#include "incidents/window/remarks/TfrIncidentRemarks.h"

#include "core/util/SpellDictionary.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/window/remarks/TfmDisplayText.h"

#include "ui_TfrIncidentRemarks.h"

#include <QRegularExpression>

namespace fire {

namespace {

// The exposure's base row ID; 0 before a base row exists.
int baseRowId()
{
    // The order matters: the pointer is tested before its query, and an empty query has no current
    // row to take an ID from.
    if (!dmNewFireAdmin || !dmNewFireAdmin->tqIncident.isOpen() ||
        dmNewFireAdmin->tqIncident.isEmpty())
        return 0;
    return dmNewFireAdmin->tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
}

// Memo lines break at line feeds only; a carriage return before one belongs to the break.
QString memoText(const QString& stored)
{
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

TfrIncidentRemarks::TfrIncidentRemarks(QWidget* parent)
    : QWidget(parent), VSSpell(this), ui(std::make_unique<Ui::TfrIncidentRemarks>())
{
    ui->setupUi(this);
    VSSpell.setObjectName(QStringLiteral("VSSpell"));
    Remarks.setObjectName(QStringLiteral("Remarks"));
    // The lambda copies the memo pointer, since the loop variable is gone by the time a double
    // click arrives.
    for (TLimitedMemo* memo : {ui->meRemarks, ui->meFieldNotes}) {
        memo->setMaxLength(TextLimit);
        connect(memo, &TLimitedMemo::doubleClicked, this, [this, memo] { editFullPage(*memo); });
    }
    connect(ui->btnSpellRemarks, &QAbstractButton::clicked, this,
            &TfrIncidentRemarks::SpellCheckRemarks);
    connect(ui->btnSpellFieldNotes, &QAbstractButton::clicked, this,
            &TfrIncidentRemarks::SpellCheckFieldNotes);
}

TfrIncidentRemarks::~TfrIncidentRemarks() = default;

QString TfrIncidentRemarks::OneLine(const QString& text)
{
    // CR LF stands first so that the pair gives one blank rather than two. Trimming comes before
    // the replacement, so line breaks at the ends vanish: "a", CR LF, "b", LF becomes "a b".
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QString line = text.trimmed();
    line.replace(lineBreak, QStringLiteral(" "));
    return line;
}

void TfrIncidentRemarks::Load()
{
    Remarks.ID = baseRowId();
    ui->meRemarks->setPlainText(memoText(Remarks.ReadRemarks()));
    ui->meFieldNotes->setPlainText(memoText(Remarks.ReadFieldNotes()));
    AttachCustomDictionary(VSSpell);
}

std::optional<int> TfrIncidentRemarks::storedIncidentId()
{
    if (!dmNewFireAdmin || !dmNewFireAdmin->EnsureIncidentStored())
        return std::nullopt;
    // Read after the store, because there may be no base row before it; 0 still means there is
    // none to write under.
    const int id = baseRowId();
    if (id == 0)
        return std::nullopt;
    return id;
}

bool TfrIncidentRemarks::Save()
{
    const std::optional<int> id = storedIncidentId();
    return id && writeBoth(*id);
}

bool TfrIncidentRemarks::SaveStored()
{
    const int id = baseRowId();
    return id != 0 && writeBoth(id);
}

bool TfrIncidentRemarks::writeBoth(int id)
{
    Remarks.ID = id;
    const QString line = OneLine(ui->meRemarks->toPlainText());
    const bool written = Remarks.WriteBoth(ui->meFieldNotes->toPlainText(), line);
    // Runs whether or not the write succeeded, so the memo shows the joined line after a failure
    // too.
    ui->meRemarks->setPlainText(line);
    return written;
}

bool TfrIncidentRemarks::SaveRemarks()
{
    const std::optional<int> id = storedIncidentId();
    return id && writeRemarks(*id);
}

bool TfrIncidentRemarks::SaveFieldNotes()
{
    const std::optional<int> id = storedIncidentId();
    return id && writeFieldNotes(*id);
}

bool TfrIncidentRemarks::writeRemarks(int id)
{
    Remarks.ID = id;
    const QString line = OneLine(ui->meRemarks->toPlainText());
    const bool written = Remarks.WriteRemarks(line);
    ui->meRemarks->setPlainText(line);
    return written;
}

bool TfrIncidentRemarks::writeFieldNotes(int id)
{
    Remarks.ID = id;
    return Remarks.WriteFieldNotes(ui->meFieldNotes->toPlainText());
}

void TfrIncidentRemarks::spellCheck(TLimitedMemo& memo, const QString& tooLong)
{
    QString text = memo.toPlainText();
    // The check works on a copy, and the memo changes only when SpellCheckText answers true.
    if (SpellCheckText(VSSpell, text, TextLimit, tooLong))
        memo.setPlainText(text);
}

void TfrIncidentRemarks::SpellCheckRemarks()
{
    spellCheck(*ui->meRemarks, QStringLiteral("Remarks text may not exceed 4096 characters."));
}

void TfrIncidentRemarks::SpellCheckFieldNotes()
{
    spellCheck(*ui->meFieldNotes,
               QStringLiteral("Field Notes text may not exceed 4096 characters."));
}

void TfrIncidentRemarks::editFullPage(TLimitedMemo& memo)
{
    QString text = memo.toPlainText();
    // setPlainText takes the text whole, past TextLimit if need be. With 4100 characters and
    // nothing selected, the memo's room is 0 and typing waits until some are removed.
    if (TfmDisplayText::EditText(text, this))
        memo.setPlainText(text);
}

void TfrIncidentRemarks::SetEditable(bool editable)
{
    // A disabled memo gets no double click, so this closes the way to the full-page editor as
    // well. The casts give the list a single element type.
    for (QWidget* control :
         {static_cast<QWidget*>(ui->meRemarks), static_cast<QWidget*>(ui->meFieldNotes),
          static_cast<QWidget*>(ui->btnSpellRemarks),
          static_cast<QWidget*>(ui->btnSpellFieldNotes)})
        control->setEnabled(editable);
}

} // namespace fire
