#pragma once

#include <memory>
#include <QWidget>

namespace Ui {
class TFrameEvidence;
}

namespace fire {

class TdmInvEvidence;

// The evidence of an investigation, hosted by the investigation editor: the grid of items
// with add, delete and edit, the panel an item is typed into while it is added or edited,
// and the investigation's photo note. Set the module's InvestigationId (and open the
// investigation row of its investigation module) before making the frame; the frame opens
// the items itself. The photo note is saved with the investigation row.
class TFrameEvidence : public QWidget {
    Q_OBJECT

public:
    enum class Mode { None, Adding, Editing, Deleting };

    TFrameEvidence(TdmInvEvidence& evidence, QWidget* parent = nullptr);
    ~TFrameEvidence() override;

    Mode mode() const { return mode_; }

    void AddItem();
    void EditItem();
    // Asks, then deletes the current item.
    void DeleteItem();
    // Writes the item added or edited.
    void ConfirmItem();
    // Drops the item added or the edit.
    void CancelItem();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showInput(bool shown);
    void reopenAt(int evidenceId);

    std::unique_ptr<Ui::TFrameEvidence> ui;
    TdmInvEvidence& evidence_;
    Mode mode_ = Mode::None;
};

} // namespace fire
