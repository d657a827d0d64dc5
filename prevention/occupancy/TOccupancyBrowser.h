#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace fire {

// The way into occupancies, inspections and permits: asks for search criteria, then lists
// the matching locations and occupancies in the selection window until the user exits.
class TOccupancyBrowser {
public:
    QString DataBaseName;
    // "I"/"i" inspections, "P"/"p" permits, anything else occupancies.
    void SetBrowseType(const QString& browseType);
    const QString& BrowseType() const { return browseType_; }
    // The caption of the selection window for the browse type.
    const QString& Caption() const { return caption_; }
    // The selection window hands nothing back: it stays empty.
    QStringList Selected;
    QWidget* Owner = nullptr;

    // False when the search form is cancelled, and after the selection window exits.
    // Raises "Missing DatabaseName" once the search form is confirmed without a database.
    bool Execute();

private:
    QString browseType_ = QStringLiteral("O");
    QString caption_ = QStringLiteral("Select Occupancy Location");
};

} // namespace fire
