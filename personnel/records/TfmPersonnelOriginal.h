#pragma once

#include <memory>
#include <QDialog>

class QWidget;

namespace Ui {
class TfmPersonnelOriginal;
}

namespace fire {

class DBGrid;
class Query;
class TAddressPanel;
class TdmFirePersonnel;
class TUserDefined;

// "Personnel File Maintenance": one member's whole record, a header with the identifying
// fields and seven pages, each under its own right of the administration module. Detail
// dialogs, the allergy grid and the skills picker write their records at once; the header
// is written by OK and Apply.
class TfmPersonnelOriginal : public QDialog {
    Q_OBJECT

public:
    explicit TfmPersonnelOriginal(TdmFirePersonnel& dm, QWidget* parent = nullptr);
    ~TfmPersonnelOriginal() override;

    // The page bar and the View menu: the page when its right allows it.
    enum Page { Personal, Medical, Education, WorkHistory, Disciplinary, UserDefined, Accidents };
    bool ShowPage(Page page);
    // The age box's text for a date of birth: completed years, empty without a date.
    static QString AgeText(const QDate& birth);
    TUserDefined* UserDefinedPanel() const { return userDefined_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    bool allowed(int item) const;
    void bindHeader();
    void bindPages();
    void bindGrids();
    void connectActions();
    template <typename Dialog> void openDialog(bool isNew);
    void detailButtons(DBGrid* grid, QWidget* add, QWidget* remove, Query& rows,
                       void (TfmPersonnelOriginal::*openRow)(bool));
    // The first member picked; 0 when none.
    int pickPerson();
    void find();
    void insert();
    bool save();
    void remove();
    void headerCode(const char* title, Query& list, const char* column);
    void chooseSupervisor();
    void pickSkills();
    void addAllergy();
    void applyAllergies();
    void editAddress();
    void showAge();
    void numberLeft();
    void reloadUserDefined();
    void chooseOption(const QString& option);
    void leaveUserDefined();

    std::unique_ptr<Ui::TfmPersonnelOriginal> ui;
    TdmFirePersonnel& dm_;
    TAddressPanel* address_ = nullptr;
    TUserDefined* userDefined_ = nullptr;
    bool shown_ = false;
    bool applyingAddress_ = false;
};

} // namespace fire
