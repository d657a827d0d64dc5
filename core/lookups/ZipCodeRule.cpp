/*
 * Words the refusals of ZIP codes and limits what a box accepts.
 */
#include "core/lookups/ZipCodeRule.h"

#include "platform/data/ListedValue.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace fire {

QString ZipCodeRule::TooShort()
{
    return QStringLiteral("Zip code must be 5 Digit");
}

QString ZipCodeRule::Unknown(const QString& zip, const QString& label)
{
    return ListedValue::refusal(zip, label, QStringLiteral("ZIP code"));
}

// For five digits the pattern is [0-9]{0,5}: short input passes, so callers check the length. The
// box owns the validator.
void ZipCodeRule::restrict(QLineEdit* box, int digits)
{
    box->setMaxLength(digits);
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), box));
}

} // namespace fire
