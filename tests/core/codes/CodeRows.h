/*
 * Lets a test seed code lists and read them back without going through the editor. Headings and
 * codes are two tables joined on TITLE_ID, and each function finds its heading by the exact title.
 * The reads go to "FIRE" unless storedCodes() is given another name, while the insertion works on
 * the database it is handed.
 */
#pragma once

// What the code tables hold, read straight from the database, for the code tests.
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/TestEnvironment.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace fire::test {

// "code<TAB>description" of a heading's codes, by code; empty when there is no such heading.
inline QStringList storedCodes(const QString& title,
                               const QString& database = QStringLiteral("FIRE"))
{
    return rowsAsText(Database::byName(database),
                      QStringLiteral("SELECT C.CODE, C.DESCRIPTION FROM FIRECODES C "
                                     "JOIN FIRECODEHEADING H ON H.TITLE_ID = C.TITLE_ID "
                                     "WHERE H.TITLE = :TITLE ORDER BY C.CODE"),
                      {{QStringLiteral("TITLE"), title}}, QLatin1Char('\t'), QString());
}

inline int headingCount(const QString& title)
{
    // COUNT(*) gives one row even when nothing matches, so field(0) can be read without asking
    // isEmpty() first.
    Query q(QStringLiteral("FIRE"),
            QStringLiteral("SELECT COUNT(*) FROM FIRECODEHEADING WHERE TITLE = :TITLE"));
    q.paramByName(QStringLiteral("TITLE")).setValue(title);
    q.open();
    return q.field(0).asInteger();
}

// Puts codes under a heading, making the heading when there is none.
inline void addCodes(Database& db, const QString& title,
                     const QList<QPair<QString, QString>>& codes)
{
    Query heading(db.name(),
                  QStringLiteral("SELECT TITLE_ID FROM FIRECODEHEADING WHERE TITLE = :TITLE"));
    heading.paramByName(QStringLiteral("TITLE")).setValue(title);
    heading.open();
    // 0 stands for "no heading", so a heading stored with that id would be taken for a missing one
    // and inserted again.
    int id = heading.isEmpty() ? 0 : heading.field(0).asInteger();
    if (id == 0) {
        id = StoredProc::nextId(db.name(), QStringLiteral("GET_TITLEID"));
        Query add(
            db.name(),
            QStringLiteral("INSERT INTO FIRECODEHEADING (TITLE_ID, TITLE) VALUES (:ID, :TITLE)"));
        add.paramByName(QStringLiteral("ID")).setValue(id);
        add.paramByName(QStringLiteral("TITLE")).setValue(title);
        add.execSql();
    }
    // An empty list of codes leaves just the heading, which is how a test gets a heading without
    // codes.
    Query add(db.name(), QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                                        "VALUES (:ID, :CODE, :DESCRIPTION)"));
    for (const auto& [code, description] : codes) {
        add.paramByName(QStringLiteral("ID")).setValue(id);
        add.paramByName(QStringLiteral("CODE")).setValue(code);
        add.paramByName(QStringLiteral("DESCRIPTION")).setValue(description);
        add.execSql();
    }
}

} // namespace fire::test
