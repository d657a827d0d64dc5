#pragma once

#include <cstddef>
#include <QString>
#include <vector>

namespace fire {

class Query;

// A fixed list of numbered parameters for the IDs of an IN list (":ID0, :ID1, ..."): one
// prepared text serves any number of IDs, a list at a time. A list of fewer IDs repeats its
// last, which the engine reads once.
class IdListParams {
public:
    IdListParams(int count, const QString& prefix = QStringLiteral("ID"));

    int count() const { return count_; }
    // The list as it stands in the statement's text.
    QString placeholders() const;
    // Where in ids the list's parameter at that place takes its ID from, for the list of the
    // IDs from first to end.
    static std::size_t source(std::size_t first, std::size_t end, int place)
    {
        return first + std::size_t(place) < end ? first + std::size_t(place) : end - 1;
    }
    // Sets the query's list to the IDs from first on, at most count() of them; returns where
    // the list ended among ids.
    std::size_t bind(Query& query, const std::vector<int>& ids, std::size_t first) const;

private:
    int count_;
    QString prefix_;
};

} // namespace fire
