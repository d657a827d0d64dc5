/*
 * Shows one record's user defined fields in a frame whose controls are built from the label row of
 * a type: a column gets an editor only if its label has text. LoadRecord creates the data module
 * on first use, has FindType look up or add the label row, builds the controls once and opens the
 * record's field row. Pending edits are posted before the type, the record or the labels change.
 * Methods that may be called before the first LoadRecord test dm_ for null.
 */
#include "core/userdefined/TUserDefined.h"

#include "core/userdefined/TdmUserDefComp.h"
#include "core/userdefined/TfmEditLabels.h"
#include "core/util/DataHelpers.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one.
static void initGlyphs()
{
    Q_INIT_RESOURCE(UserDefinedGlyphs);
}

namespace fire {

namespace {

constexpr int captionHeight = 22;
// A row holds the 21-pixel control with its caption starting 23 below the control's top, which
// leaves 22 pixels for the caption.
constexpr int rowStep = 45;
constexpr int controlHeight = 21;
constexpr int widestNumberOrDate = 150;

// Both arrays, like places in PlaceGroups, are indexed by position in groups_: text, number, date.
// Reordering one means reordering them all.
const char* const groupCaptions[] = {"Text Fields", "Number Fields", "Date Fields"};
const char* const groupNames[] = {"gbTextFields", "gbNumberFields", "gbDateFields"};

QToolButton* captionButton(QWidget* bar, int left, const char* name, const char* hint,
                           const char* glyph)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 1, 20, 20);
    button->setToolTip(QLatin1String(hint));
    button->setIcon(QIcon(QStringLiteral(":/userdefined/") + QLatin1String(glyph)));
    button->setAutoRaise(true);
    return button;
}

// Labels are built in this order; each goes into its kind's group.
constexpr UserFieldKind buildOrder[] = {UserFieldKind::Text, UserFieldKind::Date,
                                        UserFieldKind::Number};

} // namespace

TUserDefined::TUserDefined(QWidget* owner) : QFrame(owner)
{
    initGlyphs();
    setObjectName(QStringLiteral("UserDefined"));
    captionBar_ = new QLabel(this);
    captionBar_->setObjectName(QStringLiteral("pnCaption"));
    captionBar_->setFrameShape(QFrame::Panel);
    captionBar_->setFrameShadow(QFrame::Raised);
    captionBar_->setAlignment(Qt::AlignCenter);
    QFont bold = captionBar_->font();
    bold.setBold(true);
    captionBar_->setFont(bold);
    captionBar_->setGeometry(0, 0, width(), captionHeight);
    SetUserDefinedCaption(QStringLiteral("User Defined Fields"));
    sbSaveChanges_ = captionButton(captionBar_, 0, "sbSaveChanges", "Save changes", "SAVECHANGES");
    sbCancelChanges_ =
        captionButton(captionBar_, 22, "sbCancelChanges", "Cancel changes", "CANCELCHANGES");
    sbEditLabels_ =
        captionButton(captionBar_, 44, "sbEditLabels", "Edit Label Fields", "EDITLABELS");
    sbEditLabels_->setVisible(editLabels_);
    connect(sbSaveChanges_, &QToolButton::clicked, this, [this] { SaveChanges(); });
    connect(sbCancelChanges_, &QToolButton::clicked, this, [this] { CancelChanges(); });
    connect(sbEditLabels_, &QToolButton::clicked, this, [this] { EditLabelFields(); });
}

TUserDefined::~TUserDefined() = default;

void TUserDefined::SetUserDefinedCaption(const QString& caption)
{
    caption_ = caption;
    captionBar_->setText(caption);
}

void TUserDefined::SetEditLabels(bool on)
{
    editLabels_ = on;
    sbEditLabels_->setVisible(on);
}

void TUserDefined::SetUserDefinedType(const QString& type)
{
    userDefinedType_ = type;
    // Before the first LoadRecord only the name is kept; that call looks the type up.
    if (!dm_)
        return;
    // The row shown belongs to the type left.
    PostAndApply(&dm_->dsFields);
    FindType();
    RebuildControls();
}

bool TUserDefined::LoadRecord(int recordId)
{
    if (!dm_)
        dm_ = new TdmUserDefComp(this);
    // Set before FindType, whose query must already run on the right database.
    if (dm_->DataBaseName() != DataBaseName)
        dm_->SetDataBaseName(DataBaseName);
    FindType();
    // The controls depend on the type and not on the record, so moving from record to record keeps
    // them.
    if (!built_)
        RebuildControls();
    // Posted before OpenRecord, which replaces the row the edits belong to.
    PostAndApply(&dm_->dsFields);
    dm_->OpenRecord(labelId_, recordId);
    recordId_ = recordId;
    if (!dm_->tqFields.isEmpty())
        return true;
    // A record with no row gets one at once, so the bound controls have a row to edit. False tells
    // the caller it was new.
    dm_->tqFields.append();
    PostAndApply(&dm_->dsFields);
    return false;
}

void TUserDefined::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    captionBar_->setGeometry(0, 0, width(), captionHeight);
}

void TUserDefined::FindType()
{
    // An id of 0 means the type has no label row yet. One is then added with just its type code
    // and saved, and the id is read again because none was set here.
    dm_->OpenType(userDefinedType_);
    labelId_ = integer(dm_->tqLabels, "LABEL_ID");
    if (labelId_ != 0)
        return;
    dm_->tqLabels.append();
    field(dm_->tqLabels, "TYPE_CODE").setValue(userDefinedType_);
    PostAndApply(&dm_->dsLabels);
    labelId_ = integer(dm_->tqLabels, "LABEL_ID");
}

void TUserDefined::SaveChanges()
{
    if (dm_)
        PostAndApply(&dm_->dsFields);
}

void TUserDefined::CancelChanges()
{
    if (!dm_)
        return;
    // The open edit of the row is cancelled first, then the changes already held for saving.
    dm_->tqFields.cancel();
    dm_->tqFields.cancelUpdates();
    dm_->tqLabels.cancel();
    dm_->tqLabels.cancelUpdates();
}

void TUserDefined::EditLabelFields()
{
    // Saved first because the rebuild afterwards closes and reopens the data sets. The rebuild is
    // needed since labels may have been added, renamed or emptied.
    SaveChanges();
    TfmEditLabels::EditType(this, userDefinedType_, DataBaseName, Location, User, Password);
    if (dm_)
        RebuildControls();
}

void TUserDefined::RebuildControls()
{
    // Deleting a box also deletes the editors and captions inside it. The fresh Group resets the
    // label count and the position of the next control.
    for (Group& group : groups_) {
        delete group.box;
        group = Group{};
    }
    CloseAllDataSets(dm_);
    OpenAllDataSets(dm_);

    // Counted before anything is placed: PlaceGroups sizes the boxes by these counts, and
    // AddControl needs the final box sizes to lay out its rows.
    for (const UserFieldColumn& column : userFieldColumns)
        if (!text(dm_->tqLabels, column.label).isEmpty())
            ++groupOf(column.kind).labelled;
    for (size_t kind = 0; kind < groups_.size(); ++kind) {
        auto* box = new QGroupBox(QLatin1String(groupCaptions[kind]), this);
        box->setObjectName(QLatin1String(groupNames[kind]));
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        groups_[kind].box = box;
    }
    PlaceGroups();

    // Creation order is also Qt's default tab order, so Tab goes from the text fields to the dates
    // and then to the numbers.
    for (UserFieldKind kind : buildOrder)
        for (const UserFieldColumn& column : userFieldColumns) {
            const QString label = text(dm_->tqLabels, column.label);
            if (column.kind == kind && !label.isEmpty())
                AddControl(column, label);
        }
    built_ = true;
}

void TUserDefined::PlaceGroups()
{
    const bool texts = groupOf(UserFieldKind::Text).labelled > 0;
    const bool numbers = groupOf(UserFieldKind::Number).labelled > 0;
    const bool dates = groupOf(UserFieldKind::Date).labelled > 0;
    const int w = width();
    captionBar_->setGeometry(0, 0, w, captionHeight);
    const int b = captionBar_->height();
    // For a frame 600 by 400 with all three kinds, a is 400 - 28 = 372. Text gets 186 pixels from
    // top 24, and the lower boxes 186 from top 212. Numbers and dates are 299 wide each, dates
    // starting at 301. A kind without labels gives up its space, and its box is hidden.
    const int a = height() - (b + 6);

    const QRect text(0, b + 2, w - 2, numbers || dates ? a / 2 : a);
    const int lowerHeight = texts ? a / 2 : a;
    const int lowerTop = texts ? text.top() + text.height() + 2 : b + 2;
    const QRect number(0, lowerTop, dates ? (w - 2) / 2 : w - 2, lowerHeight);
    const QRect date(numbers ? number.width() + 2 : 0, lowerTop, numbers ? (w - 2) / 2 : w - 2,
                     lowerHeight);

    const QRect places[] = {text, number, date};
    for (size_t kind = 0; kind < groups_.size(); ++kind) {
        QGroupBox* box = groups_[kind].box;
        box->setGeometry(places[kind]);
        box->setVisible(groups_[kind].labelled > 0);
    }
}

void TUserDefined::AddControl(const UserFieldColumn& column, const QString& label)
{
    Group& group = groupOf(column.kind);
    QGroupBox* box = group.box;
    // Moves to the second column when another row would not fit. In a box 186 high the limit is
    // 141, so rows at 14, 59 and 104 fit, and the next, at 149, starts again at the top of the
    // right half.
    if (box->height() - rowStep < group.nextTop) {
        group.nextTop = 14;
        group.nextLeft = box->width() / 2 + 5;
    }
    // Half the box less margins: 289 in a box 598 wide, which numbers and dates cut to 150. In one
    // 299 wide it is 139 and stays so.
    int width = (box->width() - 20) / 2;
    if (column.kind != UserFieldKind::Text)
        width = std::min(width, widestNumberOrDate);

    QWidget* control = nullptr;
    if (column.kind == UserFieldKind::Date) {
        auto* picker = new QDateTimeEdit(box);
        picker->setCalendarPopup(true);
        Binder::bind(picker, &dm_->dsFields, column.valueColumn());
        control = picker;
    } else {
        auto* edit = new QLineEdit(box);
        Binder::bind(edit, &dm_->dsFields, column.valueColumn());
        control = edit;
    }
    control->setObjectName(column.valueColumn());
    // The group box is bold and its children inherit that, so the editor is set back to normal
    // while the caption below it stays bold.
    QFont normal = control->font();
    normal.setBold(false);
    control->setFont(normal);
    control->setGeometry(group.nextLeft, group.nextTop, width, controlHeight);

    auto* caption = new QLabel(label, box);
    caption->setObjectName(QStringLiteral("lb") + column.labelColumn());
    caption->move(group.nextLeft, group.nextTop + 23);
    caption->adjustSize();
    group.nextTop += rowStep;
}

} // namespace fire
