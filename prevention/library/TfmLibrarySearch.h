#pragma once

#include "platform/data/PagedQueryResult.h"

#include <memory>
#include <QDialog>
#include <vector>

namespace Ui {
class TfmLibrarySearch;
}

class QTableView;

namespace fire {

// "Library Search Dialog": library items by the beginning of a title, author, journal,
// publisher, category, reference number, Dewey decimal number, ISBN or year, each option
// with a grid of its own, a page at a time; the search runs again on every change of the
// text. Hands back the chosen item's PUBLICATION_ID.
class TfmLibrarySearch : public QDialog {
    Q_OBJECT

public:
    explicit TfmLibrarySearch(QWidget* parent = nullptr);
    ~TfmLibrarySearch() override;

    // The chosen item; 0 until a row is selected.
    int PublicationID() const { return publicationId_; }

    // The grid and the hits of the chosen option (the title grid with none chosen).
    QTableView* CurrentGrid() const;
    PagedQueryResult& CurrentResult();
    // Runs the search for the chosen option and the typed text.
    void Search();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyOption();
    void SelectCurrent();
    int gridIndex() const;

    std::unique_ptr<Ui::TfmLibrarySearch> ui;
    std::vector<std::unique_ptr<PagedQueryResult>> results_;
    std::vector<QTableView*> grids_;
    int publicationId_ = 0;
    bool shown_ = false;
};

} // namespace fire
