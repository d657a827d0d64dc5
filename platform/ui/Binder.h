#pragma once

#include "platform/ui/CheckBoxLink.h"
#include "platform/ui/ComboBoxLink.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/LineEditLink.h"
#include "platform/ui/ListWidgetLink.h"
#include "platform/ui/LookupComboLink.h"
#include "platform/ui/PlainTextEditLink.h"
#include "platform/ui/TextEditLink.h"

namespace fire {

// Binds controls to fields: Binder::bind(dbeLastName, dsPersonnel, "LASTNAME"). The link
// made is a child of the control; binding a control again replaces its link.
class Binder {
public:
    static LineEditLink* bind(QLineEdit* edit, DataSource* source, const QString& fieldName);
    static ComboBoxLink* bind(QComboBox* combo, DataSource* source, const QString& fieldName);
    static LookupComboLink* bind(QComboBox* combo, DataSource* source, const QString& fieldName,
                                 const LookupList& list);
    // QDateEdit and QDateTimeEdit alike.
    static DateEditLink* bind(QDateTimeEdit* edit, DataSource* source, const QString& fieldName);
    static CheckBoxLink* bind(QCheckBox* box, DataSource* source, const QString& fieldName,
                              const QVariant& checkedValue = true,
                              const QVariant& uncheckedValue = false);
    static PlainTextEditLink* bind(QPlainTextEdit* edit, DataSource* source,
                                   const QString& fieldName);
    static TextEditLink* bind(QTextEdit* edit, DataSource* source, const QString& fieldName,
                              Qt::TextFormat format = Qt::RichText);
    // The entries of a text field, one a line; the window's picker assigns them.
    static ListWidgetLink* bind(QListWidget* list, DataSource* source, const QString& fieldName);
};

} // namespace fire
