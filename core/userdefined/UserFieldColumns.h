#pragma once

#include <array>
#include <QString>
#include <QStringList>

namespace fire {

enum class UserFieldKind { Text, Number, Date };

// One of the twelve fields of a type: the column of USER_DEF_LABELS holding its label;
// its value lives in USER_DEF_FIELDS under the same name prefixed "USER_DEF_".
struct UserFieldColumn {
    const char* label;
    UserFieldKind kind;

    QString labelColumn() const { return QString::fromLatin1(label); }
    QString valueColumn() const { return QStringLiteral("USER_DEF_") + labelColumn(); }
};

// In the order of the labels row: the texts, the numbers, the dates.
inline constexpr std::array<UserFieldColumn, 12> userFieldColumns{{
    {"CHAR_1", UserFieldKind::Text},
    {"CHAR_2", UserFieldKind::Text},
    {"CHAR_3", UserFieldKind::Text},
    {"CHAR_4", UserFieldKind::Text},
    {"NUMBER_1", UserFieldKind::Number},
    {"NUMBER_2", UserFieldKind::Number},
    {"NUMBER_3", UserFieldKind::Number},
    {"NUMBER_4", UserFieldKind::Number},
    {"DATE_1", UserFieldKind::Date},
    {"DATE_2", UserFieldKind::Date},
    {"DATE_3", UserFieldKind::Date},
    {"DATE_4", UserFieldKind::Date},
}};

// The columns of a labels row the program writes: the type code and the twelve labels.
inline QStringList labelsRowColumns()
{
    QStringList columns{QStringLiteral("TYPE_CODE")};
    for (const UserFieldColumn& column : userFieldColumns)
        columns << column.labelColumn();
    return columns;
}

} // namespace fire
