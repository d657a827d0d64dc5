#pragma once

#include <memory>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmBuildRoster;
}

namespace fire {

class TdmRosterBuild;
class TdmRosterMethod;

// "Build Roster": builds or clears a department's company rosters for one day or a range of
// days, from the shift letters of its rostering method. Each day is replaced as a whole: its
// old rosters go only when its new ones are built.
class TfmBuildRoster : public QDialog {
    Q_OBJECT

public:
    TfmBuildRoster(TdmRosterBuild& build, TdmRosterMethod& method, QWidget* parent = nullptr);
    ~TfmBuildRoster() override;

    // The department and the days; a range when end is given.
    void Prepare(const QString& fdid, const QDate& start, const QDate& end);
    const QString& FDID() const { return fdid_; }

    void bbBuildClick();
    void bbClearClick();
    // Opens the method window for the department.
    void sbShiftMethodClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    bool LoadMethod();
    void ShowOption();
    bool IsRange() const;
    bool StartChecked(const QDate& first);
    // The user already agreed to overwrite the date in this program run (or answered All).
    bool OverwriteConfirmed(const QDate& date) const;
    // Whether to go on with a day that has rosters; asks unless already answered.
    bool MayOverwrite(const QDate& date);
    // Replaces the day's rosters under a savepoint of the open transaction (or in one of
    // its own); the letter built, empty when none.
    QString BuildDate(const QDate& date, bool replace);
    void BuildSingle();
    void BuildRange();
    void ClearDate(const QDate& date);
    void ClearSingle();
    void ClearRange();
    void StartProgress(int steps);
    void Step();

    TdmRosterBuild& build_;
    TdmRosterMethod& method_;
    std::unique_ptr<Ui::TfmBuildRoster> ui;
    QString fdid_;
    QString pattern_;
    QDateTime shiftStart_;
    bool shown_ = false;
};

} // namespace fire
