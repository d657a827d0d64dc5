/*
 * Turns one-line descriptions into rows by building SQL text and running it on the test database.
 * A line is matched by a pattern, its location is looked up or inserted, and only then are the
 * equipment row and its detail rows written, since they carry the IDs obtained earlier. IDs come
 * from the database's generators.
 */
#include "tests/support/EquipmentFixture.h"

#include "tests/support/TestEnvironment.h"

#include <QRegularExpression>
#include <stdexcept>

namespace fire::test {

namespace {

// Makes an SQL literal by doubling each single quote: O'Neil becomes 'O''Neil'.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Optional parts missing from a line are captured as empty text and so stored as NULL.
QString orNull(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("NULL") : quoted(text);
}

} // namespace

// Reuses a row whose description matches exactly, so repeated lines naming one place share its ID.
int EquipmentFixture::location(const QString& description)
{
    const QVariant found =
        tdb_.scalar(QStringLiteral("SELECT EQUIPMENT_LOCATION_ID FROM EQUIPMENT_LOCATION "
                                   "WHERE LOCATION_DESCRIPTION = %1")
                        .arg(quoted(description)));
    if (found.isValid() && !found.isNull())
        return found.toInt();
    const int id =
        tdb_.scalar(QStringLiteral("SELECT GEN_ID(EQUIPMENT_LOCATION_GEN, 1) FROM RDB$DATABASE"))
            .toInt();
    tdb_.exec(QStringLiteral("INSERT INTO EQUIPMENT_LOCATION (EQUIPMENT_LOCATION_ID, "
                             "LOCATION_DESCRIPTION) VALUES (%1, %2)")
                  .arg(id)
                  .arg(quoted(description)));
    return id;
}

int EquipmentFixture::count(const QString& table)
{
    return tdb_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

int EquipmentFixture::add(const QString& line)
{
    // The captures are lazy and stop at the next marker, which lets values contain spaces; the
    // markers must come in the order desc, brand, fdid, details. "HS H-7 @Engine 1 +3 HSTS" gives
    // HS, H-7, "Engine 1" and " +3 HSTS".
    static const QRegularExpression parts(
        QStringLiteral("^(?:(IN|HS|BA) (\\S+) )?@(.+?)(?= desc=| brand=| fdid=| \\+|$)"
                       "(?: desc=(.+?)(?= brand=| fdid=| \\+|$))?"
                       "(?: brand=(.+?)(?= fdid=| \\+|$))?"
                       "(?: fdid=(\\S+))?((?: \\+\\d+ \\w+)*)$"));
    const QRegularExpressionMatch m = parts.match(line);
    if (!m.hasMatch())
        throw std::invalid_argument(("no equipment line: " + line).toStdString());
    const int place = location(m.captured(3));
    // No kind means a location alone, so the location's ID is returned and no equipment row is
    // made.
    if (m.captured(1).isEmpty())
        return place;
    const QString kind = m.captured(1);
    const int id =
        tdb_.scalar(QStringLiteral("SELECT GEN_ID(EQUIPMENT_GEN, 1) FROM RDB$DATABASE")).toInt();
    tdb_.exec(QStringLiteral("INSERT INTO EQUIPMENT (ID, TYPE_CODE, PART_ID, "
                             "EQUIPMENT_LOCATION_ID, DESCRIPTION, BRAND, FDID) "
                             "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                  .arg(id)
                  .arg(quoted(kind), quoted(m.captured(2)))
                  .arg(place)
                  .arg(orNull(m.captured(4)), orNull(m.captured(5)), orNull(m.captured(6))));
    static const QRegularExpression details(QStringLiteral(" \\+(\\d+) (\\w+)"));
    for (const QRegularExpressionMatch& d : details.globalMatch(m.captured(7))) {
        // n is also the day offset: "+3 HSTS" writes rows dated 2024-01-01, 2024-01-02 and
        // 2024-01-03.
        for (int n = 0; n < d.captured(1).toInt(); ++n)
            tdb_.exec(QStringLiteral("INSERT INTO EQUIPMENT_DETAIL (ID, TYPE_CODE, "
                                     "DETAIL_TYPE_CODE, DATE_OCCURRED) VALUES (%1, %2, %3, "
                                     "DATEADD(%4 DAY TO DATE '2024-01-01'))")
                          .arg(id)
                          .arg(quoted(kind), quoted(d.captured(2)))
                          .arg(n));
    }
    return id;
}

} // namespace fire::test
