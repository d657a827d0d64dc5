#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmBatallion;
}

namespace fire {

class TdmBatallion;

// "Batallion Form": one battalion of the user's department at a time, found or inserted, with
// its chief, its districts and the stations of the current district. Cancel, Escape and the
// close box drop what was not saved, without a question.
class TfmBatallion : public QDialog {
    Q_OBJECT

public:
    explicit TfmBatallion(TdmBatallion& dm, QWidget* parent = nullptr);
    ~TfmBatallion() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void sbInsertClick();
    void sbDeleteClick();
    void sbFindClick();
    void sbChiefClick();
    void bbEditDistrictsClick();
    void bbEditCompanyClick();
    void bbOKClick();
    void SaveIfPending();
    void EnablePanels(bool on);

    TdmBatallion& dm_;
    std::unique_ptr<Ui::TfmBatallion> ui;
    QString fdid_;
    bool shown_ = false;
};

} // namespace fire
