/*
 * Shows the rows of one query as a scrolled column of small edit panels and writes each panel's
 * changes back into that query. Signals of the query lead to refresh, which makes as many panels
 * as there are rows and fills them; an edit goes the other way through write, which makes the row
 * current, sets one column and posts it. writing_ keeps the two paths apart: while a panel itself
 * moves or changes a row, the query's signals start no refresh. A panel belongs to a row only by
 * its position in panels_, so both must keep the same order.
 */
#include "incidents/wildland/WildlandPropertyPanels.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/UserAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace fire {

namespace {

constexpr int VisibleRows = 3;
// The share of the burnt acres a panel's owner holds: a whole percentage.
const NumberKeys::Rule acresRule = NumberKeys::Rule::digits(100);
// The NFIRS ownership code of federal land ("Public: federal").
const QString federalOwnership = QStringLiteral("6");

QVariant valueAt(const Query& rows, int row, const char* column)
{
    return rows.valueAt(row, field(rows, column).index());
}

} // namespace

WildlandPropertyPanels::WildlandPropertyPanels(QScrollArea* area, Query& rows, Query& ownership)
    : QObject(area), area_(area), rows_(rows), ownership_(ownership)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pnlPropertyRows"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The stretch stays the last item: refresh inserts panel n at index n, in front of it, so a
    // few panels gather at the top.
    layout->addStretch();
    area->setWidget(content);
    area->setWidgetResizable(true);
    // Three panels in sight, whatever the style's sizes.
    const Panel probe = makePanel(-1);
    // Row -1 gives a panel without filters and connections, so it can be measured and deleted
    // without touching a row. With a hint of 30, a spacing of 2 and a frame width of 1 the area
    // becomes 3 * 32 + 2 + 4 = 102 high.
    const int height = probe.frame->sizeHint().height();
    delete probe.frame;
    area->setFixedHeight(VisibleRows * (height + layout->spacing()) + 2 * area->frameWidth() + 4);
    for (auto signal : {&DataSet::layoutChanged, &DataSet::scrolled})
        connect(&rows_, signal, this, [this]() {
            if (!writing_)
                refresh();
        });
    connect(&rows_, &DataSet::rowChanged, this, [this](int) {
        if (!writing_)
            refresh();
    });
}

bool WildlandPropertyPanels::isFederalOwner(const Query& rows, int row)
{
    return valueAt(rows, row, "OWNERSHIPFLAG").toString().trimmed() == QLatin1String("1") &&
           valueAt(rows, row, "CODE").toString().trimmed() == federalOwnership;
}

// The connections capture the row number, so a panel serves only the position it was made for. The
// frame is the parent of the controls, and deleting it deletes them and their connections.
WildlandPropertyPanels::Panel WildlandPropertyPanels::makePanel(int row)
{
    const QString suffix = QString::number(row);
    Panel p;
    p.frame = new QFrame;
    p.frame->setObjectName(QStringLiteral("pnlProperty") + suffix);
    auto* layout = new QHBoxLayout(p.frame);
    layout->setContentsMargins(4, 2, 4, 2);
    p.owner = new QCheckBox(QStringLiteral("Owner?"), p.frame);
    p.owner->setObjectName(QStringLiteral("cbOwner") + suffix);
    p.type = new QComboBox(p.frame);
    p.type->setObjectName(QStringLiteral("dblcOwnershipType") + suffix);
    p.type->setMinimumWidth(200);
    p.acres = new QLineEdit(p.frame);
    p.acres->setObjectName(QStringLiteral("dbeAcresBrnd") + suffix);
    p.acres->setMaxLength(3);
    p.acres->setMaximumWidth(50);
    NumberKeys::keep(p.acres, acresRule);
    layout->addWidget(p.owner);
    layout->addWidget(new QLabel(QStringLiteral("Ownership Type"), p.frame));
    layout->addWidget(p.type, 1);
    layout->addWidget(new QLabel(QStringLiteral("Acres Brnd"), p.frame));
    layout->addWidget(p.acres);
    layout->addWidget(new QLabel(QStringLiteral("%"), p.frame));
    if (row < 0)
        return p;

    for (QWidget* control : std::initializer_list<QWidget*>{p.owner, p.type, p.acres})
        control->installEventFilter(this);
    // clicked and, below, activated come from the user's actions and not from setChecked or
    // setCurrentIndex, so filling a panel writes nothing back.
    connect(p.owner, &QCheckBox::clicked, this, [this, row](bool ticked) {
        write(row, "OWNERSHIPFLAG", ticked ? QStringLiteral("1") : QStringLiteral("0"));
        if (ownerChanged)
            ownerChanged();
    });
    connect(p.type, &QComboBox::activated, this, [this, row, type = p.type](int index) {
        write(row, "CODE", type->itemData(index));
        if (ownerChanged)
            ownerChanged();
    });
    connect(p.acres, &QLineEdit::editingFinished, this, [this, row, acres = p.acres]() {
        const QString text = acres->text().trimmed();
        // A text the box refuses when it is left changes nothing.
        if (!NumberKeys::refusal(text, acresRule, {}).isEmpty())
            return;
        // An emptied box becomes null, while a typed 0 is stored as the number 0. editingFinished
        // also comes when nothing was changed, and a value equal to the stored one is then not
        // written.
        const QVariant value = text.isEmpty() ? QVariant() : QVariant(text.toInt());
        if (valueAt(rows_, row, "TOTALACRESPERCENTAGE") != value)
            write(row, "TOTALACRESPERCENTAGE", value);
    });
    return p;
}

void WildlandPropertyPanels::show(const Panel& p, int row)
{
    const QSignalBlocker quietOwner(p.owner);
    const QSignalBlocker quietType(p.type);
    p.owner->setChecked(valueAt(rows_, row, "OWNERSHIPFLAG").toString().trimmed() ==
                        QLatin1String("1"));
    p.type->clear();
    // The blank item carries a null value, so choosing it makes write clear CODE.
    p.type->addItem(QString(), QVariant());
    for (int code = 0; ownership_.isOpen() && code < ownership_.recordCount(); ++code)
        p.type->addItem(valueAt(ownership_, code, "DESCRIPTION").toString(),
                        valueAt(ownership_, code, "CODE").toString().trimmed());
    const QString stored = valueAt(rows_, row, "CODE").toString().trimmed();
    // findData gives -1 for a code that is not in the list, and max turns that into item 0. The
    // panel then shows a blank, but the row keeps its code until the user chooses another.
    p.type->setCurrentIndex(std::max(0, p.type->findData(stored)));
    const QVariant acres = valueAt(rows_, row, "TOTALACRESPERCENTAGE");
    p.acres->setText(acres.isNull() ? QString() : acres.toString());
}

void WildlandPropertyPanels::refresh()
{
    if (!area_)
        return;
    auto* layout = static_cast<QVBoxLayout*>(area_->widget()->layout());
    const int count = rows_.isOpen() ? rows_.recordCount() : 0;
    // Surplus panels go from the end, so those that stay keep the row numbers their connections
    // captured. With five panels and three rows, panels 4 and 3 are deleted and 0 to 2 are filled
    // again.
    while (panels_.size() > count)
        delete panels_.takeLast().frame;
    while (panels_.size() < count) {
        const Panel p = makePanel(static_cast<int>(panels_.size()));
        layout->insertWidget(static_cast<int>(panels_.size()), p.frame);
        panels_ << p;
    }
    for (int row = 0; row < count; ++row)
        show(panels_.at(row), row);
    markCurrent();
}

void WildlandPropertyPanels::markCurrent()
{
    for (int row = 0; row < panels_.size(); ++row) {
        const bool current = row == rows_.recNo();
        panels_.at(row).frame->setFrameStyle(current ? QFrame::Panel | QFrame::Raised
                                                     : QFrame::NoFrame);
        if (current && area_)
            area_->ensureWidgetVisible(panels_.at(row).frame);
    }
}

void WildlandPropertyPanels::makeCurrent(int row)
{
    if (row == rows_.recNo())
        return;
    // Another row's open edit is posted before the move, so its values are kept. When the row is
    // already current the early return leaves its edit open, and write carries on in it.
    if (rows_.isEditing())
        rows_.post();
    rows_.setRecNo(row);
}

void WildlandPropertyPanels::write(int row, const char* column, const QVariant& value)
{
    const auto store = [&] {
        {
            // The guard covers the move, the edit and the post, whose signals would otherwise
            // refill the panels halfway. It gives the flag its old value back also when one of
            // these steps throws.
            const QScopedValueRollback guard(writing_, true);
            makeCurrent(row);
            if (!rows_.isEditing())
                rows_.edit();
            Field& f = field(rows_, column);
            value.isNull() ? f.clear() : f.setValue(value);
            rows_.post();
        }
        // The signals of the move were ignored, so the raised frame is moved here.
        markCurrent();
    };
    // The panels show again what the rows hold.
    RunUserAction(store, [this] { refresh(); });
}

bool WildlandPropertyPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (int row = 0; row < panels_.size(); ++row) {
            const Panel& p = panels_.at(row);
            if (watched == p.owner || watched == p.type || watched == p.acres) {
                RunUserAction([&] {
                    const QScopedValueRollback guard(writing_, true);
                    makeCurrent(row);
                });
                markCurrent();
            }
        }
    // The focus event is only observed and then passed on, so the control still takes the focus.
    return QObject::eventFilter(watched, event);
}

} // namespace fire
