#pragma once

#include <memory>
#include <QDate>
#include <QDialog>

namespace Ui {
class Tdailydutiesdlg;
}

namespace fire {

class PickLists;
class TdmStationDuties;

// "Daily Duties": the duty codes a company receives on each weekday. The lists show one
// weekday of one company at a time; leaving it for another weekday or company, and OK,
// store what the right list holds for it.
class Tdailydutiesdlg : public QDialog {
    Q_OBJECT

public:
    explicit Tdailydutiesdlg(TdmStationDuties& dm, QWidget* parent = nullptr);
    ~Tdailydutiesdlg() override;

    QString CompanyId;
    QString FDID;
    // The weekday shown first; null for today.
    QDate DutyDate;

    // Stores the right list as the weekday's codes of the company and department the lists
    // were filled for, all or nothing, and empties both lists.
    void SaveDay(const QString& weekday);
    // The weekday whose lists are shown.
    QString ShownDay() const { return shownDay_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill(const QString& weekday, const QString& companyId, const QString& fdid);
    void dayChanged();
    // Stores the weekday shown, then shows the lists of another company.
    void switchCompany(const QString& companyId, const QString& fdid);
    void sbCompanyClick();
    // Why the typed company cannot be taken (no company of the department has it); empty
    // when it can, is empty or is the one shown.
    QString CompanyRefusal() const;
    void edCompanyExit();
    void bbOKClick();

    TdmStationDuties& dm_;
    std::unique_ptr<Ui::Tdailydutiesdlg> ui;
    PickLists* lists_;
    QString shownDay_;
    QString shownCompany_;
    QString shownFdid_;
    bool shown_ = false;
};

} // namespace fire
