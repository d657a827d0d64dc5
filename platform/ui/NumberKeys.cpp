#include "platform/ui/NumberKeys.h"

#include "platform/data/Field.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace fire {

namespace {

constexpr char ownName[] = "numberKeys";

// Digits a column of integer storage holds (a NUMERIC by its size in bytes).
int storedDigits(const Field& field)
{
    if (field.dataType == FieldType::SmallInt || field.size == 2)
        return 5;
    if (field.dataType == FieldType::Integer || field.size == 4)
        return 10;
    return 18;
}

// The pattern of what may stand in the box while it is typed; empty for no number.
QString pattern(const Field& field)
{
    // One leading sign in every number box: a column that takes no negative refuses one when
    // the box is left, by the box's name, which says why; a key dropped would not.
    const QString sign = QStringLiteral("-?");
    // A number shown in a format with separators is typed over as shown.
    const bool grouped = field.displayFormat.contains(QLatin1Char(','));
    const QString digit = grouped ? QStringLiteral("[0-9,]") : QStringLiteral("[0-9]");
    switch (field.dataType) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        return QStringLiteral("%1[0-9]{0,%2}").arg(sign).arg(storedDigits(field));
    case FieldType::Numeric: {
        const int decimals = field.scale;
        const int whole = std::max(storedDigits(field) - decimals, 1);
        const QString wholePart =
            grouped ? QStringLiteral("%1*").arg(digit) : QStringLiteral("[0-9]{0,%1}").arg(whole);
        if (decimals <= 0)
            return sign + wholePart;
        return QStringLiteral("%1%2(\\.[0-9]{0,%3})?").arg(sign, wholePart).arg(decimals);
    }
    case FieldType::Float:
    case FieldType::Double:
        return QStringLiteral("%1%2*(\\.[0-9]*)?").arg(sign, digit);
    default:
        return {};
    }
}

} // namespace

bool NumberKeys::isNumber(const Field& field)
{
    switch (field.dataType) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Numeric:
        return true;
    default:
        return false;
    }
}

void NumberKeys::fit(QLineEdit* box, const Field* field)
{
    if (!box || !box->inputMask().isEmpty())
        return;
    const QValidator* current = box->validator();
    if (current && current->objectName() != QLatin1String(ownName))
        return;
    const QString keys = field ? pattern(*field) : QString();
    if (keys.isEmpty()) {
        if (current)
            box->setValidator(nullptr);
        return;
    }
    const QRegularExpression expression(keys);
    if (const auto* own = qobject_cast<const QRegularExpressionValidator*>(current);
        own && own->regularExpression() == expression)
        return;
    auto* validator = new QRegularExpressionValidator(expression, box);
    validator->setObjectName(QLatin1String(ownName));
    box->setValidator(validator);
}

} // namespace fire
