/*
 * Ties code edits, description lists and code buttons to dataset columns. Edit and list are bound
 * to the same column of one source, and a picked code is written to the dataset's field, not to
 * the widgets.
 */
#include "incidents/modules/CodedFields.h"

#include "core/codes/TCodeHandler.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Binder.h"

#include <QToolButton>

namespace fire {

LookupList CodedFields::codeList(DataSet& codes)
{
    return LookupList{&codes, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")};
}

void CodedFields::bind(std::initializer_list<Coded> fields)
{
    for (const Coded& c : fields) {
        Binder::bind(c.edit, c.source, QString::fromLatin1(c.column));
        Binder::bind(c.list, c.source, QString::fromLatin1(c.column), codeList(*c.codes));
    }
}

void CodedFields::connect(QObject* context, const std::function<TCodeHandler*()>& handler,
                          std::initializer_list<Button> buttons,
                          const std::function<bool()>& mayWrite)
{
    // The lambda copies the title, column and dataset pointer because the button list need not
    // outlive this call; the dataset itself must outlive the connection.
    for (const Button& b : buttons)
        QObject::connect(b.button, &QToolButton::clicked, context,
                         [handler, mayWrite, title = QString::fromLatin1(b.title),
                          dataSet = b.dataSet,
                          column = QString::fromLatin1(b.column ? b.column : "")]() {
                             if (dataSet && mayWrite && !mayWrite())
                                 return;
                             // The handler is fetched at each click, so it may be created after
                             // connect, but must exist by the first click.
                             TCodeHandler& codes = *handler();
                             codes.Pick(title);
                             // An empty code leaves the dataset untouched, neither opened nor put
                             // into edit.
                             if (!dataSet || codes.Code.isEmpty())
                                 return;
                             dataSet->open();
                             if (!dataSet->isEditing())
                                 dataSet->edit();
                             dataSet->fieldByName(column).setAsString(codes.Code);
                         });
}

} // namespace fire
