#include "incidents/structure/StructureCodeFields.h"

#include "incidents/modules/CodedFields.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

namespace fire {

void StructureCodeFields::bind(std::initializer_list<StructureCodeField> fields, DataSource* source,
                               TCodeHandler& codes, QWidget* context)
{
    // Every field of the structure row goes through the module windows' coded-field binding,
    // one field and its button at a time.
    for (const StructureCodeField& f : fields) {
        CodedFields::bind({{f.edit, f.list, source, f.column, f.codes}});
        CodedFields::connect(context, [&codes] { return &codes; },
                             {{f.button, f.title, source->dataSet(), f.column}});
    }
}

} // namespace fire
