#pragma once

#include "platform/data/DataSet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace fire {

// Ties one control to one field of a data source's dataset. The control shows the current
// row's value; what the user changes puts the dataset into edit (when the data source
// allows it) and is written into the field on editing finished, or when the dataset asks
// for it at the start of a post. The link is a child of its control and dies with it.
//
// A window that reacts to the user entering or leaving a bound control connects to
// entered() and left(), never a focus filter of its own: left() comes after the typed
// text is in the field, so the reaction reads what the user sees.
class FieldLink : public QObject {
    Q_OBJECT

public:
    // controlReadOnly: the control was made read-only by its window, whatever the field.
    FieldLink(QWidget* control, DataSource* source, const QString& fieldName,
              bool controlReadOnly = false);

    // The link of a bound control; null when it is not bound.
    static FieldLink* of(const QWidget* control);

    QWidget* control() const { return control_; }
    DataSource* dataSource() const { return source_; }
    DataSet* dataSet() const;
    const QString& fieldName() const { return fieldName_; }
    // Null while the dataset has no such field (closed before its first open, or unbound).
    Field* field() const;

    // The control holds a change not yet written into the field.
    bool isModified() const { return modified_; }
    // The user cannot change the control: the dataset is closed or cannot be put into edit,
    // the field is read-only or calculated, or the link itself was made read-only.
    bool isReadOnly() const { return readOnly_; }
    // The window's own read-only wish, kept whatever the field and the dataset allow.
    void setReadOnly(bool on);
    bool isReadOnlyByWindow() const { return ownReadOnly_; }

    // The caption that names the control in a refusal: the one set, else the control's label
    // (ControlCaption, looked up once its window is shown), else the field's display label.
    QString caption() const;
    void setCaption(const QString& caption) { caption_ = caption; }

    // Writes a pending change into the field; raises when the field refuses the value, and
    // keeps the change pending so that the next write (a post) tries it again.
    void updateRecord();
    // Shows the current row's value again, dropping a pending change.
    void reset();

signals:
    // The focus came into the control (not back from one of its popups; also back from
    // another window).
    void entered();
    // The focus left the control for another control of its window (not for one of its
    // popups or another window) and what it shows is in the field: after a refused text,
    // not until the text is taken.
    void left();

protected:
    // Shows the field's value; field is null when there is nothing to show.
    virtual void showValue(const Field* field) = 0;
    virtual void writeValue(Field& field) = 0;
    virtual void applyReadOnly(bool readOnly) = 0;

    // The user changed the control: enters edit. False when the change was refused (the
    // control then shows the field again).
    bool userChanged();
    // The user picked a value (a check box, a list entry): enters edit and writes at once.
    void userChose();
    // Editing finished (focus left, Return): writes, showing an error box on refusal.
    void finishEditing();
    // Writes a pending change; a refusal is kept for the next leaving or post, untold.
    void writeQuietly();
    // For controls without a read-only mode: swallows mouse and keys while read-only.
    void blockInputWhenReadOnly() { blocksInput_ = true; }
    // A part of the control that takes the focus itself (the buttons of a group): entering
    // and leaving it is entering and leaving the control.
    void watchFocusOf(QWidget* part);
    // The focus is going from one part of the control to another: no leaving of the box.
    bool movingWithin() const { return movingWithin_; }
    // Subclasses call this at the end of their constructor.
    void start() { refresh(true); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's accept buttons and its ways out (AcceptButtons, PendingEditsGuard).
    void watchWindow();
    void attach();
    void refresh(bool dropChange);
    // Writes the control's value, a refusal naming the caption.
    void write(Field& field);
    // Finds the control's label the first time; true when it gives a new caption.
    bool lookUpLabel() const;
    void onStateChanged();
    void onRowChanged(int row);
    void onFieldChanged(Field* field);
    // After a refusal on leaving, the focus goes back to the control, its text selected.
    void returnAfterRefusal();
    // The focus is now in the control or one of its parts (watchFocusOf).
    bool holdsFocus() const;
    bool computeReadOnly(const Field* field) const;
    // The control's destructor has run down to QWidget's, whose clearing of the focus sends
    // a last focus-out: neither the control nor its window may be read or told then.
    bool controlIsGoing() const;

    QWidget* control_;
    const QMetaObject* boundType_; // the control's class when it was bound
    QPointer<DataSource> source_;
    QString fieldName_;
    QPointer<DataSet> attached_;
    bool modified_ = false;
    bool loading_ = false;
    bool writing_ = false;
    bool entering_ = false; // userChanged() is putting the dataset into edit
    bool ownReadOnly_ = false;
    bool readOnly_ = true;
    bool blocksInput_ = false;
    bool refusalShown_ = false; // the pending text was refused and the user told
    bool movingWithin_ = false; // the focus is going on to another part of the control
    bool windowAway_ = false;   // the focus went to another window coming up over this one
    Qt::FocusReason leftBy_ = Qt::OtherFocusReason; // how the focus last left the box
    QString caption_;
    QList<QObject*> focusParts_;
    mutable QString label_;
    mutable bool labelLooked_ = false;
};

} // namespace fire
