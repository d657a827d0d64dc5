#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>
#include <QVector>

class QComboBox;

namespace Ui {
class TfmNFIRS50Template;
}

namespace fire {

class TdmNFIRS50;
class Query;

// "Export NFIRS 50 Template": walks the template tree of NFIRSCONTROL one level at a time and
// edits the settings of a node in place.
class TfmNFIRS50Template : public QDialog {
    Q_OBJECT

public:
    explicit TfmNFIRS50Template(TdmNFIRS50& dm, QWidget* parent = nullptr);
    ~TfmNFIRS50Template() override;

    // The level of row 1, with an empty history.
    void ShowStart();
    // A double click on the grid's current row.
    void Descend();
    void Up();
    void InsertTemplate();
    // A pick in the Parent or the Current Item list, by the picked row's id.
    void PickParent(int id);
    void PickCurrentItem(int id);
    void ChooseElementType(const QString& name);

    int HistoryDepth() const { return int(parents_.size()); }

    // The settings an element is given by "Insert Template", in order; "POS" takes the
    // element's own value.
    struct TemplateSetting {
        const char* keyName;
        const char* keyValue;
    };
    static const std::vector<TemplateSetting>& ElementTemplate();

private:
    void openLevel(int parentId, int itemId);
    // Re-reads both lists and the grid after them, keeping the parent by its id, and the
    // current item too when keepItem.
    void rereadLists(int parentId, int itemId, bool keepItem);
    void fillList(QComboBox* list, Query& rows, int selectedId);
    void showValues();
    void openGrid();
    void postItems();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TdmNFIRS50& dm_;
    std::unique_ptr<Ui::TfmNFIRS50Template> ui;
    std::unique_ptr<DataSource> dsItems_;
    QVector<int> parents_, rows_, items_;
    bool filling_ = false;
};

} // namespace fire
