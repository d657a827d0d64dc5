/*
 * Wraps the Firebird client interfaces for attachments and transactions and turns engine failures
 * into exceptions through Status::check(). Connection and transaction settings are collected in a
 * ParamBlock, whose bytes go to the call that opens the handle. Attachment and TransactionHandle
 * then own that handle and set it to null once it is gone, so their destructors know whether
 * anything is left to end. Attachments also enter a process-wide list under a mutex, through which
 * cancelAll() reaches them from other threads. A transaction keeps a reference to its attachment,
 * which has to outlive it.
 */
#include "platform/data/firebird/Firebird.h"
#include "platform/data/firebird/DatabaseDrop.h"
#include "platform/data/firebird/SchemaChanges.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/Status.h"
#include "platform/data/firebird/UserNamesReply.h"
#include "platform/os/LogCategories.h"

#include <algorithm>
#include <ibase.h>
#include <mutex>
#include <vector>

using namespace Firebird;

namespace fire::fb {

namespace {

// Parameter block of an attach or create, with every text as UTF-8.
class ParamBlock {
public:
    // The kind picks the set of tags: DPB for an attach or create, TPB for a transaction. The
    // builder is owned from here on and disposed by the destructor.
    explicit ParamBlock(unsigned kind)
    {
        Status s;
        builder_ = master()->getUtilInterface()->getXpbBuilder(&s, kind, nullptr, 0);
        s.check();
    }
    ~ParamBlock() { builder_->dispose(); }
    void text(unsigned char tag, const QString& value)
    {
        Status s;
        // The temporary UTF-8 array lives to the end of this full expression, so the pointer holds
        // for the whole call.
        builder_->insertString(&s, tag, value.toUtf8().constData());
        s.check();
    }
    void number(unsigned char tag, int value)
    {
        Status s;
        builder_->insertInt(&s, tag, value);
        s.check();
    }
    void flag(unsigned char tag)
    {
        Status s;
        builder_->insertTag(&s, tag);
        s.check();
    }
    unsigned length()
    {
        Status s;
        const unsigned n = builder_->getBufferLength(&s);
        s.check();
        return n;
    }
    // The bytes belong to the builder: use them while this ParamBlock lives and before another tag
    // is inserted.
    const unsigned char* buffer()
    {
        Status s;
        const unsigned char* b = builder_->getBuffer(&s);
        s.check();
        return b;
    }

private:
    IXpbBuilder* builder_;
};

// Shared by attach and create, so that both log in alike. An empty user, password or role is left
// out of the block instead of being sent as an empty text.
void fillLogin(ParamBlock& dpb, const ConnectionParams& params)
{
    if (!params.user.isEmpty())
        dpb.text(isc_dpb_user_name, params.user);
    if (!params.password.isEmpty())
        dpb.text(isc_dpb_password, params.password);
    if (!params.role.isEmpty())
        dpb.text(isc_dpb_sql_role_name, params.role);
    // Has to match the toUtf8() with which execute() passes its SQL, or letters outside ASCII
    // would be misread.
    dpb.text(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    // A server that accepts the connection and never answers must not hold the program.
    dpb.number(isc_dpb_connect_timeout, validTimeout(params.connectTimeoutSeconds));
}

// Every attachment of the process, for a cancel from another thread: an attachment leaves
// the list before it detaches, so a cancel never reaches a detached one.
struct LiveAttachments {
    std::mutex mutex;
    std::vector<IAttachment*> handles;
};

// Allocated on first use and not deleted, so that an Attachment destroyed during static teardown
// can still lock the mutex in forget().
LiveAttachments& live()
{
    static LiveAttachments* instance = new LiveAttachments; // outlives every attachment
    return *instance;
}

// Waits for a cancelAll() in progress, which holds the same mutex. A handle that is not in the
// list changes nothing.
void forget(IAttachment* handle)
{
    LiveAttachments& l = live();
    const std::lock_guard lock(l.mutex);
    l.handles.erase(std::remove(l.handles.begin(), l.handles.end(), handle), l.handles.end());
}

} // namespace

Attachment::Attachment(IAttachment* handle, ConnectionParams params)
    : handle_(handle), params_(std::move(params))
{
    LiveAttachments& l = live();
    const std::lock_guard lock(l.mutex);
    l.handles.push_back(handle_);
}

void Attachment::cancelAll()
{
    LiveAttachments& l = live();
    const std::lock_guard lock(l.mutex);
    // The lock is held through the whole loop, so a detach() on another thread stops in forget()
    // and cannot free a handle the loop has yet to reach.
    for (IAttachment* handle : l.handles) {
        Status s;
        // An attachment with nothing running answers with an error of its own: nothing to do.
        handle->cancelOperation(&s, fb_cancel_raise);
    }
}

void Attachment::cancel()
{
    Status s;
    // With nothing running the engine answers that there is nothing to cancel.
    handle_->cancelOperation(&s, fb_cancel_raise);
}

void Attachment::forgetCancel()
{
    // Disabling the delivery drops a cancel still pending; it is enabled again at once.
    Status s;
    handle_->cancelOperation(&s, fb_cancel_disable);
    // A status of its own, and neither one is checked: delivery is enabled again whatever the
    // first call answered.
    Status enable;
    handle_->cancelOperation(&enable, fb_cancel_enable);
}

namespace {

// Returns a bare handle that is not in the live list. The caller has to wrap it, as attach() does,
// or end it itself, as dropDatabase() does.
IAttachment* attachHandle(const ConnectionParams& params)
{
    ParamBlock dpb(IXpbBuilder::DPB);
    fillLogin(dpb, params);
    Status s;
    IProvider* provider = master()->getDispatcher();
    IAttachment* handle = provider->attachDatabase(&s, params.database.toUtf8().constData(),
                                                   dpb.length(), dpb.buffer());
    // Released before check(), which can throw and would then skip it.
    provider->release();
    s.check();
    return handle;
}

} // namespace

std::unique_ptr<Attachment> Attachment::attach(const ConnectionParams& params)
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Attachment>(new Attachment(attachHandle(params), params));
}

void dropDatabase(const ConnectionParams& params)
{
    IAttachment* handle = attachHandle(params);
    Status s;
    // A dropped database releases its handle; one that could not be dropped is detached.
    handle->dropDatabase(&s);
    // The caller is to learn why the drop failed, so the detach gets a separate status and the
    // first one is raised last. The handle is released by hand only when the detach fails too, as
    // a successful one already gives it up.
    if (s.failed()) {
        Status d;
        handle->detach(&d);
        if (d.failed())
            handle->release();
        s.check();
    }
}

std::unique_ptr<Attachment> Attachment::create(const ConnectionParams& params, int pageSize)
{
    ParamBlock dpb(IXpbBuilder::DPB);
    fillLogin(dpb, params);
    dpb.number(isc_dpb_page_size, pageSize);
    dpb.number(isc_dpb_sql_dialect, 3);
    dpb.text(isc_dpb_set_db_charset, QStringLiteral("UTF8"));
    Status s;
    IProvider* provider = master()->getDispatcher();
    IAttachment* handle = provider->createDatabase(&s, params.database.toUtf8().constData(),
                                                   dpb.length(), dpb.buffer());
    provider->release();
    s.check();
    return std::unique_ptr<Attachment>(new Attachment(handle, params));
}

Attachment::~Attachment()
{
    try {
        detach();
    } catch (const DatabaseError& e) {
        // A broken connection cannot be detached cleanly; the handle is gone either way.
        qCWarning(lcData) << "detach failed:" << e.message();
    }
}

void Attachment::detach()
{
    if (!handle_)
        return;
    forget(handle_);
    Status s;
    handle_->detach(&s);
    if (s.failed()) {
        handle_->release();
        // Set to null before check() throws, so that a second detach() or the destructor finds
        // nothing left to do.
        handle_ = nullptr;
        s.check();
    }
    handle_ = nullptr;
}

void Attachment::execute(TransactionHandle& transaction, const QString& sql)
{
    const bool changesSchema = SchemaChanges::may(sql);
    if (changesSchema)
        SchemaChanges::tell();
    Status s;
    handle_->execute(&s, transaction.raw(), 0, sql.toUtf8().constData(), SQL_DIALECT_V6, nullptr,
                     nullptr, nullptr, nullptr);
    // A failed statement throws here, so the listeners then hear only the call made before it.
    s.check();
    if (changesSchema)
        SchemaChanges::tell();
}

QStringList Attachment::attachedUserNames()
{
    return UserNamesReply::ask(handle_).names;
}

TransactionHandle::TransactionHandle(Attachment& attachment, bool readOnly)
    : attachment_(attachment), handle_(nullptr)
{
    ParamBlock tpb(IXpbBuilder::TPB);
    tpb.flag(readOnly ? isc_tpb_read : isc_tpb_write);
    tpb.flag(isc_tpb_read_committed);
    tpb.flag(isc_tpb_rec_version);
    tpb.flag(isc_tpb_wait);
    // Limits the wait requested by the tag above. A setting of 0 or 3601 becomes 10 s, while 3600
    // is kept.
    tpb.number(isc_tpb_lock_timeout, validTimeout(attachment.params().lockTimeoutSeconds));
    Status s;
    handle_ = attachment.raw()->startTransaction(&s, tpb.length(), tpb.buffer());
    s.check();
}

TransactionHandle::~TransactionHandle()
{
    if (!handle_)
        return;
    Status s;
    // A failure is logged and not raised, as a destructor must not throw.
    handle_->rollback(&s);
    if (s.failed()) {
        qCWarning(lcData) << "rollback on release failed:" << s.text();
        handle_->release();
    }
}

void TransactionHandle::commit()
{
    if (!handle_)
        throw DatabaseError(QStringLiteral("No transaction is active"));
    Status s;
    handle_->commit(&s);
    // A failed commit throws with handle_ still set: isActive() stays true, and rollback() or the
    // destructor can end the transaction.
    s.check();
    handle_ = nullptr;
}

// Does nothing without an active transaction, so it may follow a successful commit() or another
// rollback(), whereas a second commit() throws.
void TransactionHandle::rollback()
{
    if (!handle_)
        return;
    Status s;
    handle_->rollback(&s);
    if (s.failed()) {
        handle_->release();
        handle_ = nullptr;
        s.check();
    }
    handle_ = nullptr;
}

} // namespace fire::fb
