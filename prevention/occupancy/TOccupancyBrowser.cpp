/*
 * Leads the user from the search form to the selection window, carrying the browse type, criteria
 * and order from one to the other. SetBrowseType belongs before Execute, which reads the stored
 * type and caption.
 */
#include "prevention/occupancy/TOccupancyBrowser.h"

#include "prevention/inspections/InspectionCodeBookModule.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TfmOccupancySearchForm.h"
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"

#include <QCoreApplication>
#include <stdexcept>

namespace fire {

// Whatever is passed, the stored type ends up as a capital I, P or O, with its matching caption.
void TOccupancyBrowser::SetBrowseType(const QString& browseType)
{
    if (browseType.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0) {
        browseType_ = QStringLiteral("I");
        caption_ = QStringLiteral("Select Inspection Location");
    } else if (browseType.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) {
        browseType_ = QStringLiteral("P");
        caption_ = QStringLiteral("Select Permit Location");
    } else {
        browseType_ = QStringLiteral("O");
        caption_ = QStringLiteral("Select Occupancy Location");
    }
}

bool TOccupancyBrowser::Execute()
{
    TfmOccupancySearchForm search(Owner);
    search.SetBrowseType(browseType_);
    if (search.exec() != QDialog::Accepted)
        return false;
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    // Declared before the selection window, so the modules are destroyed after it and are there
    // for as long as it lives.
    OccupancyModules modules(QCoreApplication::instance());
    InspectionCodeBookModule codeBook;
    TfmSelectOccupancyDlg selection(Owner);
    selection.setWindowTitle(caption_);
    selection.SetBrowseType(browseType_);
    selection.SetCriteria(search.Criteria(), search.OrderIndex());
    selection.exec();
    Selected.clear();
    return false;
}

} // namespace fire
