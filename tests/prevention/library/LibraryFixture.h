#pragma once

#include "tests/support/TestEnvironment.h"

#include <QString>
#include <QStringList>

namespace fire::test {

// A library as the tests need it: authors, publishers and categories in the library code
// lists, a member of department 11001 to check items out to, and items written straight in.
class LibraryFixture {
public:
    explicit LibraryFixture(TestDatabase& tdb) : tdb_(tdb) {}

    // Authors A1 "SMITH, JOHN", A2 "SMALL, ANN", A3 "JONES, BOB"; publishers P1 "NFPA",
    // P2 "IFSTA"; categories C1 "FIRE CODES AND STANDARDS", C2 "TRAINING"; member 7 (number
    // 0007) "John Quincy Smith" in 11001, the user's default department.
    void addCodesAndMember()
    {
        const char* const codes[] = {
            "53, 'A1', 'SMITH, JOHN'", "53, 'A2', 'SMALL, ANN'",
            "53, 'A3', 'JONES, BOB'",  "55, 'P1', 'NFPA'",
            "55, 'P2', 'IFSTA'",       "54, 'C1', 'FIRE CODES AND STANDARDS'",
            "54, 'C2', 'TRAINING'"};
        for (const char* code : codes)
            tdb_.exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES "
                                     "(%1)")
                          .arg(QLatin1String(code)));
        tdb_.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, MIDDLE_NAME, "
                                 "SOCIAL_SECURITY_NUMBER, DRIVERS_LICENSE_NUMBER) VALUES (70, "
                                 "'SMITH', 'JOHN', 'QUINCY', '0', '0')"));
        tdb_.exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, "
                                 "STATUSCDE) VALUES (7, '11001', '0007', 70, '1')"));
    }

    // An item with its authors' and publishers' codes; its PUBLICATION_ID.
    int store(const QString& reference, const QString& title, const QString& journal = {},
              int year = 0, const QStringList& authors = {}, const QStringList& publishers = {})
    {
        const int id = next("LIBRARY_GEN");
        tdb_.exec(QStringLiteral("INSERT INTO LIBRARY_PUBLICATIONS (PUBLICATION_ID, REFERENCE_NO, "
                                 "TITLE, JOURNAL, PUBLISH_YEAR, BOOK_DONATED, CHECKED_OUT_TO, "
                                 "ON_HOLD_FOR) VALUES (%1, '%2', '%3', %4, %5, 'N', 0, 0)")
                      .arg(id)
                      .arg(reference, title,
                           journal.isEmpty() ? QStringLiteral("NULL")
                                             : QStringLiteral("'%1'").arg(journal))
                      .arg(year ? QString::number(year) : QStringLiteral("NULL")));
        for (const QString& author : authors)
            tdb_.exec(QStringLiteral("INSERT INTO LIBRARY_AUTHOR (AUTHOR_ID, PUBLICATION_ID, "
                                     "AUTHOR_CODE) VALUES (%1, %2, '%3')")
                          .arg(next("LIBRARY_AUTHOR_GEN"))
                          .arg(id)
                          .arg(author));
        for (const QString& publisher : publishers)
            tdb_.exec(QStringLiteral("INSERT INTO LIBRARY_PUBLISHER (PUBLISHER_ID, PUBLICATION_ID, "
                                     "PUBLISHER_CODE) VALUES (%1, %2, '%3')")
                          .arg(next("LIBRARY_PUBLISHER_GEN"))
                          .arg(id)
                          .arg(publisher));
        return id;
    }

    // The library's rows, for comparisons: each table's count.
    QString counts()
    {
        QStringList counted;
        for (const char* table : {"LIBRARY_PUBLICATIONS", "LIBRARY_AUTHOR", "LIBRARY_PUBLISHER"})
            counted << tdb_.scalar(
                               QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
                           .toString();
        return counted.join(QLatin1Char('/'));
    }

private:
    int next(const char* generator)
    {
        return tdb_
            .scalar(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                        .arg(QLatin1String(generator)))
            .toInt();
    }

    TestDatabase& tdb_;
};

} // namespace fire::test
