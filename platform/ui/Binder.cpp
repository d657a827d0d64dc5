/*
 * Picks the link class by the static type of the control pointer passed in, then constructs it;
 * the link's own constructor makes the connections and loads the first value. The returned pointer
 * can be ignored, since the control owns the link.
 */
#include "platform/ui/Binder.h"

namespace fire {

LineEditLink* Binder::bind(QLineEdit* edit, DataSource* source, const QString& fieldName)
{
    return new LineEditLink(edit, source, fieldName);
}

ComboBoxLink* Binder::bind(QComboBox* combo, DataSource* source, const QString& fieldName)
{
    return new ComboBoxLink(combo, source, fieldName);
}

// The extra list argument alone selects this overload: a combo box bound without it gets a
// ComboBoxLink, which stores the item's text.
LookupComboLink* Binder::bind(QComboBox* combo, DataSource* source, const QString& fieldName,
                              const LookupList& list)
{
    return new LookupComboLink(combo, source, fieldName, list);
}

DateEditLink* Binder::bind(QDateTimeEdit* edit, DataSource* source, const QString& fieldName)
{
    return new DateEditLink(edit, source, fieldName);
}

// Both values reach the field as given, so a "Y"/"N" field needs both passed instead of the
// true/false defaults.
CheckBoxLink* Binder::bind(QCheckBox* box, DataSource* source, const QString& fieldName,
                           const QVariant& checkedValue, const QVariant& uncheckedValue)
{
    return new CheckBoxLink(box, source, fieldName, checkedValue, uncheckedValue);
}

PlainTextEditLink* Binder::bind(QPlainTextEdit* edit, DataSource* source, const QString& fieldName)
{
    return new PlainTextEditLink(edit, source, fieldName);
}

TextEditLink* Binder::bind(QTextEdit* edit, DataSource* source, const QString& fieldName,
                           Qt::TextFormat format)
{
    return new TextEditLink(edit, source, fieldName, format);
}

ListWidgetLink* Binder::bind(QListWidget* list, DataSource* source, const QString& fieldName)
{
    return new ListWidgetLink(list, source, fieldName);
}

} // namespace fire
