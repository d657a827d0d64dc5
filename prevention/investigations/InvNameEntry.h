#pragma once

#include <QGroupBox>

class QComboBox;
class QLineEdit;

namespace fire {

class DataSet;
class DataSource;
class Query;

// The "Name Entry" group of a person's name: "Prefix", "First Name", "M.", "Last Name" and
// "Suffix", bound to a row of NAME columns (PREFIX_ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME,
// SUFFIX_ID). The name itself is found or made in NAME when the row is saved.
class InvNameEntry : public QGroupBox {
    Q_OBJECT

public:
    explicit InvNameEntry(QWidget* parent = nullptr);

    // The drop-downs list the prefixes (ID, PREFIX) and suffixes (ID, SUFFIX).
    void bind(DataSource* source, Query& prefixes, Query& suffixes);
    // An unknown name: the group cannot be typed in and its fields are greyed like a
    // button face; otherwise they are enabled and white.
    void showUnknown(bool unknown);
    // Empties the name columns that hold a value, so that no name is kept.
    static void clearName(DataSet& row);

private:
    QComboBox* prefix_;
    QComboBox* suffix_;
    QLineEdit* first_;
    QLineEdit* middle_;
    QLineEdit* last_;
};

} // namespace fire
