#pragma once

#include "core/app/TUserPref.h"
#include "core/util/TfmDefaultEdit.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <memory>

namespace Ui {
class TfmSelectFDID;
}

namespace fire {

// "Select FDID": a choice of department names, preset to the default department.
class TfmSelectFDID : public TfmDefaultEdit {
    Q_OBJECT

public:
    explicit TfmSelectFDID(QWidget* parent = nullptr);
    ~TfmSelectFDID() override;

    // The departments, on "FIRE".
    Query tqFDID;
    DataSource dsFDID;
    TUserPref UserPref;

    // The FDID of the department whose name the box holds; empty when it names none.
    const QString& chosenFDID() const { return fdid_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void bbOKClick() override;

private:
    void FormShow();
    void FormActivate();
    void cbNameChange();
    void cbNameEnter();

    std::unique_ptr<Ui::TfmSelectFDID> ui;
    QString fdid_;
    bool activated_ = false;
    bool settingOK_ = false;
};

} // namespace fire
