#pragma once

#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditAid;
}

namespace fire {

// "Edit Mutual Aid Department": the department, state and incident number of the current
// mutual aid row. OK keeps the dialog open while the state is not a listed state code.
class TfmEditAid : public QDialog {
    Q_OBJECT

public:
    static const QString InvalidState;

    explicit TfmEditAid(DataSource* aid, QWidget* parent = nullptr);
    ~TfmEditAid() override;

    void bbOKClick();

private:
    std::unique_ptr<Ui::TfmEditAid> ui;
    Query tqFD;
};

} // namespace fire
