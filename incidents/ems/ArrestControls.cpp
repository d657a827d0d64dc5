/*
 * Keeps the cardiac arrest check boxes and radio buttons consistent with each other and moves them
 * to and from one data row. show fills the widgets from the row, the click handlers enforce that
 * pre-arrival, post-arrival and no arrest exclude one another, and writeTo stores the codes.
 * checkRhythm is more than a test, since on failure it switches the form to no arrest. Most values
 * stay in the widgets until writeTo, but clearMarks writes to the row at once.
 */
#include "incidents/ems/ArrestControls.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/RequiredFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPalette>
#include <QRadioButton>

namespace fire {

namespace {

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// around the change and then restored.
void uncheckAll(std::initializer_list<QRadioButton*> buttons)
{
    for (QRadioButton* button : buttons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

} // namespace

ArrestControls::ArrestControls(const Widgets& widgets, DataSet& row, QObject* parent)
    : QObject(parent), w_(widgets), row_(row)
{
    // clicked comes only from the user, not from setChecked, so the code can set these boxes
    // without starting the handlers. Unticking an arrest box changes nothing else.
    connect(w_.preArrival, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            arrestTicked(w_.postArrival);
    });
    connect(w_.postArrival, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            arrestTicked(w_.preArrival);
    });
    connect(w_.noArrest, &QCheckBox::clicked, this,
            [this](bool ticked) { noArrestClicked(ticked); });
}

void ArrestControls::show()
{
    const QString pre = trimmedText(row_, "PREARRIVALARREST");
    const QString post = trimmedText(row_, "POSTARRIVALARREST");
    w_.preArrival->setChecked(pre == QLatin1String("1"));
    w_.postArrival->setChecked(post == QLatin1String("2"));
    w_.noArrest->setChecked(pre.isEmpty() && post.isEmpty());
    // Cleared first, so that an empty or unknown rhythm code leaves no button marked from the
    // previous row.
    uncheckAll({w_.vFib, w_.undetermined, w_.other});
    const QString rhythm = trimmedText(row_, "INITIALARRESTRHYTHM");
    if (rhythm == QLatin1String("1"))
        w_.vFib->setChecked(true);
    else if (rhythm == QLatin1String("U"))
        w_.undetermined->setChecked(true);
    else if (rhythm == QLatin1String("0"))
        w_.other->setChecked(true);
    const QString pulse = trimmedText(row_, "PULSEONTRANSFERFLAG");
    if (pulse == QLatin1String("1"))
        w_.pulse->setChecked(true);
    else if (pulse == QLatin1String("2"))
        w_.noPulse->setChecked(true);
    else
        w_.noTransfer->setChecked(true);
    // A row with some other code, say 3 in PREARRIVALARREST and nothing in the other field, ticks
    // none of the three boxes, and the controls stay enabled or disabled as they were.
    if (w_.noArrest->isChecked())
        applyArrest(false);
    else if (w_.preArrival->isChecked() || w_.postArrival->isChecked())
        applyArrest(true);
}

void ArrestControls::arrestTicked(QCheckBox* other)
{
    other->setChecked(false);
    w_.noArrest->setChecked(false);
    applyArrest(true);
}

void ArrestControls::noArrestClicked(bool ticked)
{
    // Unticking opens the details again although neither arrest box is ticked yet.
    if (!ticked) {
        applyArrest(true);
        return;
    }
    w_.preArrival->setChecked(false);
    w_.postArrival->setChecked(false);
    clearMarks();
    applyArrest(false);
}

void ArrestControls::clearMarks()
{
    // A null mark becomes 0 as well; one that is already 0 is left alone.
    for (const char* mark : {"BYSTANDER", "WITNESSED"})
        if (field(row_, mark).isNull() || field(row_, mark).asInteger() != 0)
            setChanged(row_, mark, 0);
}

void ArrestControls::applyArrest(bool arrest)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{w_.details, w_.rhythm, w_.bystander, w_.witnessed})
        control->setEnabled(arrest);
    RequiredFields::paintLabel(
        w_.rhythm, arrest ? QColor(Qt::blue) : QApplication::palette().color(QPalette::WindowText));
    // Without an arrest no rhythm may stay marked, or writeTo would store its code.
    if (!arrest)
        uncheckAll({w_.vFib, w_.undetermined, w_.other});
}

// Returns false only for an arrest without a rhythm. It has then unticked both arrest boxes, so a
// second call returns true.
bool ArrestControls::checkRhythm()
{
    if (!w_.preArrival->isChecked() && !w_.postArrival->isChecked())
        return true;
    if (!rhythmCode().isEmpty()) {
        RequiredFields::paintLabel(w_.arrest, Qt::blue);
        return true;
    }
    RequiredFields::paintLabel(w_.arrest, Qt::red);
    w_.noArrest->setChecked(true);
    // Called by hand because setChecked raises no clicked; this unticks the arrest boxes and
    // clears the marks.
    noArrestClicked(true);
    w_.noArrest->setFocus();
    return false;
}

QString ArrestControls::rhythmCode() const
{
    if (w_.vFib->isChecked())
        return QStringLiteral("1");
    if (w_.undetermined->isChecked())
        return QStringLiteral("U");
    if (w_.other->isChecked())
        return QStringLiteral("0");
    return {};
}

QString ArrestControls::pulseCode() const
{
    if (w_.pulse->isChecked())
        return QStringLiteral("1");
    if (w_.noPulse->isChecked())
        return QStringLiteral("2");
    // "No transfer" has no code of its own: it is stored as null, and show turns null back into
    // that button.
    return {};
}

// With only pre-arrival ticked, PREARRIVALARREST gets 1 and POSTARRIVALARREST null; the
// post-arrival code is 2. Empty codes are stored as null, not as empty text.
void ArrestControls::writeTo()
{
    const auto orNull = [](const QString& code) {
        return code.isEmpty() ? QVariant() : QVariant(code);
    };
    setChanged(row_, "PULSEONTRANSFERFLAG", orNull(pulseCode()));
    setChanged(row_, "INITIALARRESTRHYTHM", orNull(rhythmCode()));
    const bool none = w_.noArrest->isChecked();
    setChanged(row_, "PREARRIVALARREST",
               !none && w_.preArrival->isChecked() ? QVariant(1) : QVariant());
    setChanged(row_, "POSTARRIVALARREST",
               !none && w_.postArrival->isChecked() ? QVariant(2) : QVariant());
    // Needed for a row that show itself loaded as no arrest, since no click has cleared its marks.
    if (none)
        clearMarks();
}

} // namespace fire
