#pragma once

#include "incidents/window/remarks/TRemarks.h"
#include "platform/spell/TVSSpell.h"

#include <memory>
#include <optional>
#include <QWidget>

namespace Ui {
class TfrIncidentRemarks;
}

namespace fire {

class TLimitedMemo;

// The remarks ("L - Incident Remarks") and field notes ("M-Field Notes") of the current
// exposure of dmNewFireAdmin, each with its spell check and, on a double click, the
// full-page editor. The texts are written at once, after the incident's own rows.
class TfrIncidentRemarks : public QWidget {
    Q_OBJECT

public:
    // What each memo takes from the keyboard and the spell check accepts.
    static constexpr int TextLimit = 4096;

    explicit TfrIncidentRemarks(QWidget* parent = nullptr);
    ~TfrIncidentRemarks() override;

    // Fills both memos from the stored rows and attaches the custom dictionary.
    void Load();
    // Field notes, then remarks, so that the remarks take the first row; false when either
    // was not written.
    bool Save();
    // The same for an incident whose rows were written in the open transaction (OK saves
    // them first): nothing is stored again.
    bool SaveStored();
    // Each first stores the incident when its rows are not in the database yet and writes
    // nothing when that fails. The remarks are saved as one line and shown so.
    bool SaveRemarks();
    bool SaveFieldNotes();

    void SpellCheckRemarks();
    void SpellCheckFieldNotes();

    // A view-only incident shows its texts without letting them change.
    void SetEditable(bool editable);

    // The remarks as saved: trimmed, each line break (CR LF, LF or CR) one blank.
    static QString OneLine(const QString& text);

    TRemarks Remarks;
    TVSSpell VSSpell;

private:
    // The base row ID of the exposure once its rows are stored; none when saving failed.
    std::optional<int> storedIncidentId();
    bool writeBoth(int id);
    bool writeRemarks(int id);
    bool writeFieldNotes(int id);
    void spellCheck(TLimitedMemo& memo, const QString& tooLong);
    void editFullPage(TLimitedMemo& memo);

    std::unique_ptr<Ui::TfrIncidentRemarks> ui;
};

} // namespace fire
