#pragma once

#include "bench/RowInsert.h"

#include <QString>

namespace fire::bench {

// A code set's violation chapters 1..chapters ("CHAPTER c"), each with the codes c.1 ..
// c.codesEach, their texts as long as a code book's paragraphs; in the caller's transaction.
inline void addCodeBook(Database& db, const QString& codeSet, int chapters, int codesEach)
{
    RowInsert code(db, "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, CODESOURCEID, "
                       "DESCRIPT) VALUES ('VIOLATION', :P0, :P1, :P2, :P3)");
    for (int c = 1; c <= chapters; ++c) {
        code.row({QStringLiteral("0"), QString::number(c), codeSet,
                  QStringLiteral("CHAPTER %1").arg(c)});
        for (int i = 1; i <= codesEach; ++i)
            code.row({QString::number(c), QStringLiteral("%1.%2").arg(c).arg(i), codeSet,
                      QStringLiteral("The text of code %1.%2, as long as a code book's "
                                     "paragraphs usually are, with a requirement and its "
                                     "exceptions.")
                          .arg(c)
                          .arg(i)});
    }
}

} // namespace fire::bench
