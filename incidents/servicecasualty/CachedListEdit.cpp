/*
 * Every call checks the dataset's state first, since a row still being edited needs different
 * handling from one already posted to the cache.
 */
#include "incidents/servicecasualty/CachedListEdit.h"

#include "platform/data/Query.h"

namespace fire {

void CachedListEdit::RemoveCurrent(Query& list)
{
    if (list.isEditing())
        list.cancel();
    if (!list.isEmpty())
        list.remove();
}

void CachedListEdit::Keep(Query& list)
{
    if (list.isEditing())
        list.post();
}

void CachedListEdit::Drop(Query& list)
{
    if (list.isEditing())
        list.cancel();
    list.cancelUpdates();
}

} // namespace fire
