#include "incidents/structure/StructureCodeFields.h"

#include "core/codes/TCodeHandler.h"
#include "platform/data/Query.h"
#include "platform/ui/Binder.h"

#include <QToolButton>

namespace fire {

void StructureCodeFields::bind(std::initializer_list<StructureCodeField> fields, DataSource* source,
                               TCodeHandler& codes, QWidget* context)
{
    for (const StructureCodeField& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        Binder::bind(f.edit, source, column);
        Binder::bind(f.list, source, column,
                     LookupList{f.codes, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
        QObject::connect(f.button, &QToolButton::clicked, context,
                         [source, &codes, column, title = QString::fromLatin1(f.title)]() {
                             codes.Pick(title);
                             DataSet* row = source->dataSet();
                             if (codes.Code.isEmpty() || !row)
                                 return;
                             if (!row->isEditing())
                                 row->edit();
                             row->fieldByName(column).setAsString(codes.Code);
                         });
    }
}

} // namespace fire
