#pragma once

#include "core/app/TUserPref.h"
#include "core/sysdefaults/SystemUtilities.h"
#include "core/sysdefaults/TdmSystemDefaults.h"

#include <functional>
#include <memory>
#include <QColor>
#include <QDialog>

class QLineEdit;

namespace Ui {
class TfmSystemDefault;
}

namespace fire {

// "System Defaults": the settings row, the report and manual folders, the preference list,
// the default reporting state, the login logo, and the maintenance utilities.
class TfmSystemDefault : public QDialog {
    Q_OBJECT

public:
    explicit TfmSystemDefault(QWidget* parent = nullptr);
    ~TfmSystemDefault() override;

    TdmSystemDefaults dm;
    TUserPref UserPref;
    // The incident delete of the Utilities page; without it the delete is not offered.
    SystemUtilities::IncidentDeleter DeleteIncidentNumber;
    // The colour dialog, preset with the box's colour (invalid when the box is empty);
    // answers an invalid colour when cancelled.
    std::function<QColor(QWidget* parent, const QColor& initial)> PickColor;

    static constexpr int requiredFieldTag = 99;
    static constexpr const char* applicationName = "Tessaly";

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormActivate();
    void PageChange();
    // The refusal of a default FDID that names no department; empty when it names one.
    QString DefaultFDIDRefusal() const;
    void bbOKClick();
    void SpeedButton1Click();
    void chooseFolder(QLineEdit* box);
    void sbFDIDClick();
    void codeTyped(const QString& code);
    void descriptionChosen(int index);
    void bbDefStateClick();
    void SpeedButton2Click();
    void bbChangeClick();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void paintRequiredFields();
    void showCodeSet(const QString& code);

    std::unique_ptr<Ui::TfmSystemDefault> ui;
    QString login_;
    bool shown_ = false;
};

} // namespace fire
