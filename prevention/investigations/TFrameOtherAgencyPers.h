#pragma once

#include <memory>
#include <QFrame>

namespace Ui {
class TFrameOtherAgencyPers;
}

namespace fire {

class TdmInvPersonnel;

// The personnel of other agencies at an investigation, hosted by the investigation editor:
// a list of name and agency with add, delete and edit, and the panel a person is typed
// into while added or edited. Set the module's InvestigationId and open its other-agency
// rows before making the frame.
class TFrameOtherAgencyPers : public QFrame {
    Q_OBJECT

public:
    enum class Mode { None, Adding, Editing };

    explicit TFrameOtherAgencyPers(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TFrameOtherAgencyPers() override;

    Mode mode() const { return mode_; }

    void AddPerson();
    void EditPerson();
    // Asks, then deletes the current person at once.
    void DeletePerson();
    // Writes the person added or edited; a failed write keeps the panel open.
    void ConfirmPerson();
    // Drops the person added or the edit.
    void CancelPerson();

private:
    void showInput(bool shown);
    // Reads the rows again, standing on the person of the key when still there.
    void reopenAt(int otherPersonnelId);
    void labelColumns();

    std::unique_ptr<Ui::TFrameOtherAgencyPers> ui;
    TdmInvPersonnel& dm_;
    Mode mode_ = Mode::None;
};

} // namespace fire
