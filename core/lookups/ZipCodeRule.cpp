#include "core/lookups/ZipCodeRule.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace fire {

QString ZipCodeRule::TooShort()
{
    return QStringLiteral("Zip code must be 5 Digit");
}

QString ZipCodeRule::Unknown(const QString& zip, const QString& label)
{
    return QStringLiteral("'%1' is not a valid value for field '%2': no such ZIP code is on file.")
        .arg(zip, label);
}

void ZipCodeRule::restrict(QLineEdit* box, int digits)
{
    box->setMaxLength(digits);
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), box));
}

} // namespace fire
