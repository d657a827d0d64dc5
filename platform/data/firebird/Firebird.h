#pragma once

#include "platform/data/firebird/FbRef.h"
#include "platform/data/firebird/FbTypes.h"

#include <memory>
#include <QList>
#include <QVariant>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace fire::fb {

class TransactionHandle;

// Where one value lies in a message buffer, and how it is stored there.
struct MessageField {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// One attachment to a database file, embedded or on a server. Every text goes as UTF-8.
class Attachment {
public:
    static std::unique_ptr<Attachment> attach(const ConnectionParams& params);
    // Creates a new database file (UTF8 default character set) and attaches to it.
    static std::unique_ptr<Attachment> create(const ConnectionParams& params, int pageSize = 8192);

    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    void detach();
    bool isAttached() const { return handle_ != nullptr; }
    // Cancels what every attachment of the process is running (a statement waiting on a
    // lock, a long fetch): the call fails with the engine's cancel error. Safe from any
    // thread, also while the attachments are busy on others.
    static void cancelAll();
    // Cancels what this attachment is running, from another thread while the call runs:
    // the call fails with the engine's cancel error.
    void cancel();
    // Drops a cancel that came as the call it was meant for ended, so that the next call
    // on this attachment runs.
    void forgetCancel();
    const ConnectionParams& params() const { return params_; }

    // Runs one statement without parameters or results (DDL, SET GENERATOR, ...).
    void execute(TransactionHandle& transaction, const QString& sql);
    // The user names of every attachment to this database, this one included.
    QStringList attachedUserNames();

    Firebird::IAttachment* raw() const { return handle_; }

private:
    Attachment(Firebird::IAttachment* handle, ConnectionParams params);
    Firebird::IAttachment* handle_;
    ConnectionParams params_;
};

// A transaction: read committed, record version, waiting on locks up to the lock timeout.
// Rolled back on destruction when still active.
class TransactionHandle {
public:
    explicit TransactionHandle(Attachment& attachment, bool readOnly = false);
    ~TransactionHandle();
    TransactionHandle(const TransactionHandle&) = delete;
    TransactionHandle& operator=(const TransactionHandle&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return handle_ != nullptr; }

    Attachment& attachment() const { return attachment_; }
    Firebird::ITransaction* raw() const { return handle_; }

private:
    Attachment& attachment_;
    Firebird::ITransaction* handle_;
};

// A column of a kept row as the engine wrote it, for readers that test many values and
// need no QVariant for the common kinds; anything else is Other and is read by valueIn().
struct RawValue {
    enum class Kind { Null, Text, Integer, Timestamp, Date, Other };
    Kind kind = Kind::Other;
    // Text: the UTF-8 bytes, a CHAR's trailing blanks dropped as valueIn() drops them.
    const char* text = nullptr;
    qsizetype size = 0;
    // Integer: a whole number without a scale.
    qint64 integer = 0;
    // Timestamp and Date: the Julian day; Timestamp also the time of day in 1/10000 s.
    qint64 julianDay = 0;
    qint64 ticks = 0;
};

// A prepared statement with named parameters (":NAME"). It outlives transactions: prepare
// once, execute it in any transaction of its attachment, any number of times.
class Statement {
public:
    Statement(Attachment& attachment, TransactionHandle& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    StatementKind kind() const { return kind_; }
    const QString& sql() const { return sql_; }

    // Parameter names in order of first use, upper case; the same name may stand twice.
    const QStringList& paramNames() const { return parsed_.uniqueNames; }
    void setParam(const QString& name, const QVariant& value);
    // The same for the parameter at that place of paramNames(), for statements of many.
    void setParamAt(qsizetype index, const QVariant& value);

    const QList<Column>& columns() const { return columns_; }

    // Runs the statement without a cursor; output values (EXECUTE PROCEDURE, RETURNING, the
    // first row of a SELECT) are read with value() afterwards, NULL when there was no row.
    // Returns the number of rows changed (of a SELECT: 1 for a row, 0 for none); a failure
    // of the statement or of its fetch raises.
    int execute(TransactionHandle& transaction);

    // Opens a cursor; fetch() moves to the next row and answers false at the end.
    void open(TransactionHandle& transaction);
    bool fetch();
    void close();
    bool isOpen() const { return cursor_ != nullptr; }
    // The value of a column of the current row (or of the outputs after execute).
    QVariant value(int column) const;
    // All values of the current row.
    QVariantList row() const;
    // The current row as the engine wrote it, to be kept and read later with valueIn().
    const std::vector<unsigned char>& rowBytes() const { return outBuffer_; }
    // The value of a column in a row kept from rowBytes() of this statement; a blob column
    // only while the cursor is open, as its value is read through the cursor's transaction.
    QVariant valueIn(const unsigned char* row, int column) const;
    RawValue rawIn(const unsigned char* row, int column) const;

private:
    void prepare(TransactionHandle& transaction);
    void releaseAll();
    void markOutputsNull();
    void readOutputBlobs(TransactionHandle& transaction);
    Firebird::IMessageMetadata* encodeParams(TransactionHandle& transaction);
    Firebird::IMessageMetadata* inputMetadataFor();

    Attachment& attachment_;
    QString sql_;
    ParsedSql parsed_;
    Firebird::IStatement* handle_ = nullptr;
    Firebird::IMessageMetadata* inMeta_ = nullptr;
    Firebird::IMessageMetadata* outMeta_ = nullptr;
    Firebird::IMessageMetadata* execInMeta_ = nullptr; // widened for long texts
    Firebird::IResultSet* cursor_ = nullptr;
    // The open cursor's transaction, for its blobs; counted, so it cannot dangle.
    Ref<Firebird::ITransaction> cursorTransaction_;
    StatementKind kind_ = StatementKind::Other;
    QList<Column> columns_;
    std::vector<QVariant> paramValues_;    // one per unique name
    std::vector<MessageField> inFields_;   // as prepared
    std::vector<MessageField> execFields_; // of the metadata the last execute used
    std::vector<MessageField> outFields_;
    std::vector<unsigned char> inBuffer_;
    std::vector<unsigned char> outBuffer_;
    // Blob outputs of the last execute, read while its transaction was at hand.
    std::vector<QVariant> outputBlobs_;
};

} // namespace fire::fb
