#include "core/lookups/ZipCodeRule.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace fire {

QString ZipCodeRule::TooShort()
{
    return QStringLiteral("Zip code must be 5 Digit");
}

void ZipCodeRule::restrict(QLineEdit* box, int digits)
{
    box->setMaxLength(digits);
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), box));
}

} // namespace fire
