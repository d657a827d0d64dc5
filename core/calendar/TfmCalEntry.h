#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QDate>
#include <QDialog>

namespace Ui {
class TfmCalEntry;
}

namespace fire {

// "Calendar Date": the events of one day, to add, change and delete. Browsing shows the
// day's list; adding or changing an event opens the boxes below it. Every OK and every
// deletion is written at once.
class TfmCalEntry : public QDialog {
    Q_OBJECT

public:
    explicit TfmCalEntry(const QDate& day, QWidget* parent = nullptr);
    ~TfmCalEntry() override;

    // The events of the picker's day, written at once.
    Query tqCalEntry;
    UpdateSql usqlCalEntry;
    DataSource dsCalEntry;
    // The descriptions of the "CALENDAR CATEGORY" list.
    Query tqCategory;

    static constexpr int BrowseHeight = 250;
    static constexpr int EditHeight = 495;
    // What the boxes take, and what the table keeps of a category.
    static constexpr int DescriptionLength = 128;
    static constexpr int FullDescriptionLength = 3000;
    static constexpr int CategoryLength = 15;
    static constexpr int TimeLength = 15;

    // The boxes of one event are open.
    bool IsEditing() const { return editing_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Escape: Cancel while an event is open, otherwise the window closes.
    void reject() override;
    // Every way out drops an open event and closes the datasets.
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void LoadDay();
    void FillCategories();
    void ShowBottom(bool on);
    void DropEdit();

    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void dbgEventsDblClick();
    void bbOKClick();
    void bbCancelClick();
    void sbtCategoryClick();
    void dtpDateChange();

    std::unique_ptr<Ui::TfmCalEntry> ui;
    bool editing_ = false;
    bool shown_ = false;
    bool closing_ = false;
};

} // namespace fire
