#pragma once

#include "core/userdefined/DatabaseLocation.h"
#include "core/userdefined/UserFieldColumns.h"

#include <array>
#include <QFrame>

class QGroupBox;
class QLabel;
class QToolButton;

namespace fire {

class TdmUserDefComp;

// The user-defined fields of one record, for a window to place on itself: a caption bar
// with save, cancel and edit-labels buttons over one group per kind of labelled field. The
// controls are laid out for the panel's size when they are built; a later resize leaves
// them where they are.
class TUserDefined : public QFrame {
    Q_OBJECT

public:
    explicit TUserDefined(QWidget* owner = nullptr);
    ~TUserDefined() override;

    const QString& UserDefinedType() const { return userDefinedType_; }
    // Once a record was loaded, finds or makes the type's labels row and builds its controls.
    void SetUserDefinedType(const QString& type);
    // Applied at the next load.
    QString DataBaseName;
    const QString& UserDefinedCaption() const { return caption_; }
    void SetUserDefinedCaption(const QString& caption);
    bool EditLabels() const { return editLabels_; }
    void SetEditLabels(bool on);
    DatabaseLocation Location;
    QString User;
    QString Password;

    // Shows the record's values, making its row when it has none: true when it had one.
    // The row shown before is written first.
    bool LoadRecord(int recordId);
    // Writes the values shown ("Save changes").
    void SaveChanges();
    // Drops what was typed since the last save ("Cancel changes").
    void CancelChanges();
    // Saves, lets the user edit the type's labels, then builds the controls again.
    void EditLabelFields();

    TdmUserDefComp* DataModule() const { return dm_; }
    int LabelID() const { return labelId_; }
    int RecordID() const { return recordId_; }

protected:
    // The caption bar stays across the top.
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Group {
        QGroupBox* box = nullptr; // a child of the panel, deleted only by RebuildControls
        int labelled = 0;
        int nextTop = 14;
        int nextLeft = 10;
    };

    void FindType();
    void RebuildControls();
    void PlaceGroups();
    void AddControl(const UserFieldColumn& column, const QString& label);
    Group& groupOf(UserFieldKind kind) { return groups_[static_cast<size_t>(kind)]; }

    QString userDefinedType_;
    QString caption_;
    bool editLabels_ = false;
    TdmUserDefComp* dm_ = nullptr; // a child of the panel, made by the first LoadRecord
    int labelId_ = 0;
    int recordId_ = 0;
    bool built_ = false;
    QLabel* captionBar_;
    QToolButton* sbSaveChanges_;
    QToolButton* sbCancelChanges_;
    QToolButton* sbEditLabels_;
    std::array<Group, 3> groups_;
};

} // namespace fire
