/*
 * Picks out money fields by column name and gives them a two-decimal display format. The dataset
 * passed in must already have its fields, since mark walks them and asks isMoney about each name.
 */
#include "core/util/MoneyColumns.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QStringList>

namespace fire {

const QString MoneyColumns::format = QStringLiteral("0.00");

bool MoneyColumns::isMoney(const QString& fieldName)
{
    // The whole name must match, in either case: "Cost" counts, "COST_CODE" does not.
    static const QStringList money = {QStringLiteral("FEE"),           QStringLiteral("PERMITFEE"),
                                      QStringLiteral("COLLECTIONAMT"), QStringLiteral("UNIT_COST"),
                                      QStringLiteral("TOTAL_COST"),    QStringLiteral("COST"),
                                      QStringLiteral("PURCHASE_PRICE")};
    return money.contains(fieldName, Qt::CaseInsensitive);
}

void MoneyColumns::mark(DataSet& dataSet)
{
    for (const auto& field : dataSet.fields())
        if (field->kind() == FieldKind::Data && isMoney(field->fieldName()))
            field->displayFormat = format;
}

} // namespace fire
