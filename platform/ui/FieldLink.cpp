#include "platform/ui/FieldLink.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/ControlCaption.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ReadOnlyBoxes.h"
#include "platform/ui/SelectOnEntry.h"
#include "platform/ui/TypedValues.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <utility>

namespace fire {

namespace {

// What a user does to change a control; focus moves and dialog keys still pass.
bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return false;
        default:
            return true;
        }
    default:
        return false;
    }
}

// The user moved the focus on: a key or a click, not the program.
bool userMovedOn(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

FieldLink::FieldLink(QWidget* control, DataSource* source, const QString& fieldName,
                     bool controlReadOnly)
    : QObject(control), control_(control), boundType_(control->metaObject()), source_(source),
      fieldName_(fieldName), ownReadOnly_(controlReadOnly)
{
    // One link per control: binding again replaces the old link, and the control's own
    // read-only state is the one the old link was given, not what the old link set.
    const auto links = control->findChildren<FieldLink*>(QString(), Qt::FindDirectChildrenOnly);
    for (FieldLink* other : links) {
        if (other == this)
            continue;
        ownReadOnly_ = other->ownReadOnly_;
        delete other;
    }
    control->installEventFilter(this);
    // A bound box entered by a click selects its text as Tab does, in every program.
    SelectOnEntry::install();
    // A box that takes no typing looks so, in every program.
    ReadOnlyBoxes::install();
    watchWindow();
    if (source) {
        connect(source, &DataSource::dataSetChanged, this, [this] {
            attach();
            refresh(true);
        });
    }
    attach();
}

bool FieldLink::controlIsGoing() const
{
    // A class a base of the one bound: the derived parts are destroyed already.
    const QMetaObject* now = control_->metaObject();
    return now != boundType_ && boundType_->inherits(now);
}

void FieldLink::watchWindow()
{
    AcceptButtons::watch(control_->window());
}

FieldLink* FieldLink::of(const QWidget* control)
{
    return control ? control->findChild<FieldLink*>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

DataSet* FieldLink::dataSet() const
{
    return DataSource::dataSetOf(source_);
}

Field* FieldLink::field() const
{
    const DataSet* dataSet = this->dataSet();
    return dataSet ? dataSet->findField(fieldName_) : nullptr;
}

void FieldLink::setReadOnly(bool on)
{
    ownReadOnly_ = on;
    readOnly_ = computeReadOnly(field());
    applyReadOnly(readOnly_);
}

QString FieldLink::caption() const
{
    if (!caption_.isEmpty())
        return caption_;
    lookUpLabel();
    if (!label_.isEmpty())
        return label_;
    const Field* field = this->field();
    return field ? field->label() : fieldName_;
}

bool FieldLink::lookUpLabel() const
{
    // Once, and only in a window on screen: a window being freed (its boxes still give up
    // the focus) has lost part of its children.
    if (labelLooked_ || !caption_.isEmpty() || !control_->window()->isVisible())
        return false;
    labelLooked_ = true;
    label_ = ControlCaption::of(control_);
    return !label_.isEmpty();
}

void FieldLink::write(Field& field)
{
    const QScopedValueRollback guard(writing_, true);
    // A refusal names the control as the user knows it, not the column.
    const QScopedValueRollback label(field.displayLabel, caption());
    writeValue(field);
}

void FieldLink::updateRecord()
{
    if (!modified_)
        return;
    DataSet* dataSet = this->dataSet();
    Field* field = this->field();
    if (!dataSet || !field || readOnly_) {
        refresh(true);
        return;
    }
    if (!dataSet->isEditing())
        dataSet->edit();
    try {
        write(*field);
    } catch (const DatabaseError&) {
        // A box written before its window was shown has not looked for its label; a refused
        // value is not assigned, so writing it again only words the refusal anew.
        if (!lookUpLabel())
            throw;
        write(*field);
    }
    modified_ = false;
    // Shows the value as the field keeps it.
    refresh(false);
}

void FieldLink::reset()
{
    refresh(true);
}

bool FieldLink::userChanged()
{
    if (loading_)
        return false;
    DataSet* dataSet = this->dataSet();
    if (readOnly_ || !dataSet || !field()) {
        refresh(true);
        return false;
    }
    if (!dataSet->isEditing()) {
        // What edit() announces (a new row on an empty dataset, the state) must not
        // replace what the user typed.
        modified_ = true;
        try {
            const QScopedValueRollback guard(entering_, true);
            dataSet->edit();
        } catch (const std::exception& e) {
            refresh(true);
            Messages::showException(e);
            return false;
        }
        if (!dataSet->isEditing()) {
            refresh(true);
            return false;
        }
    }
    modified_ = true;
    refusalShown_ = false;
    return true;
}

void FieldLink::userChose()
{
    if (userChanged())
        finishEditing();
}

void FieldLink::finishEditing()
{
    // A window going away (Cancel, Escape, the close box, its destructor) takes nothing of
    // it: what its OK did not take goes with the window, without a refusal after Cancel and
    // without reaching a window half destroyed.
    const QWidget* window = control_->window();
    if (window->isHidden() && window->isVisible())
        return;
    // Another window coming up over this one, or a click on OK (whose press reads the text
    // and tells a refusal, once): the text is taken, a refusal left to them.
    if (windowAway_ || AcceptButtons::clickedOnto(leftBy_, window)) {
        writeQuietly();
        return;
    }
    try {
        updateRecord();
        refusalShown_ = false;
    } catch (const std::exception& e) {
        // The change stays pending; the post will refuse it again. Leaving a control also
        // finishes its editing: the user hears of one refused text once.
        if (refusalShown_)
            return;
        refusalShown_ = true;
        Messages::showException(e);
    }
}

void FieldLink::writeQuietly()
{
    try {
        updateRecord();
    } catch (const std::exception&) {
        // Still pending: the next leaving or post refuses it.
    }
}

bool FieldLink::eventFilter(QObject* watched, QEvent* event)
{
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if ((watched == control_ || (focus && focusParts_.contains(watched))) && !controlIsGoing()) {
        if (event->type() == QEvent::FocusOut) {
            // A popup (list, calendar, context menu) is still part of the editing.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The focus moving on to another part of the control stays in the box.
            movingWithin_ = reason != Qt::PopupFocusReason && holdsFocus();
            if (reason != Qt::PopupFocusReason && !movingWithin_) {
                // Another window coming up (a question, a message) takes the text, but a text
                // it refuses is told when the box is left or OK reads it, not over that window
                // (the box's own editing-finished comes after this, while it is still away).
                windowAway_ = reason == Qt::ActiveWindowFocusReason;
                leftBy_ = reason;
                finishEditing();
                // A click on OK: its press tells a refusal and puts the focus back.
                const bool toAccept = AcceptButtons::clickedOnto(reason, control_->window());
                // Another window (a message box) coming up is no leaving of the box.
                if (!modified_ && reason != Qt::ActiveWindowFocusReason)
                    emit left();
                // A refused text is retyped where it was typed, not in the next box.
                else if (modified_ && userMovedOn(reason) && !toAccept)
                    returnAfterRefusal();
            }
            // The window's reaction may have bound the control again, which frees this link.
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            // A control made before its window was: the window is known by now.
            watchWindow();
            windowAway_ = false;
            leftBy_ = Qt::OtherFocusReason;
            // From another part of the control the focus was in the box all along.
            if (std::exchange(movingWithin_, false))
                return false;
            // Back in the box, leaving it with the text still refused tells again.
            refusalShown_ = false;
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                emit entered();
            return false;
        }
        if (blocksInput_ && readOnly_ && isUserInput(event))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void FieldLink::returnAfterRefusal()
{
    QTimer::singleShot(0, this, [this] {
        const QWidget* window = control_->window();
        if (!modified_ || !control_->isVisible() || window->isHidden())
            return;
        TypedValues::focusOn(control_);
    });
}

bool FieldLink::holdsFocus() const
{
    const QWidget* now = QApplication::focusWidget();
    if (!now || focusParts_.isEmpty())
        return false;
    if (now == control_ || control_->isAncestorOf(now))
        return true;
    for (const QObject* part : focusParts_)
        if (const auto* widget = qobject_cast<const QWidget*>(part);
            widget && (now == widget || widget->isAncestorOf(now)))
            return true;
    return false;
}

void FieldLink::watchFocusOf(QWidget* part)
{
    focusParts_.append(part);
    part->installEventFilter(this);
}

void FieldLink::attach()
{
    if (attached_)
        disconnect(attached_, nullptr, this, nullptr);
    attached_ = dataSet();
    if (!attached_)
        return;
    DataSet* dataSet = attached_;
    connect(dataSet, &DataSet::scrolled, this, [this] { refresh(true); });
    connect(dataSet, &DataSet::layoutChanged, this, [this] { refresh(true); });
    connect(dataSet, &DataSet::stateChanged, this, &FieldLink::onStateChanged);
    connect(dataSet, &DataSet::rowChanged, this, &FieldLink::onRowChanged);
    connect(dataSet, &DataSet::fieldChanged, this, &FieldLink::onFieldChanged);
    connect(dataSet, &DataSet::updateRecordRequested, this, &FieldLink::updateRecord);
}

void FieldLink::refresh(bool dropChange)
{
    if (dropChange && !entering_)
        modified_ = false;
    Field* field = this->field();
    readOnly_ = computeReadOnly(field);
    applyReadOnly(readOnly_);
    if (modified_)
        return;
    const DataSet* dataSet = this->dataSet();
    const bool hasRow =
        dataSet && dataSet->isOpen() && (dataSet->isEditing() || !dataSet->isEmpty());
    const QScopedValueRollback guard(loading_, true);
    showValue(hasRow ? field : nullptr);
}

void FieldLink::onStateChanged()
{
    // Back in browse (post, cancel, close) the row's values are what counts.
    const DataSet* dataSet = this->dataSet();
    refresh(!dataSet || !dataSet->isEditing());
}

void FieldLink::onRowChanged(int row)
{
    const DataSet* dataSet = this->dataSet();
    if (!writing_ && dataSet && row == dataSet->recNo())
        refresh(false);
}

void FieldLink::onFieldChanged(Field* field)
{
    // Code assigning the field overrides what the user typed into the control.
    if (!writing_ && field == this->field())
        refresh(true);
}

bool FieldLink::computeReadOnly(const Field* field) const
{
    const DataSet* dataSet = this->dataSet();
    if (ownReadOnly_ || !field || !dataSet || !dataSet->isOpen() || field->readOnly ||
        field->kind() != FieldKind::Data)
        return true;
    const DataSource* source = source_;
    return !dataSet->isEditing() && !(source && source->autoEdit);
}

} // namespace fire
