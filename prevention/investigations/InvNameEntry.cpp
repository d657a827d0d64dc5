/*
 * Lays out the five controls of a name, binds them to a row and switches their look for an unknown
 * name. The constructor makes the controls and bind ties them to their columns. After that
 * showUnknown changes only the controls and clearName only the row, so a caller who wants both
 * effects calls both.
 */
#include "prevention/investigations/InvNameEntry.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Binder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace fire {

namespace {

QLineEdit* nameEdit(QWidget* parent, const char* name, int length)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    return edit;
}

QComboBox* titleList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setMinimumWidth(70);
    return list;
}

} // namespace

InvNameEntry::InvNameEntry(QWidget* parent)
    : QGroupBox(QStringLiteral("Name Entry"), parent), prefix_(titleList(this, "dblcPrefix")),
      suffix_(titleList(this, "dblcSuffix")), first_(nameEdit(this, "dbeFirstName", 30)),
      middle_(nameEdit(this, "dbeMiddleName", 30)), last_(nameEdit(this, "dbeLastName", 50))
{
    middle_->setMaximumWidth(50);
    auto* layout = new QGridLayout(this);
    // The order here is the order from left to right, each caption in grid row 0 above its control
    // in row 1.
    const std::pair<const char*, QWidget*> columns[] = {{"Prefix", prefix_},
                                                        {"First Name", first_},
                                                        {"M.", middle_},
                                                        {"Last Name", last_},
                                                        {"Suffix", suffix_}};
    int column = 0;
    for (const auto& [caption, control] : columns) {
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setBuddy(control);
        layout->addWidget(label, 0, column);
        layout->addWidget(control, 1, column);
        ++column;
    }
    // Spare width is shared 2 to 3 between the first name (column 1) and the last name (column 3);
    // these numbers follow the order of the table above.
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(3, 3);
}

void InvNameEntry::bind(DataSource* source, Query& prefixes, Query& suffixes)
{
    // The row holds only the id; the drop-down takes its text from PREFIX of the list row with
    // that ID.
    Binder::bind(prefix_, source, QStringLiteral("PREFIX_ID"),
                 LookupList{&prefixes, QStringLiteral("ID"), QStringLiteral("PREFIX"), 0});
    Binder::bind(suffix_, source, QStringLiteral("SUFFIX_ID"),
                 LookupList{&suffixes, QStringLiteral("ID"), QStringLiteral("SUFFIX"), 0});
    Binder::bind(first_, source, QStringLiteral("FIRST_NAME"));
    Binder::bind(middle_, source, QStringLiteral("MIDDLE_NAME"));
    Binder::bind(last_, source, QStringLiteral("LAST_NAME"));
}

void InvNameEntry::showUnknown(bool unknown)
{
    setEnabled(!unknown);
    for (QWidget* control :
         std::initializer_list<QWidget*>{prefix_, suffix_, first_, middle_, last_}) {
        QPalette colours = control->palette();
        // Only Base is changed below, so Button keeps the colour that a later call reads here.
        const QColor face = unknown ? colours.color(QPalette::Button) : QColor(Qt::white);
        // The grey must be in the Disabled group too, since a disabled control is drawn with that
        // group's colours.
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, QPalette::Base, face);
        control->setPalette(colours);
    }
}

void InvNameEntry::clearName(DataSet& row)
{
    if (!onRow(row))
        return;
    // A part still being typed is taken first, so that it is cleared too.
    row.updateRecord();
    // Columns that are null already are passed over, so a row with only LAST_NAME filled gets one
    // change and a row without a name gets none.
    for (const char* column : {"MIDDLE_NAME", "FIRST_NAME", "LAST_NAME", "SUFFIX_ID", "PREFIX_ID"})
        if (!field(row, column).isNull())
            setChanged(row, column, QVariant());
}

} // namespace fire
