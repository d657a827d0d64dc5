#pragma once

#include <functional>
#include <QString>
#include <QVariantMap>

namespace fire {

class DataSet;
class Query;

// Resolves a change of a person's shared NAME row as the address dialog resolves an edit: to
// the row holding the new values and the same addresses and phones, found or made. What was
// entered for the person follows him, and no record sharing the old row changes with it.
class NameWithRows {
public:
    // The key of that row, or nameId itself when the change leaves every value as it was;
    // 0 when no name of that key exists. change edits the name's values (NAME columns).
    // Runs in the caller's transaction when one is open; raises when the lookup fails.
    static int Resolve(int nameId, const std::function<void(Query& name)>& change);

    // The row a member's edited name belongs to: with his stored row (nameId), the row of the
    // new values that his addresses and phones come along to; without one, the row of the
    // typed values, found or made. typed holds the name as edited (NAME columns by field
    // name, its current row); typedElsewhere, values by column that the user typed into
    // controls not yet written into it. Raises when no row can be found or made.
    static int Relink(int nameId, const DataSet& typed, const QVariantMap& typedElsewhere = {});
};

} // namespace fire
