#pragma once

#include <QDate>
#include <QString>

namespace fire {

// What the user answered to "Do you wish to Overwrite?" for the program's whole run: All for
// the build under way, and the last day confirmed, with its department, so that the same
// department and day are not asked again while another department's are.
class RosterOverwrites {
public:
    static RosterOverwrites& Run();

    bool All = false;

    void Confirm(const QString& fdid, const QDate& date);
    bool Confirmed(const QString& fdid, const QDate& date) const;

private:
    QString fdid_;
    QDate date_;
};

} // namespace fire
