/*
 * Rows live in rows_, and an edit works on a copy in buffer_ until post() puts it back, either
 * written at once through writeRow() or kept with a status and a change number. Rows deleted under
 * cached updates wait in deleted_. Field reads go through currentValues(), so the handlers for
 * calculating, updating and editing all use the same fields and differ just in the row beneath
 * them. Cursor moves first finish an edit in progress through checkBrowseMode(). applyUpdates()
 * writes the pending rows but leaves them pending; commitUpdates() must follow to count them as
 * read.
 */
#include "platform/data/DataSet.h"

#include "platform/data/ColumnCaption.h"
#include "platform/data/DatabaseError.h"

#include <algorithm>

namespace fire {

namespace {

// Equality as a search sees it: numbers by value, texts optionally without case.
bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    // Null matches null and nothing else, so a null key does not find a row holding an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (Decimal::isNumber(a) && Decimal::isNumber(b))
        return Decimal::sameNumber(a, b);
    // Values of one type, other than text, use that type's own equality. Mixed types fall through
    // and are compared by their text forms.
    if (a.metaType() == b.metaType() && a.metaType().id() != QMetaType::QString)
        return a == b;
    return a.toString().compare(b.toString(),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// "ID; CODE;" gives ID and CODE: the empty part after the last semicolon is dropped and the blanks
// around names are trimmed.
QStringList splitNames(const QString& names)
{
    QStringList list;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list << n.trimmed();
    return list;
}

// currentValues() returns a pointer, so "no row" needs a list that outlives the call. Reading a
// slot of it with value() gives a null QVariant.
const QVariantList emptyValues;

} // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet() = default;

void DataSet::checkActive() const
{
    if (!isOpen())
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name()));
}

// Signals just on a real change. open(), close(), insert() and cancel() set state_ directly
// instead, because they must finish other work before listeners hear of the new state.
void DataSet::setState(DataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
}

// ---------------------------------------------------------------- fields

Field* DataSet::findField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& DataSet::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(this->name(), name));
}

// Refused while open because each row's values have one slot per field, laid out at open. The
// field is held by unique_ptr, so the returned reference stays good while fields_ grows or is
// reordered.
Field& DataSet::createField(const QString& name, FieldKind kind, FieldType type, int size)
{
    if (isOpen())
        throw DatabaseError(
            QStringLiteral("%1: Cannot add field '%2' to an open dataset").arg(this->name(), name));
    if (findField(name))
        throw DatabaseError(
            QStringLiteral("%1: Duplicate field name '%2'").arg(this->name(), name));
    fields_.push_back(std::make_unique<Field>(*this, name.toUpper(), kind));
    Field& f = *fields_.back();
    f.dataType = type;
    f.size = size;
    f.displayLabel = displayLabels_.value(f.fieldName());
    reindexFields();
    return f;
}

Field& DataSet::addField(const QString& name, FieldType type, int size)
{
    return createField(name, FieldKind::Data, type, size);
}

// A lookup field's slot in the row stays unused: fieldValue() works the value out afresh on each
// read. The names in keyFields and lookupKeyFields are separated by semicolons and pair up by
// position.
Field& DataSet::addLookupField(const QString& name, const QString& keyFields,
                               DataSet* lookupDataSet, const QString& lookupKeyFields,
                               const QString& lookupResultField)
{
    Field& f = createField(name, FieldKind::Lookup, FieldType::VarChar, 0);
    f.keyFields = keyFields;
    f.lookupDataSet = lookupDataSet;
    f.lookupKeyFields = lookupKeyFields;
    f.lookupResultField = lookupResultField;
    f.readOnly = true;
    return f;
}

Field& DataSet::addCalculatedField(const QString& name, FieldType type, int size)
{
    return createField(name, FieldKind::Calculated, type, size);
}

void DataSet::setDisplayLabel(const QString& fieldName, const QString& label)
{
    // Kept under the upper-case name, the form createField() and open() give their fields, so a
    // field made later finds its label here.
    displayLabels_.insert(fieldName.toUpper(), label);
    if (Field* f = findField(fieldName))
        f->displayLabel = label;
    emit displayLabelsChanged();
}

void DataSet::setDisplayLabels(std::initializer_list<std::pair<const char*, const char*>> labels)
{
    for (const auto& [fieldName, label] : labels)
        setDisplayLabel(QString::fromLatin1(fieldName), QString::fromLatin1(label));
}

QString DataSet::captionOf(const QString& fieldName) const
{
    if (const Field* f = findField(fieldName))
        return f->caption();
    const QString label = displayLabels_.value(fieldName.toUpper());
    return label.isEmpty() ? columnCaption(fieldName) : label;
}

// A field's index is its slot in each row's values, so this may run just while no rows depend on
// the old order: createField() demands a closed dataset, and open() calls it before it builds the
// rows.
void DataSet::reindexFields()
{
    // Data fields first, in the order the columns arrive; lookup and calculated after.
    std::stable_partition(fields_.begin(), fields_.end(),
                          [](const auto& f) { return f->kind() == FieldKind::Data; });
    int i = 0;
    for (auto& f : fields_)
        f->index_ = i++;
}

bool DataSet::hasCalculations() const
{
    if (onCalcFields)
        return true;
    return std::any_of(fields_.begin(), fields_.end(),
                       [](const auto& f) { return f->kind() == FieldKind::Calculated; });
}

// Unlike currentValues(), this has no case for the edit buffer: during an edit it gives the stored
// row, whose status is the one that counts.
const DataSet::Row* DataSet::currentRow() const
{
    if (deltaRow_)
        return deltaRow_;
    if (calcRow_)
        return calcRow_;
    if (current_ < 0 || current_ >= recordCount())
        return nullptr;
    return &rows_[static_cast<size_t>(current_)];
}

// The order of the tests matters. A pending row being written comes first, then a row being
// calculated, since neither need be the cursor's row; then the edit buffer; then the row at the
// cursor. The range check also covers the moment in append() when current_ stands one past the
// last row.
const QVariantList* DataSet::currentValues() const
{
    if (deltaRow_)
        return &deltaRow_->values;
    if (calcRow_)
        return &calcRow_->values;
    if (isEditing())
        return &buffer_.values;
    if (current_ < 0 || current_ >= recordCount())
        return &emptyValues;
    return &rows_[static_cast<size_t>(current_)].values;
}

// A missing or closed lookup dataset, or an unknown key field on this side, gives null instead of
// an error. A key may itself be a lookup field, since it is read through fieldValue(). The other
// dataset is scanned row by row on each read.
QVariant DataSet::lookupValue(const Field& f, const QVariantList& values) const
{
    if (!f.lookupDataSet || !f.lookupDataSet->isOpen())
        return QVariant();
    QVariantList keys;
    for (const QString& k : splitNames(f.keyFields)) {
        const Field* keyField = findField(k);
        if (!keyField)
            return QVariant();
        keys << fieldValue(*keyField, values);
    }
    return f.lookupDataSet->lookup(f.lookupKeyFields, keys, f.lookupResultField);
}

QVariant DataSet::fieldValue(const Field& f, const QVariantList& values) const
{
    if (f.kind() == FieldKind::Lookup)
        return lookupValue(f, values);
    return values.value(f.index());
}

// Everything that can refuse the value (coercion, range, onValidate, the derived fields' checks)
// runs before the buffer is touched, so a refused value leaves the old one in place. Then the
// value is stored, the derived fields are set, and the handlers and signals follow.
void DataSet::assign(Field& field, const QVariant& value)
{
    // During onCalcFields the target is the row being calculated, which may not be the cursor's.
    // The value is just coerced and stored: no range check, no events and no modified_ flag.
    if (state_ == DataSetState::CalcFields) {
        if (field.kind() != FieldKind::Calculated)
            throw DatabaseError(
                QStringLiteral("%1: Field '%2' cannot be modified while calculating")
                    .arg(name(), field.fieldName()));
        calcRow_->values[field.index()] = field.coerce(value);
        return;
    }
    if (field.kind() == FieldKind::Lookup || field.readOnly)
        throw DatabaseError(
            QStringLiteral("%1: Field '%2' cannot be modified").arg(name(), field.fieldName()));
    if (!isEditing())
        throw DatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name()));
    const QVariant v = field.coerce(value);
    if (field.range && field.range->refuses(v))
        throw DatabaseError(field.range->refusal(field.label(), v));
    if (field.onValidate)
        field.onValidate(field, v);
    // Worked out before the store, because a derived field's refusal must stop this value as well.
    const std::vector<std::pair<Field*, QVariant>> derived = derivedFrom(field, v);
    buffer_.values[field.index()] = v;
    assigned_[field.index()] = true;
    modified_ = true;
    // Each target goes through assign() itself, so fields derived from it follow in turn.
    // Derivations must therefore not feed each other in a circle, or this would recurse without
    // end; just a field derived directly from itself is skipped.
    for (const auto& [target, result] : derived)
        if (target != &field)
            assign(*target, result);
    if (field.onChange)
        field.onChange(field);
    // calculate() blanks the calculated slots first, so running it after an assignment to a
    // calculated field would wipe out the value just stored.
    if (field.kind() == FieldKind::Data)
        calculate(buffer_);
    // Sent last, so that listeners already see the derived and calculated values that go with the
    // new one.
    emit fieldChanged(&field);
    emit rowChanged(current_);
}

// Names are not checked here but when an input is assigned, so a derivation may be declared before
// its fields exist. It stays in force across close and open.
void DataSet::derive(const QString& derived, const QStringList& inputs, Derivation work,
                     std::function<QString()> label)
{
    derivations_.push_back({derived, inputs, std::move(work), std::move(label)});
}

// Tries the proposed value on each derivation that lists the input and stores nothing. With a unit
// cost of 500 and a total whose range ends at 9999.99, a proposed quantity of 30 gives 15000: the
// total's range refuses it, and the error raised names the quantity.
std::vector<std::pair<Field*, QVariant>> DataSet::derivedFrom(const Field& input,
                                                              const QVariant& proposed)
{
    std::vector<std::pair<Field*, QVariant>> results;
    for (const DerivedField& d : derivations_) {
        if (!d.inputs.contains(input.fieldName(), Qt::CaseInsensitive))
            continue;
        Field& target = fieldByName(d.derived);
        // Just the input being assigned is seen with its proposed value. Another derived field
        // named as an input still shows its present value, as results of this pass are not stored
        // yet.
        const auto valueOf = [&](const QString& name) {
            return name.compare(input.fieldName(), Qt::CaseInsensitive) == 0
                       ? proposed
                       : fieldByName(name).value();
        };
        // A range refusal, a DatabaseError from onValidate and one from the work itself all end in
        // the same message about the input. Exceptions of other types pass through unchanged, and
        // so does the error for an unknown derived field, raised before the try.
        try {
            const QVariant v = target.coerce(d.work(valueOf));
            if (target.range && target.range->refuses(v))
                throw DatabaseError(target.range->refusal(target.label(), v));
            if (target.onValidate)
                target.onValidate(target, v);
            results.emplace_back(&target, v);
        } catch (const DatabaseError&) {
            const QString derivedLabel = d.label ? d.label() : QString();
            throw DatabaseError(
                QStringLiteral("'%1' is not a valid value for field '%2': '%3' would be out "
                               "of range.")
                    .arg(input.format(proposed), input.label(),
                         derivedLabel.isEmpty() ? target.label() : derivedLabel));
        }
    }
    return results;
}

// Fills the calculated slots of any row, not just the current one, by pointing calcRow_ at it
// while onCalcFields runs. The row must already have a slot for each field.
void DataSet::calculate(Row& row)
{
    if (!hasCalculations())
        return;
    // Cleared first, so a field the handler leaves alone on this row ends up null instead of
    // keeping an earlier result.
    for (const auto& f : fields_)
        if (f->kind() == FieldKind::Calculated)
            row.values[f->index()] = QVariant();
    if (!onCalcFields)
        return;
    // The caller may be in browse, in edit or, during open(), still inactive, so the state is
    // saved and put back, also when the handler throws. No stateChanged is sent, as the change is
    // not meant to be seen outside.
    const DataSetState saved = state_;
    Row* savedRow = calcRow_;
    calcRow_ = &row;
    state_ = DataSetState::CalcFields;
    try {
        onCalcFields(*this);
    } catch (...) {
        state_ = saved;
        calcRow_ = savedRow;
        throw;
    }
    state_ = saved;
    calcRow_ = savedRow;
}

// ---------------------------------------------------------------- open and close

void DataSet::open()
{
    if (isOpen())
        return;
    // Runs before the rows are read, so a handler can still influence what readRows() delivers.
    if (beforeOpen)
        beforeOpen(*this);
    QList<fb::Column> columns;
    std::vector<QVariantList> raw;
    // Read before the fields are touched: if this throws, the fields are as before and the dataset
    // stays closed.
    readRows(columns, raw);

    // Match the columns with fields defined before; define the others.
    std::vector<std::unique_ptr<Field>> dataFields;
    std::vector<std::unique_ptr<Field>> others;
    for (auto& f : fields_)
        (f->kind() == FieldKind::Data ? dataFields : others).push_back(std::move(f));
    fields_.clear();
    for (const fb::Column& c : columns) {
        // A matched field is moved out and leaves a null pointer behind, hence the test of f. When
        // two columns share a name, the second does not find the first one's field again and gets
        // one of its own.
        auto it = std::find_if(dataFields.begin(), dataFields.end(), [&](const auto& f) {
            return f && f->fieldName().compare(c.name, Qt::CaseInsensitive) == 0;
        });
        std::unique_ptr<Field> f;
        if (it != dataFields.end()) {
            f = std::move(*it);
        } else {
            f = std::make_unique<Field>(*this, c.name.toUpper(), FieldKind::Data);
            f->displayLabel = displayLabels_.value(f->fieldName());
            // Remembers that this field came from a column and not from addField(), which decides
            // its fate when a later read lacks the column.
            madeAtOpen_.insert(f.get());
        }
        // The column's type, size and scale replace what a field was defined with. The rest of an
        // existing field, such as its label and handlers, is left alone.
        f->dataType = c.type;
        f->size = c.size;
        f->scale = c.scale;
        const ColumnRange* range = declaredRange(c);
        // Copied into the field, so nothing depends on how long the pointer stays valid. A range
        // from an earlier open is cleared when none is declared now.
        f->range = range ? std::optional<ColumnRange>(*range) : std::nullopt;
        fields_.push_back(std::move(f));
    }
    QString missing;
    for (auto& f : dataFields) {
        if (!f)
            continue;
        // A field made for a column of an earlier read goes with its column (new SQL).
        if (madeAtOpen_.erase(f.get())) {
            // The field is destroyed here, so a pointer to it must not be kept across an open that
            // changes the columns.
            f.reset();
            continue;
        }
        // A defined field without its column: kept, so that a later open still finds it.
        if (missing.isEmpty())
            missing = f->fieldName();
        fields_.push_back(std::move(f));
    }
    for (auto& o : others)
        fields_.push_back(std::move(o));
    reindexFields();
    // Raised just after fields_ is whole and indexed again, with the missing field among them. The
    // dataset is still inactive and can be opened again. The message names the first missing
    // field.
    if (!missing.isEmpty())
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name(), missing));

    // The rows arrive with the columns' values alone. With 3 columns, one lookup and one
    // calculated field, slotCount is 5 and two nulls are added; this fits because reindexFields()
    // put the data fields first, in column order.
    const int slotCount = fieldCount();
    rows_.clear();
    deleted_.clear();
    rows_.reserve(raw.size());
    readCounter_ = 0;
    for (QVariantList& values : raw) {
        Row row;
        while (values.size() < slotCount)
            values.append(QVariant());
        row.values = std::move(values);
        // Copied before anything is calculated, so the calculated slots of original are null. That
        // is why a row put back with revert() needs calculate() afterwards.
        row.original = row.values;
        // Numbered from 1, so 0 marks a row that has not been read or written yet. cancelUpdates()
        // and restoreDeleted() use the number to find a row's old place.
        row.readOrder = ++readCounter_;
        rows_.push_back(std::move(row));
    }
    if (hasCalculations())
        for (Row& r : rows_)
            calculate(r);
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    modified_ = false;
    state_ = DataSetState::Browse;
    emit layoutChanged();
    emit stateChanged();
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
    emit scrolled();
}

// An edit in progress and pending cached changes are dropped without being written; a caller who
// wants them must post and apply first. The fields, labels and derivations stay for the next open.
void DataSet::close()
{
    if (!isOpen())
        return;
    if (beforeClose)
        beforeClose(*this);
    rows_.clear();
    deleted_.clear();
    buffer_ = Row();
    current_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    state_ = DataSetState::Inactive;
    emit layoutChanged();
    emit stateChanged();
    if (afterClose)
        afterClose(*this);
    emit scrolled();
}

// An edit in progress is posted before the close, but cached changes not yet applied are lost with
// the rows.
void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    const int row = current_;
    close();
    open();
    // open() already stands on row 0, so just later rows need a move. If the cursor was on row 9
    // and 4 rows come back, it lands on row 3.
    if (row > 0 && !rows_.empty())
        setRecNo(std::min(row, recordCount() - 1));
}

// ---------------------------------------------------------------- cursor

void DataSet::checkBrowseMode()
{
    checkActive();
    if (!isEditing())
        return;
    // Controls must hand over their typed text before modified_ is read, or an edit known just to
    // a control would be cancelled instead of posted. If the post raises, the caller's move does
    // not take place. Cancelling an untouched new row removes it.
    updateRecord();
    if (modified_)
        post();
    else
        cancel();
}

void DataSet::moveTo(int row)
{
    if (beforeScroll)
        beforeScroll(*this);
    // Callers pass a row within range. With a handler set, the row is calculated again on arrival
    // and before afterScroll, so that event sees up-to-date results.
    current_ = row;
    if (row >= 0 && onCalcFields)
        calculate(rows_[static_cast<size_t>(row)]);
    if (afterScroll)
        afterScroll(*this);
    emit scrolled();
}

// The row count is read after checkBrowseMode(), which can remove an untouched new row. Numbers
// out of range are clamped, and both end flags are cleared even on the first or last row.
void DataSet::setRecNo(int row)
{
    checkBrowseMode();
    if (rows_.empty())
        return;
    row = std::clamp(row, 0, recordCount() - 1);
    bof_ = eof_ = false;
    if (row != current_)
        moveTo(row);
}

// Calls moveTo() even when the cursor is already on row 0, so the scroll events run each time;
// last() does the same.
void DataSet::first()
{
    checkBrowseMode();
    bof_ = true;
    eof_ = rows_.empty();
    if (!rows_.empty())
        moveTo(0);
}

void DataSet::last()
{
    checkBrowseMode();
    eof_ = true;
    bof_ = rows_.empty();
    if (!rows_.empty())
        moveTo(recordCount() - 1);
}

// eof_ is set by the step that fails, not by reaching the last row. With 3 rows, two calls after
// first() reach row 2 with eof_ still false; the third sets it and neither moves nor signals. A
// loop on eof() thus visits the last row too.
void DataSet::next()
{
    checkBrowseMode();
    bof_ = false;
    if (current_ + 1 < recordCount()) {
        eof_ = false;
        moveTo(current_ + 1);
    } else {
        eof_ = true;
    }
}

void DataSet::prior()
{
    checkBrowseMode();
    eof_ = false;
    if (current_ > 0) {
        bof_ = false;
        moveTo(current_ - 1);
    } else {
        bof_ = true;
    }
}

// Ends an edit in progress even when nothing is found; the cursor then stays where it is. Unknown
// field names raise. A value missing from the list counts as null, and an empty list of names
// matches the first row.
bool DataSet::locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive)
{
    checkBrowseMode();
    std::vector<const Field*> keys;
    for (const QString& n : splitNames(fieldNames))
        keys.push_back(&fieldByName(n));
    for (int r = 0; r < recordCount(); ++r) {
        bool match = true;
        for (size_t k = 0; k < keys.size() && match; ++k)
            match = sameValue(fieldValue(*keys[k], rows_[static_cast<size_t>(r)].values),
                              values.value(static_cast<qsizetype>(k)), caseInsensitive);
        if (match) {
            bof_ = eof_ = false;
            if (r != current_)
                moveTo(r);
            return true;
        }
    }
    return false;
}

// Reads the stored rows, so values still in this dataset's edit buffer are not found. Texts are
// compared with case, and when several rows match the first one wins.
QVariant DataSet::lookup(const QString& keyFields, const QVariantList& keyValues,
                         const QString& resultField) const
{
    if (!isOpen())
        return QVariant();
    std::vector<const Field*> keys;
    for (const QString& n : splitNames(keyFields))
        keys.push_back(&fieldByName(n));
    const Field& result = fieldByName(resultField);
    for (const Row& row : rows_) {
        bool match = true;
        for (size_t k = 0; k < keys.size() && match; ++k)
            match = sameValue(fieldValue(*keys[k], row.values),
                              keyValues.value(static_cast<qsizetype>(k)), false);
        if (match)
            return fieldValue(result, row.values);
    }
    return QVariant();
}

// The row being edited is shown from the buffer, so a grid displays what has been assigned before
// it is posted. Rows or fields out of range give null.
QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    const QVariantList& values =
        (isEditing() && row == current_) ? buffer_.values : rows_[static_cast<size_t>(row)].values;
    return fieldValue(field(fieldIndex), values);
}

UpdateStatus DataSet::updateStatusAt(int row) const
{
    if (row < 0 || row >= recordCount())
        return UpdateStatus::Unmodified;
    return rows_[static_cast<size_t>(row)].status;
}

// ---------------------------------------------------------------- editing

void DataSet::updateRecord()
{
    if (isEditing())
        emit updateRecordRequested();
}

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (!canModify())
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    // With no row to copy, editing an empty dataset starts a new row instead.
    if (rows_.empty()) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // A copy, so cancel() has nothing to undo in rows_. When rows exist, current_ is a valid row
    // number, which this line relies on.
    buffer_ = rows_[static_cast<size_t>(current_)];
    assigned_ = QList<bool>(fieldCount(), false);
    modified_ = false;
    setState(DataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void DataSet::insert()
{
    checkBrowseMode();
    if (!canModify())
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    if (beforeInsert)
        beforeInsert(*this);
    // The new row goes before the current one. append() sets current_ to the row count first, so
    // the same line then places it at the end.
    const int at = rows_.empty() ? 0 : std::max(current_, 0);
    Row row;
    row.status = UpdateStatus::Inserted;
    for (int i = 0; i < fieldCount(); ++i)
        row.values.append(QVariant());
    // An empty row goes into rows_ at once so that grids have a line to show, while assigned
    // values gather in buffer_ until post(). cancel() must therefore erase this row again.
    rows_.insert(rows_.begin() + at, row);
    buffer_ = row;
    assigned_ = QList<bool>(fieldCount(), false);
    current_ = at;
    bof_ = eof_ = false;
    state_ = DataSetState::Insert;
    emit layoutChanged();
    // Runs in the insert state so the handler can assign defaults. If it throws, cancel() takes
    // the empty row out before the error goes on.
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (...) {
            cancel();
            throw;
        }
    }
    // Defaults do not count as a change: leaving the row untouched makes checkBrowseMode() cancel
    // it instead of posting it.
    modified_ = false;
    started_ = buffer_.values;
    emit stateChanged();
    if (afterInsert)
        afterInsert(*this);
    emit scrolled();
}

void DataSet::append()
{
    // Done before the row count is taken, since finishing an edit can remove a new row and shift
    // the end.
    checkBrowseMode();
    if (!rows_.empty())
        current_ = recordCount(); // insert() places the row at the cursor: after the last
    insert();
}

// Compares values instead of asking modified_, so a text typed and then erased again still counts
// as untyped. Lookup and calculated fields are left out.
bool DataSet::isUntypedInsert() const
{
    if (state_ != DataSetState::Insert)
        return false;
    for (const auto& f : fields_) {
        if (f->kind() != FieldKind::Data)
            continue;
        const QVariant now = buffer_.values.value(f->index());
        const QVariant start = started_.value(f->index());
        // A cell left empty writes an empty text or null, as it started.
        const auto blank = [](const QVariant& v) {
            return v.isNull() ||
                   (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
        };
        // Needed because sameValue() holds null and an empty text to be different.
        if (blank(now) && blank(start))
            continue;
        if (!sameValue(now, start, false))
            return false;
    }
    return true;
}

// modified_ is left alone: defaults assigned after insert() still lead to post() on leaving the
// row, where dropsUntypedInserts_ decides whether the row is given up.
void DataSet::keepAsStart()
{
    if (state_ == DataSetState::Insert)
        started_ = buffer_.values;
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    updateRecord();
    // Comes after updateRecord(), so text still waiting in a control counts as typing.
    if (dropsUntypedInserts_ && isUntypedInsert()) {
        cancel();
        return;
    }
    // Runs before the check of required fields, so a handler can still fill them in.
    if (beforePost)
        beforePost(*this);
    for (const auto& f : fields_)
        if (f->kind() == FieldKind::Data && f->required &&
            buffer_.values.value(f->index()).isNull())
            throw DatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->label()));
    Row& row = rows_[static_cast<size_t>(current_)];
    const bool inserting = state_ == DataSetState::Insert;
    // An edit that changed nothing is closed without a write, a change number or afterPost. A new
    // row goes on even when nothing was assigned to it.
    if (!inserting && !modified_) {
        setState(DataSetState::Browse);
        return;
    }
    calculate(buffer_);
    if (cachedUpdates_) {
        row.values = buffer_.values;
        // A row that was inserted and edited again keeps the status Inserted, so it is written
        // once, as an insert with its latest values.
        if (inserting)
            row.status = UpdateStatus::Inserted;
        else if (row.status == UpdateStatus::Unmodified)
            row.status = UpdateStatus::Modified;
        // Applied in the order of each row's last change: a key moved out of the way
        // (2 -> 20) is written before the row that takes it (1 -> 2), however often
        // either row was edited before.
        row.changeOrder = ++changeCounter_;
    } else {
        // Written at once; on failure the dataset stays in edit with the typed values.
        writeRow(inserting ? UpdateKind::Insert : UpdateKind::Modify, buffer_.values, row.original);
        // What was just written becomes the original, so the next write of this row starts from
        // the stored values.
        row.values = buffer_.values;
        row.original = buffer_.values;
        row.status = UpdateStatus::Unmodified;
        // A newly inserted row gets the next read number and so counts as read last; after 5 rows
        // read it gets 6. An edited row keeps its place.
        row.readOrder = row.readOrder ? row.readOrder : ++readCounter_;
    }
    modified_ = false;
    setState(DataSetState::Browse);
    emit rowChanged(current_);
    if (afterPost)
        afterPost(*this);
}

// beforeCancel still sees the edit; after it the buffer is emptied and fields read the stored row
// again.
void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool inserting = state_ == DataSetState::Insert;
    state_ = DataSetState::Browse;
    modified_ = false;
    buffer_ = Row();
    if (inserting) {
        // Takes out the empty row insert() placed. The row that followed becomes current, or the
        // new last one: with 3 rows and an appended one at 3, the cursor goes to 2.
        rows_.erase(rows_.begin() + current_);
        current_ = rows_.empty() ? -1 : std::min(current_, recordCount() - 1);
        eof_ = bof_ = rows_.empty();
        emit layoutChanged();
    } else {
        emit rowChanged(current_);
    }
    emit stateChanged();
    if (afterCancel)
        afterCancel(*this);
    emit scrolled();
}

void DataSet::remove()
{
    checkActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name()));
    if (!canModify())
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    // The delete must work from the stored row, not from values typed since.
    if (state_ == DataSetState::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    Row& row = rows_[static_cast<size_t>(current_)];
    if (cachedUpdates_) {
        // An inserted row is unknown to the database, so it just disappears. Other rows move to
        // deleted_ with a new change number, which places the delete after the changes made before
        // it.
        if (row.status != UpdateStatus::Inserted) {
            Row gone = row;
            gone.status = UpdateStatus::Deleted;
            gone.changeOrder = ++changeCounter_;
            deleted_.push_back(std::move(gone));
        }
    } else {
        // Written before the row is taken out of rows_, so a failed delete raises and leaves the
        // row where it was.
        writeRow(UpdateKind::Delete, row.values, row.original);
    }
    rows_.erase(rows_.begin() + current_);
    // Deleting the last of 4 rows moves the cursor to row 2; deleting the only row gives -1.
    if (current_ >= recordCount())
        current_ = recordCount() - 1;
    eof_ = rows_.empty() || current_ == recordCount() - 1 ? rows_.empty() : false;
    bof_ = rows_.empty();
    emit layoutChanged();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
    emit scrolled();
}

// ---------------------------------------------------------------- cached updates

void DataSet::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // Pending rows would be left behind unwritten after a switch to live mode, where a post writes
    // just its own row.
    if (isOpen() && updatesPending())
        throw DatabaseError(
            QStringLiteral("%1: Cannot change cached updates while updates are pending")
                .arg(name()));
    cachedUpdates_ = on;
}

bool DataSet::updatesPending() const
{
    return pendingCount() > 0;
}

// A new row still being typed is counted too, since insert() marks it Inserted from the start;
// pendingInOrder() leaves it out.
int DataSet::pendingCount() const
{
    int n = static_cast<int>(deleted_.size());
    for (const Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified)
            ++n;
    return n;
}

UpdateKind DataSet::kindOf(const Row& row)
{
    switch (row.status) {
    case UpdateStatus::Inserted:
        return UpdateKind::Insert;
    case UpdateStatus::Deleted:
        return UpdateKind::Delete;
    default:
        return UpdateKind::Modify;
    }
}

// The pointers lead into rows_ and deleted_ and hold just until either list gains or loses a row.
// Change numbers come from one counter, so the order is the same whichever list a row is in.
std::vector<DataSet::Row*> DataSet::pendingInOrder()
{
    std::vector<Row*> pending;
    for (Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified &&
            !(state_ == DataSetState::Insert && &r == &rows_[static_cast<size_t>(current_)]))
            pending.push_back(&r);
    for (Row& r : deleted_)
        pending.push_back(&r);
    std::sort(pending.begin(), pending.end(),
              [](const Row* a, const Row* b) { return a->changeOrder < b->changeOrder; });
    return pending;
}

void DataSet::writeOne(UpdateKind kind, Row& row)
{
    // While the handler runs, fields read the row being written, which may be a deleted one that
    // the cursor cannot reach. deltaRow_ is cleared on each way out, or later reads would stay on
    // that row.
    if (onUpdateRecord) {
        deltaRow_ = &row;
        bool done = false;
        try {
            done = onUpdateRecord(*this, kind);
        } catch (...) {
            deltaRow_ = nullptr;
            throw;
        }
        deltaRow_ = nullptr;
        if (done)
            return;
    }
    writeRow(kind, row.values, row.original);
}

void DataSet::applyUpdates()
{
    checkActive();
    // Posts an edit in progress first, so it is written along with the rest.
    checkBrowseMode();
    if (!updatesPending())
        return;
    const std::vector<Row*> pending = pendingInOrder();
    // Statuses are not touched here, so an error from any row leaves the whole set pending for
    // another try.
    applyPending([&]() {
        for (Row* row : pending)
            writeOne(kindOf(*row), *row);
    });
}

void DataSet::commitUpdates()
{
    if (!isOpen())
        return;
    // Read numbers are given afresh in the present order, so inserted rows gain a place of their
    // own: rows numbered 1, 0, 2 become 1, 2, 3. A new row still being typed is skipped and stays
    // an insert.
    quint64 order = 0;
    for (Row& r : rows_) {
        if (state_ == DataSetState::Insert && &r == &rows_[static_cast<size_t>(current_)])
            continue;
        r.accept();
        r.readOrder = ++order;
    }
    readCounter_ = order;
    deleted_.clear();
}

// Inserted rows are left out, deleted ones join the rest, and sorting by read number restores the
// order of the last read. Rows 1 and 3 with 2 among the deleted become 1, 2, 3 again.
void DataSet::cancelUpdates()
{
    if (!isOpen())
        return;
    cancel();
    std::vector<Row> rows;
    rows.reserve(rows_.size() + deleted_.size());
    for (Row& r : rows_)
        if (r.status != UpdateStatus::Inserted)
            rows.push_back(std::move(r));
    for (Row& r : deleted_)
        rows.push_back(std::move(r));
    deleted_.clear();
    for (Row& r : rows) {
        r.revert();
        calculate(r);
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.readOrder < b.readOrder; });
    rows_ = std::move(rows);
    current_ = rows_.empty() ? -1 : std::clamp(current_, 0, recordCount() - 1);
    bof_ = eof_ = rows_.empty();
    emit layoutChanged();
    emit scrolled();
}

void DataSet::revertRecord()
{
    checkActive();
    if (isEditing())
        cancel();
    if (current_ < 0)
        return;
    Row& row = rows_[static_cast<size_t>(current_)];
    // A row that was posted but not applied has no values as read to go back to, so it is removed.
    if (row.status == UpdateStatus::Inserted) {
        rows_.erase(rows_.begin() + current_);
        current_ = rows_.empty() ? -1 : std::min(current_, recordCount() - 1);
        emit layoutChanged();
        emit scrolled();
        return;
    }
    row.revert();
    calculate(row);
    emit rowChanged(current_);
}

void DataSet::takeAsRead(const QString& fieldName, const QVariant& stored)
{
    checkActive();
    if (current_ < 0)
        return;
    const int i = fieldByName(fieldName).index();
    const auto take = [&](Row& row) {
        // An untouched column takes the stored value; a changed one keeps the change and just its
        // original moves. Read as 10, changed to 12 and stored as 11, it keeps 12 with original
        // 11. Null is compared separately because Qt holds a null text and an empty one to be
        // equal.
        if (row.values.value(i) == row.original.value(i) &&
            row.values.value(i).isNull() == row.original.value(i).isNull())
            row.values[i] = stored;
        row.original[i] = stored;
    };
    take(rows_[static_cast<size_t>(current_)]);
    // The buffer is a copy made when the edit began, so it needs the same treatment, or a later
    // post would bring the old value back.
    if (state_ == DataSetState::Edit)
        take(buffer_);
    emit rowChanged(current_);
}

void DataSet::revertDeletedRecords()
{
    if (!isOpen() || deleted_.empty())
        return;
    // The list is taken over first, so deleted_ is already empty while the rows go back into
    // rows_.
    std::vector<Row> deleted = std::move(deleted_);
    deleted_.clear();
    for (Row& r : deleted)
        restoreDeleted(std::move(r));
    if (current_ < 0)
        current_ = 0;
    bof_ = eof_ = false;
    emit layoutChanged();
    emit scrolled();
}

UpdateStatus DataSet::updateStatus() const
{
    const Row* row = currentRow();
    return row ? row->status : UpdateStatus::Unmodified;
}

// Numbers start at 1, so 0 names no change. The pointer holds just until a row is added to or
// removed from either list.
DataSet::Row* DataSet::findChange(quint64 change)
{
    for (Row& r : rows_)
        if (r.changeOrder == change && r.status != UpdateStatus::Unmodified)
            return &r;
    for (Row& r : deleted_)
        if (r.changeOrder == change)
            return &r;
    return nullptr;
}

// Gives numbers instead of pointers, so a subclass can commit or revert one change after another
// while the rows shift. The cast is needed for the call alone; nothing is altered.
std::vector<quint64> DataSet::pendingChanges() const
{
    std::vector<quint64> changes;
    for (const Row* r : const_cast<DataSet*>(this)->pendingInOrder())
        changes.push_back(r->changeOrder);
    return changes;
}

UpdateKind DataSet::changeKind(quint64 change) const
{
    const Row* r = const_cast<DataSet*>(this)->findChange(change);
    return r ? kindOf(*r) : UpdateKind::Modify;
}

// Zero, or a number no longer pending, puts fields back on the cursor. Until then deltaRow_ points
// into a row list, so release it before rows are added or removed.
void DataSet::standOnChange(quint64 change)
{
    deltaRow_ = change ? findChange(change) : nullptr;
}

void DataSet::commitChange(quint64 change)
{
    Row* r = findChange(change);
    if (!r)
        return;
    // Let go before the row may be erased, so that fields do not read from a row that is gone.
    if (deltaRow_ == r)
        deltaRow_ = nullptr;
    if (r->status == UpdateStatus::Deleted) {
        deleted_.erase(deleted_.begin() + (r - deleted_.data()));
        return;
    }
    r->accept();
}

void DataSet::revertChange(quint64 change)
{
    Row* r = findChange(change);
    if (!r)
        return;
    if (deltaRow_ == r)
        deltaRow_ = nullptr;
    if (r->status == UpdateStatus::Deleted) {
        // Copied before the erase, which makes r invalid.
        Row back = *r;
        deleted_.erase(deleted_.begin() + (r - deleted_.data()));
        restoreDeleted(std::move(back));
    } else if (r->status == UpdateStatus::Inserted) {
        const auto index = r - rows_.data();
        rows_.erase(rows_.begin() + index);
        if (current_ >= recordCount())
            current_ = recordCount() - 1;
    } else {
        r->revert();
    }
    emit layoutChanged();
}

// Goes in front of the first read row with a higher read number, passing over inserted ones: among
// 1, 3, 4, row 2 lands before 3, and row 5 goes to the end.
void DataSet::restoreDeleted(Row row)
{
    row.revert();
    calculate(row);
    auto at = std::find_if(rows_.begin(), rows_.end(), [&](const Row& x) {
        return x.readOrder > row.readOrder && x.status != UpdateStatus::Inserted;
    });
    rows_.insert(at, std::move(row));
}

// ---------------------------------------------------------------- master-detail

void DataSet::setMasterSource(DataSource* master)
{
    if (master_ == master)
        return;
    for (auto& c : masterConnection_)
        disconnect(c);
    master_ = master;
    if (master_) {
        masterConnection_[0] =
            connect(master_, &DataSource::masterMoved, this, [this]() { masterChanged(); });
        masterConnection_[1] =
            connect(master_, &QObject::destroyed, this, [this]() { master_ = nullptr; });
    }
}

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    for (auto& c : connections_)
        disconnect(c);
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    for (auto& c : connections_)
        disconnect(c);
    dataSet_ = dataSet;
    if (dataSet_) {
        connections_[0] = connect(dataSet_, &DataSet::scrolled, this, &DataSource::masterMoved);
        // A changed row counts as a move as well, because the values a detail depends on may have
        // changed without the cursor leaving the row. Each field assignment in the master
        // therefore reaches its details.
        connections_[1] =
            connect(dataSet_, &DataSet::rowChanged, this, [this]() { emit masterMoved(); });
    }
    // Sent for a null dataset too, so listeners learn that the old one is gone.
    emit dataSetChanged();
    emit masterMoved();
}

} // namespace fire
