#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fire {

class Database;

// One column of a view as the system tables describe it.
struct ReportViewColumn {
    enum class Kind { Text, Integer, Number, Date, Time, Timestamp, Boolean, Blob, Other };

    QString name;
    Kind kind = Kind::Other;
    int length = 0; // characters of a text column
    int scale = 0;  // digits after the point of a number
    QString typeName() const;
    bool numeric() const { return kind == Kind::Integer || kind == Kind::Number; }
};

struct ReportView {
    QString name;
    std::vector<ReportViewColumn> columns;
    const ReportViewColumn* column(const QString& columnName) const;
};

// The data an ad-hoc report may read: the user views of the database with their columns, read
// from the system tables each time, so a view added later is offered by the same rule. Left
// out are the views of one code list (the every-code view stays) and the incident search's
// views, which read its search table directly or through one another.
class ReportViewCatalogue {
public:
    static ReportViewCatalogue read(Database& db);

    const std::vector<ReportView>& views() const { return views_; }
    const ReportView* view(const QString& name) const;

private:
    std::vector<ReportView> views_;
};

} // namespace fire
