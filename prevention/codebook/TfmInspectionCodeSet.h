#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmInspectionCodeSet;
}

namespace fire {

class TdmInspectionViolationCodes_Editor;

// "Inspection Code Set": the code book's sets. A new set takes a code of 2 to 5 characters
// and a description; a stored set's description can be renamed, its code cannot (its rows
// are filed under it), and a set is deleted only while it holds no rows. Each change is
// written at once.
class TfmInspectionCodeSet : public QDialog {
    Q_OBJECT

public:
    explicit TfmInspectionCodeSet(TdmInspectionViolationCodes_Editor& book,
                                  QWidget* parent = nullptr);
    ~TfmInspectionCodeSet() override;

    // The code of the last set added, empty when none was.
    const QString& AddedCodeSet() const { return added_; }

    void bbNewClick();
    void bbSaveClick();
    void bbDeleteClick();

private:
    void showCurrent();
    // Tells why the set cannot be deleted while the code book holds rows of it.
    bool refusedWhileHolding(const QString& code);

    std::unique_ptr<Ui::TfmInspectionCodeSet> ui;
    TdmInspectionViolationCodes_Editor& book_;
    DataSource dsCodeSets_;
    QString added_;
    bool adding_ = false;
    bool saving_ = false;
};

} // namespace fire
