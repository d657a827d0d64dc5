#pragma once

#include <QList>

namespace fire {

class Query;

// Code lists a window shows, open while it lives: those it found closed are closed again,
// so that a window opened over another leaves the other's lists open.
class CodeListsOpen {
public:
    explicit CodeListsOpen(const QList<Query*>& lists);
    ~CodeListsOpen();
    CodeListsOpen(const CodeListsOpen&) = delete;
    CodeListsOpen& operator=(const CodeListsOpen&) = delete;

    // The lists of the juvenile windows.
    static QList<Query*> Juvenile();

private:
    QList<Query*> opened_;
};

} // namespace fire
