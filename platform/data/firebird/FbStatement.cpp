/*
 * Runs one prepared SQL statement through the Firebird client interfaces. Preparing fixes the
 * message layouts; each run packs the parameter values into an input buffer, and the server fills
 * an output buffer with one row, which is decoded when a value is asked for. A run either finishes
 * at once, with its first row or an affected count and its blobs read on the spot, or opens a
 * cursor that is stepped row by row and reads blobs on demand. Parameters are set before the run,
 * and a new run or fetch overwrites the row before it.
 */
#include "platform/data/DatabaseError.h"
#include "platform/data/Decimal.h"
#include "platform/data/firebird/BooleanText.h"
#include "platform/data/firebird/ExactTime.h"
#include "platform/data/firebird/Firebird.h"
#include "platform/data/firebird/SchemaChanges.h"
#include "platform/data/firebird/Status.h"
#include "platform/os/LogCategories.h"

#include <cstring>
#include <ibase.h>
#include <QDateTime>

using namespace Firebird;

namespace fire::fb {

namespace {

// Character set ids as the server numbers them. NONE says nothing about the encoding of the bytes,
// and OCTETS marks raw bytes that are not text.
constexpr unsigned charsetNone = 0;
constexpr unsigned charsetOctets = 1;
constexpr unsigned charsetUnicodeFss = 3;
constexpr unsigned charsetUtf8 = 4;
// The longest CHAR or VARCHAR a message carries, in bytes.
constexpr unsigned maxTextBytes = 32765;
// QDate's Julian day of 17 November 1858, day 0 of the server's dates.
constexpr qint64 firebirdDateEpoch = 2400001;
// Blobs are read and written in pieces of this size, which fits the 16-bit length of a blob
// segment.
constexpr unsigned blobSegment = 32 * 1024;

MessageField layoutOf(IMessageMetadata* meta, unsigned i)
{
    Status s;
    MessageField f;
    // The low bit of the type code only says that the field may be NULL. It is cleared so that the
    // code compares equal to the SQL_ constants: 449 becomes 448, SQL_VARYING.
    f.type = meta->getType(&s, i) & ~1u;
    f.subType = meta->getSubType(&s, i);
    f.length = meta->getLength(&s, i);
    f.scale = meta->getScale(&s, i);
    // A column with a COLLATE reports its collation in the high byte.
    f.charset = meta->getCharSet(&s, i) & 0xFFu;
    f.offset = meta->getOffset(&s, i);
    f.nullOffset = meta->getNullOffset(&s, i);
    s.check();
    return f;
}

// Integer storage with a scale is a NUMERIC or DECIMAL, so the scale decides before the width
// does: a SQL_LONG of scale 0 is an Integer, one of scale -2 is a Numeric.
ColumnType columnTypeOf(const MessageField& f)
{
    switch (f.type) {
    case SQL_SHORT:
        return f.scale ? ColumnType::Numeric : ColumnType::SmallInt;
    case SQL_LONG:
        return f.scale ? ColumnType::Numeric : ColumnType::Integer;
    case SQL_INT64:
        return f.scale ? ColumnType::Numeric : ColumnType::BigInt;
    case SQL_FLOAT:
        return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TEXT:
        return f.charset == charsetOctets ? ColumnType::Binary : ColumnType::Char;
    case SQL_VARYING:
        return f.charset == charsetOctets ? ColumnType::Binary : ColumnType::VarChar;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    case SQL_BLOB:
        return f.subType == 1 ? ColumnType::TextBlob : ColumnType::BinaryBlob;
    case SQL_NULL:
        return ColumnType::Null;
    default:
        return ColumnType::Other;
    }
}

// Turns a byte length back into the declared number of characters: a VARCHAR(20) in UTF-8 is
// described as 80 bytes, and 80 / 4 gives 20.
int bytesPerChar(unsigned charset)
{
    switch (charset) {
    case charsetUtf8:
        return 4;
    case charsetUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

std::vector<MessageField> layoutsOf(IMessageMetadata* meta)
{
    Status s;
    const unsigned count = meta->getCount(&s);
    s.check();
    std::vector<MessageField> fields;
    fields.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        fields.push_back(layoutOf(meta, i));
    return fields;
}

// The columns come out in message order, so that a column's index here is also its index in
// outFields_. A null layout gives an empty list.
QList<Column> describe(IMessageMetadata* meta)
{
    QList<Column> columns;
    if (!meta)
        return columns;
    Status s;
    const unsigned count = meta->getCount(&s);
    s.check();
    for (unsigned i = 0; i < count; ++i) {
        const MessageField f = layoutOf(meta, i);
        Column c;
        c.name = QString::fromUtf8(meta->getAlias(&s, i));
        c.field = QString::fromUtf8(meta->getField(&s, i));
        c.relation = QString::fromUtf8(meta->getRelation(&s, i));
        c.nullable = meta->isNullable(&s, i);
        s.check();
        c.type = columnTypeOf(f);
        // The server counts the scale as a power of ten and the program as decimals, so a scale of
        // -2 becomes 2.
        c.scale = -f.scale;
        switch (c.type) {
        case ColumnType::Char:
        case ColumnType::VarChar:
            c.size = static_cast<int>(f.length) / bytesPerChar(f.charset);
            break;
        default:
            // For types other than CHAR and VARCHAR the size is the storage length in bytes, 8 for
            // a BIGINT.
            c.size = static_cast<int>(f.length);
        }
        columns << c;
    }
    return columns;
}

// Execution tells only the two select kinds apart from the rest, since they need a cursor. A type
// not listed, such as a commit, becomes Other.
StatementKind kindOf(unsigned type)
{
    switch (type) {
    case isc_info_sql_stmt_select:
        return StatementKind::Select;
    case isc_info_sql_stmt_select_for_upd:
        return StatementKind::SelectForUpdate;
    case isc_info_sql_stmt_insert:
        return StatementKind::Insert;
    case isc_info_sql_stmt_update:
        return StatementKind::Update;
    case isc_info_sql_stmt_delete:
        return StatementKind::Delete;
    case isc_info_sql_stmt_exec_procedure:
        return StatementKind::ExecProcedure;
    case isc_info_sql_stmt_ddl:
        return StatementKind::Ddl;
    case isc_info_sql_stmt_set_generator:
        return StatementKind::SetGenerator;
    default:
        return StatementKind::Other;
    }
}

// Copying the bytes, instead of casting the pointer, keeps the access valid whatever the alignment
// of the field in the byte buffer.
template <typename T> T readAt(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void writeAt(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

QDate toDate(ISC_DATE d)
{
    return QDate::fromJulianDay(firebirdDateEpoch + d);
}
// The reverse of toDate: 1 January 2000 is Julian day 2451545 and goes to the server as 51544.
ISC_DATE fromDate(const QDate& d)
{
    return static_cast<ISC_DATE>(d.toJulianDay() - firebirdDateEpoch);
}

// A time of day read as QTime, or as ExactTime when it is finer than a millisecond.
QVariant timeValue(const QDate& date, ISC_TIME ticks)
{
    // Ten ticks make a millisecond, so a remainder means digits that QTime cannot hold: 12345
    // ticks (1.2345 s) stay an ExactTime, 12340 ticks become a QTime of 1.234 s.
    if (ticks % 10 != 0)
        return QVariant::fromValue(ExactTime(date, ticks));
    const QTime time = ExactTime::timeOf(ticks);
    if (date.isNull())
        return time;
    // Wall-clock time: UTC does no conversion and has no daylight-saving gap.
    return QDateTime(date, time, Qt::UTC);
}

// The blob is given back however the reading ends.
struct BlobGuard {
    // Set for as long as the guard still owes a release; null after a successful finish.
    IBlob* blob;
    ~BlobGuard()
    {
        if (blob)
            blob->release();
    }
    // When the close or cancel fails, the pointer stays set and the destructor releases the
    // interface. The outcome is left in s, and the caller has to check it.
    void finish(Status& s, bool cancel)
    {
        if (cancel)
            blob->cancel(&s);
        else
            blob->close(&s);
        if (!s.failed())
            blob = nullptr; // close and cancel release the interface themselves
    }
};

QByteArray readBlob(IAttachment* attachment, ITransaction* transaction, ISC_QUAD id)
{
    Status s;
    BlobGuard guard{attachment->openBlob(&s, transaction, &id, 0, nullptr)};
    s.check();
    QByteArray data;
    std::vector<char> segment(blobSegment);
    for (;;) {
        unsigned got = 0;
        // A stored segment longer than the buffer arrives over several calls. The pieces are
        // appended in order, so segment borders do not matter, and only RESULT_NO_DATA ends the
        // loop without an error.
        const int rc = guard.blob->getSegment(&s, blobSegment, segment.data(), &got);
        s.check();
        if (rc == IStatus::RESULT_NO_DATA)
            break;
        data.append(segment.data(), got);
    }
    guard.finish(s, false);
    s.check();
    return data;
}

ISC_QUAD writeBlob(IAttachment* attachment, ITransaction* transaction, const QByteArray& data)
{
    Status s;
    ISC_QUAD id{};
    // createBlob fills in the id, which later stands for the blob in the parameter message.
    BlobGuard guard{attachment->createBlob(&s, transaction, &id, 0, nullptr)};
    s.check();
    // Empty data writes no segment and makes an empty blob, not a NULL. 70,000 bytes go out as
    // 32,768, 32,768 and 4,464.
    for (qsizetype pos = 0; pos < data.size(); pos += blobSegment) {
        const auto n = static_cast<unsigned>(std::min<qsizetype>(blobSegment, data.size() - pos));
        guard.blob->putSegment(&s, n, data.constData() + pos);
        if (s.failed()) {
            // Report the write's failure, not the outcome of the cancel after it.
            try {
                s.check();
            } catch (const DatabaseError&) {
                Status c;
                guard.finish(c, true);
                throw;
            }
        }
    }
    // The id is handed out only after the close has succeeded, because until then the blob is not
    // complete.
    guard.finish(s, false);
    s.check();
    return id;
}

// The bytes that stand for a value in a text or blob parameter: byte arrays go unchanged,
// everything else as UTF-8 text. inputMetadataFor measures with this and encodeParams writes with
// it, so both have to get the same length for the same value.
QByteArray textBytes(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString().toUtf8();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate).toUtf8();
    // A fixed pattern with a blank between date and time and no zone mark, such as 2024-03-10
    // 02:30:00.000, so that the text shows the wall-clock value alone.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    if (value.metaType() == QMetaType::fromType<ExactTime>())
        return value.value<ExactTime>().toString().toUtf8();
    return value.toString().toUtf8();
}

// Being noreturn, it can end a function that has to return a value, as in toExactTime, and callers
// need no code after it.
[[noreturn]] void badValue(const QString& param, const QVariant& value)
{
    throw DatabaseError(
        QStringLiteral("Conversion error: the value \"%1\" does not suit parameter %2")
            .arg(value.toString(), param));
}

// A date, time or timestamp parameter to the engine's 1/10,000 s, as its wall-clock value.
ExactTime toExactTime(const QVariant& value, const QString& param)
{
    // Each case returns when its value is usable. An invalid date or time, or a text that
    // fromString cannot read, falls out of the switch to badValue.
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        // Date and time are taken as the value shows them, with no conversion between time zones,
        // whether it is held as local time or as UTC.
        const QDateTime dt = value.toDateTime();
        if (dt.isValid())
            return ExactTime(dt.date(), ExactTime::ticksOf(dt.time()));
        break;
    }
    case QMetaType::QDate:
        if (value.toDate().isValid())
            return ExactTime(value.toDate(), 0);
        break;
    case QMetaType::QTime:
        if (value.toTime().isValid())
            return ExactTime(QDate(), ExactTime::ticksOf(value.toTime()));
        break;
    default:
        if (value.metaType() == QMetaType::fromType<ExactTime>())
            return value.value<ExactTime>();
        if (const auto parsed = ExactTime::fromString(value.toString()))
            return *parsed;
    }
    badValue(param, value);
}

// Gives the value in the column's smallest unit: 12.5 at scale 2 is 1250. The limits apply to
// these units, not to the value, so a 16-bit column of scale 2 ends at 327.67, and 400 (40000
// units) raises an overflow.
qint64 toInteger(const QVariant& value, int scale, qint64 low, qint64 high, const QString& param)
{
    auto outOfRange = [&]() {
        return DatabaseError::arithmeticOverflow(
            QStringLiteral("the value %1 is out of range for parameter %2")
                .arg(value.toString(), param));
    };
    bool ok = false;
    qint64 units = 0;
    try {
        units = Decimal::fromVariant(value, scale, &ok).units();
    } catch (const DatabaseError&) {
        // A value that the decimal conversion itself rejects is reported like one beyond the
        // column's limits, with the parameter named.
        throw outOfRange();
    }
    // Tested before the range, because the units mean nothing when the conversion did not succeed.
    if (!ok)
        badValue(param, value);
    if (units < low || units > high)
        throw outOfRange();
    return units;
}

} // namespace

Statement::Statement(Attachment& attachment, TransactionHandle& transaction, const QString& sql)
    : attachment_(attachment), sql_(sql), parsed_(parseNamedParameters(sql))
{
    try {
        prepare(transaction);
    } catch (...) {
        // No destructor runs for a constructor that throws.
        releaseAll();
        throw;
    }
}

void Statement::prepare(TransactionHandle& transaction)
{
    Status s;
    // Length 0 says that the text ends at its null byte. The prefetch flag brings the type and
    // both layouts along with the prepare, sparing further round trips for them.
    handle_ = attachment_.raw()->prepare(&s, transaction.raw(), 0, parsed_.sql.toUtf8().constData(),
                                         SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    s.check();
    kind_ = kindOf(handle_->getType(&s));
    inMeta_ = handle_->getInputMetadata(&s);
    outMeta_ = handle_->getOutputMetadata(&s);
    s.check();
    columns_ = describe(outMeta_);
    // One slot for each distinct name, not for each place it is used. A name that occurs twice has
    // two input fields, and uniqueAt leads both to the same slot.
    paramValues_.resize(static_cast<size_t>(parsed_.uniqueNames.size()));
    inFields_ = layoutsOf(inMeta_);
    outFields_ = layoutsOf(outMeta_);
    const unsigned outLength = outMeta_->getMessageLength(&s);
    s.check();
    outBuffer_.assign(outLength, 0);
    // A null flag of 0 means that a value is present, so the zeroed buffer alone would read as
    // zeros and empty texts before the first run.
    markOutputsNull();
}

Statement::~Statement()
{
    releaseAll();
}

// Also called for a statement whose preparation broke off halfway, so each pointer is tested
// before its release and cleared after it. The cursor goes first because it depends on the
// statement handle.
void Statement::releaseAll()
{
    close();
    // execInMeta_ holds only a layout built by inputMetadataFor, never a second pointer to
    // inMeta_, so no layout is released twice.
    for (IMessageMetadata** meta : {&execInMeta_, &inMeta_, &outMeta_}) {
        if (*meta)
            (*meta)->release();
        *meta = nullptr;
    }
    if (handle_) {
        Status s;
        // A successful free releases the interface itself. After a failed one the release is still
        // owed, and the failure is logged because the destructor comes through here.
        handle_->free(&s);
        if (s.failed()) {
            qCWarning(lcData) << "freeing a statement failed:" << s.text();
            handle_->release();
        }
        handle_ = nullptr;
    }
}

// Only the flags are set. The old data bytes stay in the buffer, which is enough because the
// readers test the flag before they touch the data.
void Statement::markOutputsNull()
{
    for (const MessageField& f : outFields_)
        writeAt<ISC_SHORT>(outBuffer_.data() + f.nullOffset, -1);
}

void Statement::setParam(const QString& name, const QVariant& value)
{
    // The name is looked up in upper case, so id and ID reach the same parameter.
    const qsizetype i = parsed_.uniqueNames.indexOf(name.toUpper());
    if (i < 0)
        throw DatabaseError(QStringLiteral("Parameter %1 not found").arg(name));
    setParamAt(i, value);
}

// The index counts distinct names from 0, while the error message counts from 1.
void Statement::setParamAt(qsizetype index, const QVariant& value)
{
    if (index < 0 || index >= parsed_.uniqueNames.size())
        throw DatabaseError(QStringLiteral("Parameter %1 not found").arg(index + 1));
    // The value is only stored here. Conversion and range checks wait for encodeParams, so an
    // unsuitable value raises in execute or open. Neither of them clears the slots, so a value
    // serves later runs until it is replaced.
    paramValues_[static_cast<size_t>(index)] = value;
}

// Text parameters travel as VARCHAR long enough for the value, so that the server itself
// converts them to the column's type and reports a value too long for its column.
IMessageMetadata* Statement::inputMetadataFor()
{
    const size_t count = inFields_.size();
    // A 0 marks a field that is not text, and the steps below leave its type alone.
    std::vector<unsigned> needed(count, 0);
    bool widen = false;
    for (size_t i = 0; i < count; ++i) {
        const MessageField& f = inFields_[i];
        if (f.type != SQL_TEXT && f.type != SQL_VARYING)
            continue;
        const QVariant& v = paramValues_[static_cast<size_t>(parsed_.uniqueAt[i])];
        const qsizetype size = v.isNull() ? 0 : textBytes(v).size();
        // Longer than any CHAR or VARCHAR: the 16-bit length would wrap and store it cut.
        if (size > qsizetype(maxTextBytes))
            throw DatabaseError::stringTruncation(
                QStringLiteral("the text for parameter %1 is %2 bytes long, longer than a "
                               "text column holds (%3 bytes)")
                    .arg(parsed_.positions[static_cast<qsizetype>(i)])
                    .arg(size)
                    .arg(maxTextBytes));
        const auto bytes = static_cast<unsigned>(size);
        // At least 1, so that an empty text in a field of length 0 is not taken for a field that
        // is not text.
        needed[i] = std::max({bytes, f.length, 1u});
        // A CHAR field switches to VARCHAR even when the value fits, so that the value travels
        // with its own length and not with blanks added.
        if (bytes > f.length || f.type == SQL_TEXT)
            widen = true;
    }
    if (!widen) {
        // execFields_ has to describe the very layout that is returned, because encodeParams takes
        // its offsets and lengths from it.
        execFields_ = inFields_;
        return inMeta_;
    }
    // A widened layout is kept while the values fit. For a 10-byte field a 15-byte text makes room
    // for 30, so a later text of 25 bytes reuses the layout and one of 31 builds a new one. After
    // a run on the plain layout execFields_ holds the plain lengths, so a text too long for its
    // field fails this test and leads to a new layout too.
    if (execInMeta_) {
        bool fits = true;
        for (size_t i = 0; i < count && fits; ++i)
            if (needed[i] && execFields_[i].length < needed[i])
                fits = false;
        if (fits)
            return execInMeta_;
        execInMeta_->release();
        execInMeta_ = nullptr;
    }
    Status s;
    struct BuilderGuard {
        IMetadataBuilder* builder;
        ~BuilderGuard()
        {
            if (builder)
                builder->release();
        }
    } guard{inMeta_->getBuilder(&s)};
    // The builder starts out as a copy of inMeta_, so fields not touched in the loop keep their
    // type and length.
    s.check();
    for (size_t i = 0; i < count; ++i) {
        if (!needed[i])
            continue;
        const auto index = static_cast<unsigned>(i);
        guard.builder->setType(&s, index, SQL_VARYING);
        // Room to grow, so that a slightly longer value next time needs no new layout.
        guard.builder->setLength(&s, index, std::min(needed[i] * 2, maxTextBytes));
        const unsigned charset = inFields_[i].charset;
        // A field without a character set is declared as UTF-8, the encoding in which textBytes
        // writes text, so that the server knows how to convert it.
        guard.builder->setCharSet(&s, index, charset == charsetNone ? charsetUtf8 : charset);
        s.check();
    }
    execInMeta_ = guard.builder->getMetadata(&s);
    s.check();
    // Wider fields move the offsets of the fields after them, so the layout is read back from the
    // finished metadata.
    execFields_ = layoutsOf(execInMeta_);
    return execInMeta_;
}

// Fills inBuffer_ for one run and returns the layout that describes it. The layout still belongs
// to the statement, and the caller must not release it. The transaction is needed because blob
// parameters are written to the server during this call.
IMessageMetadata* Statement::encodeParams(TransactionHandle& transaction)
{
    IMessageMetadata* meta = inputMetadataFor();
    Status s;
    const unsigned count = meta->getCount(&s);
    const unsigned length = meta->getMessageLength(&s);
    s.check();
    // The length follows the chosen layout and can differ from run to run. Zeroing also removes
    // the values of the run before.
    inBuffer_.assign(length, 0);
    for (unsigned i = 0; i < count; ++i) {
        const QString& name = parsed_.positions[static_cast<int>(i)];
        const QVariant& v = paramValues_[static_cast<size_t>(parsed_.uniqueAt[i])];
        const MessageField& f = execFields_[i];
        unsigned char* p = inBuffer_.data() + f.offset;
        const bool isNull = v.isNull() || !v.isValid();
        writeAt<ISC_SHORT>(inBuffer_.data() + f.nullOffset, isNull ? -1 : 0);
        // For a NULL the flag is enough; the data bytes stay zero.
        if (isNull)
            continue;
        switch (f.type) {
        case SQL_VARYING:
        case SQL_TEXT: {
            // The layout was made long enough for the value; never store it cut.
            const QByteArray bytes = textBytes(v);
            if (static_cast<size_t>(bytes.size()) > f.length)
                throw DatabaseError::stringTruncation(
                    QStringLiteral("the text for parameter %1 is longer than its %2 bytes")
                        .arg(name)
                        .arg(f.length));
            unsigned char* text = p;
            // A VARYING starts with a 16-bit byte count, so "abc" is stored as the number 3 and
            // then three bytes. A TEXT has no count and is filled up with blanks to its full
            // length.
            if (f.type == SQL_VARYING) {
                writeAt<ISC_USHORT>(p, static_cast<ISC_USHORT>(bytes.size()));
                text += 2;
            } else {
                std::memset(p, ' ', f.length);
            }
            std::memcpy(text, bytes.constData(), static_cast<size_t>(bytes.size()));
            break;
        }
        // The three integer cases differ in width and limits only. The range check in toInteger
        // comes before the cast, which would otherwise wrap a value that is too large.
        case SQL_SHORT:
            writeAt<ISC_SHORT>(
                p, static_cast<ISC_SHORT>(toInteger(v, -f.scale, INT16_MIN, INT16_MAX, name)));
            break;
        case SQL_LONG:
            writeAt<ISC_LONG>(
                p, static_cast<ISC_LONG>(toInteger(v, -f.scale, INT32_MIN, INT32_MAX, name)));
            break;
        case SQL_INT64:
            writeAt<ISC_INT64>(p, toInteger(v, -f.scale, INT64_MIN, INT64_MAX, name));
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            bool ok = true;
            const double d = v.metaType() == QMetaType::fromType<Decimal>()
                                 ? v.value<Decimal>().toDouble()
                                 : v.toDouble(&ok);
            if (!ok)
                badValue(name, v);
            if (f.type == SQL_FLOAT)
                writeAt<float>(p, static_cast<float>(d));
            else
                writeAt<double>(p, d);
            break;
        }
        case SQL_TYPE_DATE: {
            const ExactTime t = toExactTime(v, name);
            // A time alone has no date to send and is refused. A timestamp is accepted and gives
            // its date, without the time of day.
            if (t.isTimeOnly())
                badValue(name, v);
            writeAt<ISC_DATE>(p, fromDate(t.date()));
            break;
        }
        case SQL_TYPE_TIME:
            // Only the ticks since midnight are sent; the date of a timestamp value is left out.
            writeAt<ISC_TIME>(p, static_cast<ISC_TIME>(toExactTime(v, name).ticks()));
            break;
        case SQL_TIMESTAMP: {
            const ExactTime t = toExactTime(v, name);
            // A time alone lies on the engine's day 0, as a date alone lies at midnight.
            ISC_TIMESTAMP ts{t.isTimeOnly() ? 0 : fromDate(t.date()),
                             static_cast<ISC_TIME>(t.ticks())};
            writeAt<ISC_TIMESTAMP>(p, ts);
            break;
        }
        case SQL_BOOLEAN: {
            // For a text, toBool gives false only when it is empty, "0" or "false", so "No" would
            // count as true. Texts therefore go through booleanFromText, and one it does not know
            // raises an error.
            bool b = v.toBool();
            if (v.metaType().id() == QMetaType::QString ||
                v.metaType().id() == QMetaType::QByteArray) {
                const std::optional<bool> text = booleanFromText(v.toString());
                if (!text)
                    badValue(name, v);
                b = *text;
            }
            writeAt<FB_BOOLEAN>(p, b ? FB_TRUE : FB_FALSE);
            break;
        }
        case SQL_BLOB:
            // The content goes to the server first, as a blob of its own, and the message carries
            // only its id.
            writeAt<ISC_QUAD>(p, writeBlob(attachment_.raw(), transaction.raw(), textBytes(v)));
            break;
        // Such a parameter only asks whether the value is NULL, and the flag written above already
        // answers that.
        case SQL_NULL:
            break;
        default:
            badValue(name, v);
        }
    }
    return meta;
}

int Statement::execute(TransactionHandle& transaction)
{
    // Selects are left out whatever their text. For other statements SchemaChanges judges the SQL
    // and is told before the run and again after it; a run that raises reaches only the first
    // call.
    const bool changesSchema = kind_ != StatementKind::Select &&
                               kind_ != StatementKind::SelectForUpdate && SchemaChanges::may(sql_);
    if (changesSchema)
        SchemaChanges::tell();
    // An open cursor shares outBuffer_ with this run. Closing it also makes valueIn take blobs
    // from outputBlobs_, which it does only while cursor_ is null.
    close();
    // Cleared before anything can raise, so that a failed run does not leave the blobs of an
    // earlier one behind.
    outputBlobs_.clear();
    IMessageMetadata* meta = encodeParams(transaction);
    // What the server does not fill stays NULL: a singleton select without a row.
    markOutputsNull();
    Status s;
    int count = 0;
    if (kind_ == StatementKind::Select || kind_ == StatementKind::SelectForUpdate) {
        // A select run for its first row: outputs hold that row.
        IResultSet* rs =
            handle_->openCursor(&s, transaction.raw(), meta, inBuffer_.data(), outMeta_, 0);
        s.check();
        const int rc = rs->fetchNext(&s, outBuffer_.data());
        if (s.failed()) {
            // The fetch's error (division by zero, a lock conflict) is the answer.
            markOutputsNull();
            // The close gets its own status, so that the fetch's error stays in s for the check
            // below.
            Status c;
            rs->close(&c);
            if (c.failed())
                rs->release();
            s.check();
        }
        if (rc != IStatus::RESULT_OK)
            markOutputsNull();
        // A successful close releases the cursor itself; after a failed one it is released here.
        // The check comes last, so that raising does not skip the release.
        rs->close(&s);
        if (s.failed())
            rs->release();
        s.check();
        // Says whether there was a row, not how many the query would give: a select matching 500
        // rows returns 1.
        count = rc == IStatus::RESULT_OK ? 1 : 0;
    } else {
        // A statement without output columns gets no output buffer. One with them, such as an
        // INSERT with RETURNING, puts its single row into outBuffer_.
        handle_->execute(&s, transaction.raw(), meta, inBuffer_.data(), outMeta_,
                         columns_.isEmpty() ? nullptr : outBuffer_.data());
        s.check();
        const ISC_UINT64 affected = handle_->getAffectedRecords(&s);
        s.check();
        count = static_cast<int>(affected);
    }
    // Read at once, because the caller may end the transaction before asking for the value, and a
    // blob id can only be opened inside a transaction.
    readOutputBlobs(transaction);
    if (changesSchema)
        SchemaChanges::tell();
    return count;
}

void Statement::readOutputBlobs(TransactionHandle& transaction)
{
    // One entry for each column, so that a column's index serves here too. Entries of NULL blobs
    // and of other types stay empty.
    outputBlobs_.assign(outFields_.size(), QVariant());
    for (size_t i = 0; i < outFields_.size(); ++i) {
        const MessageField& f = outFields_[i];
        if (f.type != SQL_BLOB || readAt<ISC_SHORT>(outBuffer_.data() + f.nullOffset) != 0)
            continue;
        const QByteArray data = readBlob(attachment_.raw(), transaction.raw(),
                                         readAt<ISC_QUAD>(outBuffer_.data() + f.offset));
        // Subtype 1 is text and is decoded as UTF-8; other subtypes stay raw bytes.
        outputBlobs_[i] = f.subType == 1 ? QVariant(QString::fromUtf8(data)) : QVariant(data);
    }
}

// Starts a run like execute but leaves the cursor open and fetches nothing, so values read as NULL
// until the first successful fetch.
void Statement::open(TransactionHandle& transaction)
{
    close();
    outputBlobs_.clear();
    IMessageMetadata* meta = encodeParams(transaction);
    markOutputsNull();
    Status s;
    cursor_ = handle_->openCursor(&s, transaction.raw(), meta, inBuffer_.data(), outMeta_, 0);
    s.check();
    // valueIn reads blobs in this transaction while the rows are stepped through, so a reference
    // is held until close. It is taken only once the cursor has opened.
    cursorTransaction_.assign(transaction.raw());
}

bool Statement::fetch()
{
    if (!cursor_)
        return false;
    Status s;
    // The new row replaces the old one in outBuffer_, so anything still needed from the old row
    // has to be read before this call.
    const int rc = cursor_->fetchNext(&s, outBuffer_.data());
    s.check();
    // After the last row the values read as NULL instead of repeating that row. The cursor stays
    // open until close, a new run or the destructor.
    if (rc != IStatus::RESULT_OK)
        markOutputsNull();
    return rc == IStatus::RESULT_OK;
}

void Statement::close()
{
    cursorTransaction_.reset();
    if (!cursor_)
        return;
    Status s;
    cursor_->close(&s);
    // Logged and not raised, because the destructor also closes through here and must not throw.
    if (s.failed()) {
        qCWarning(lcData) << "closing a cursor failed:" << s.text();
        cursor_->release();
    }
    cursor_ = nullptr;
}

QVariant Statement::value(int column) const
{
    return valueIn(outBuffer_.data(), column);
}

// Reads a value without building a QVariant. base may be any buffer laid out like the output
// message. Types it does not cover, such as scaled numbers, raw bytes, floats and blobs, come back
// with the kind of a fresh RawValue, and valueIn can read those.
RawValue Statement::rawIn(const unsigned char* base, int column) const
{
    RawValue raw;
    if (column < 0 || column >= columns_.size())
        throw DatabaseError(QStringLiteral("Column %1 out of range").arg(column));
    const MessageField& f = outFields_[static_cast<size_t>(column)];
    if (readAt<ISC_SHORT>(base + f.nullOffset) != 0) {
        raw.kind = RawValue::Kind::Null;
        return raw;
    }
    const unsigned char* p = base + f.offset;
    switch (f.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        if (f.charset == charsetOctets)
            return raw;
        raw.kind = RawValue::Kind::Text;
        if (f.type == SQL_VARYING) {
            // Points into the row buffer without copying, so it holds only until that buffer is
            // overwritten. There is no null byte at the end; size gives the length.
            raw.text = reinterpret_cast<const char*>(p + 2);
            raw.size = readAt<ISC_USHORT>(p);
        } else {
            raw.text = reinterpret_cast<const char*>(p);
            raw.size = f.length;
            // The server fills a CHAR up with blanks: "ab" in a 5-byte field has a size of 2, and
            // a field of blanks alone has a size of 0.
            while (raw.size > 0 && p[raw.size - 1] == ' ')
                --raw.size;
        }
        return raw;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // The bare integer would lose its decimals: 12.50 is stored as 1250 with a scale of -2.
        if (f.scale)
            return raw;
        raw.kind = RawValue::Kind::Integer;
        raw.integer = f.type == SQL_SHORT  ? readAt<ISC_SHORT>(p)
                      : f.type == SQL_LONG ? readAt<ISC_LONG>(p)
                                           : readAt<ISC_INT64>(p);
        return raw;
    case SQL_TYPE_DATE:
        raw.kind = RawValue::Kind::Date;
        raw.julianDay = firebirdDateEpoch + readAt<ISC_DATE>(p);
        return raw;
    case SQL_TIMESTAMP: {
        const auto ts = readAt<ISC_TIMESTAMP>(p);
        raw.kind = RawValue::Kind::Timestamp;
        raw.julianDay = firebirdDateEpoch + ts.timestamp_date;
        raw.ticks = ts.timestamp_time;
        return raw;
    }
    default:
        return raw;
    }
}

// Decodes one column of any buffer laid out like the output message. NULL gives an invalid
// QVariant, and so does a type the switch does not know.
QVariant Statement::valueIn(const unsigned char* base, int column) const
{
    if (column < 0 || column >= columns_.size())
        throw DatabaseError(QStringLiteral("Column %1 out of range").arg(column));
    const MessageField& f = outFields_[static_cast<size_t>(column)];
    if (readAt<ISC_SHORT>(base + f.nullOffset) != 0)
        return QVariant();
    const unsigned char* p = base + f.offset;
    switch (f.type) {
    case SQL_TEXT: {
        // Raw bytes keep their full length, since a trailing 0x20 may be data and not filling.
        if (f.charset == charsetOctets)
            return QByteArray(reinterpret_cast<const char*>(p), f.length);
        // CHAR values lose their trailing blanks; VARCHAR values are kept exactly as stored.
        qsizetype n = f.length;
        while (n > 0 && p[n - 1] == ' ')
            --n;
        return QString::fromUtf8(reinterpret_cast<const char*>(p), n);
    }
    case SQL_VARYING: {
        const ISC_USHORT n = readAt<ISC_USHORT>(p);
        if (f.charset == charsetOctets)
            return QByteArray(reinterpret_cast<const char*>(p + 2), n);
        return QString::fromUtf8(reinterpret_cast<const char*>(p + 2), n);
    }
    case SQL_SHORT:
        // A scaled integer becomes a Decimal of its units and decimals, so 1250 with a scale of -2
        // is exactly 12.50 and never passes through a double.
        if (f.scale)
            return QVariant::fromValue(Decimal(readAt<ISC_SHORT>(p), -f.scale));
        return QVariant(static_cast<int>(readAt<ISC_SHORT>(p)));
    case SQL_LONG:
        if (f.scale)
            return QVariant::fromValue(Decimal(readAt<ISC_LONG>(p), -f.scale));
        return QVariant(static_cast<int>(readAt<ISC_LONG>(p)));
    case SQL_INT64:
        if (f.scale)
            return QVariant::fromValue(Decimal(readAt<ISC_INT64>(p), -f.scale));
        return QVariant(static_cast<qlonglong>(readAt<ISC_INT64>(p)));
    case SQL_FLOAT:
        return QVariant(static_cast<double>(readAt<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(readAt<double>(p));
    case SQL_TYPE_DATE:
        return QVariant(toDate(readAt<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return timeValue(QDate(), readAt<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = readAt<ISC_TIMESTAMP>(p);
        return timeValue(toDate(ts.timestamp_date), ts.timestamp_time);
    }
    case SQL_BOOLEAN:
        return QVariant(readAt<FB_BOOLEAN>(p) != FB_FALSE);
    case SQL_BLOB: {
        // Without a cursor the row came from execute, which has already read its blobs. open
        // empties that list, so once a cursor is closed its blobs can no longer be read and this
        // raises.
        if (!cursor_) {
            if (static_cast<size_t>(column) < outputBlobs_.size())
                return outputBlobs_[static_cast<size_t>(column)];
            throw DatabaseError(QStringLiteral("A blob can only be read inside its transaction"));
        }
        // Read from the server each time the value is asked for, in the transaction the cursor was
        // opened with; nothing is kept for a second call.
        const QByteArray data =
            readBlob(attachment_.raw(), cursorTransaction_.get(), readAt<ISC_QUAD>(p));
        if (f.subType == 1)
            return QString::fromUtf8(data);
        return data;
    }
    default:
        return QVariant();
    }
}

// Decodes the whole current row, so with an open cursor it also fetches the content of each blob
// column that is not NULL.
QVariantList Statement::row() const
{
    QVariantList values;
    values.reserve(columns_.size());
    for (int i = 0; i < columns_.size(); ++i)
        values << value(i);
    return values;
}

} // namespace fire::fb
