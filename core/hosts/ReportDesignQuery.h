#pragma once

#include "core/hosts/ReportDesign.h"
#include "core/hosts/ReportViewCatalogue.h"

#include <QString>
#include <vector>

namespace fire {

// The SELECT of a design and the parameters it binds. Names come from the view's own
// columns, as the system tables give them; every value of a condition, typed or asked, is a
// parameter, so no value changes the statement. Raises ReportError with a text for the user
// when the design cannot be run.
class ReportDesignQuery {
public:
    ReportDesignQuery(const ReportDesign& design, const ReportView& view);

    // The statement; with firstRows > 0 it reads only that many rows.
    QString sql(int firstRows = 0) const;
    // Values typed now come as parameters that are not asked, with the value as default.
    const std::vector<ReportParameter>& parameters() const { return parameters_; }
    // The columns the query returns: those shown, then grouped or totalled ones not shown.
    const QStringList& selected() const { return selected_; }

private:
    const ReportViewColumn& column(const QString& name) const;
    QString condition(const ReportDesignCondition& c, int index);
    QString bindValue(const ReportDesignValue& value, const ReportViewColumn& column,
                      const QString& fixedName);

    const ReportDesign& design_;
    const ReportView& view_;
    QStringList selected_;
    QStringList where_;
    QStringList orderBy_;
    std::vector<ReportParameter> parameters_;
};

} // namespace fire
