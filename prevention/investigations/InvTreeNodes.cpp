/*
 * Builds the nodes of the investigation trees and reads them back. Key and kind are stored as
 * strings under two data roles of column 0, apart from the caption, so a node can be renamed
 * without losing the row it stands for. Fill gets both by splitting the text of list entries.
 */
#include "prevention/investigations/InvTreeNodes.h"

#include "core/util/TSafeNamedStringList.h"

#include <QTreeWidgetItem>

namespace fire {

namespace {

constexpr int nodeKeyRole = Qt::UserRole;
constexpr int nodeKindRole = Qt::UserRole + 1;

} // namespace

QTreeWidgetItem* InvTreeNodes::Add(QTreeWidgetItem* parent, const QString& caption,
                                   const QString& key, const QString& kind)
{
    auto* node = new QTreeWidgetItem(parent, QStringList{caption});
    node->setData(0, nodeKeyRole, key);
    node->setData(0, nodeKindRole, kind);
    return node;
}

QTreeWidgetItem* InvTreeNodes::AddRemarks(QTreeWidgetItem* person)
{
    return Add(person, QStringLiteral("Remarks"));
}

void InvTreeNodes::Fill(QTreeWidgetItem* parent, const TSafeNamedStringList& list, Shape shape)
{
    // Pointers to the earlier children are dangling after this line, so callers must not keep
    // child nodes across a Fill.
    qDeleteAll(parent->takeChildren());
    for (const QString& entry : list.List) {
        // Split at the last '=', so a caption may hold one itself: "A=B=12" gives the caption
        // "A=B" and the key "12".
        const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
        if (equals < 0) {
            Add(parent, entry);
            continue;
        }
        QString key = entry.mid(equals + 1);
        QString kind;
        if (shape == Shape::Personnel) {
            // "12,2" gives the key "12" and the kind "2". Without a comma the whole value stays
            // the key and the kind is empty.
            const qsizetype comma = key.indexOf(QLatin1Char(','));
            if (comma >= 0) {
                kind = key.mid(comma + 1);
                key.truncate(comma);
            }
        }
        QTreeWidgetItem* node = Add(parent, entry.left(equals), key, kind);
        if (shape != Shape::Plain)
            AddRemarks(node);
    }
    parent->setExpanded(true);
}

QString InvTreeNodes::Key(const QTreeWidgetItem* node)
{
    return node ? node->data(0, nodeKeyRole).toString() : QString();
}

QString InvTreeNodes::Kind(const QTreeWidgetItem* node)
{
    return node ? node->data(0, nodeKindRole).toString() : QString();
}

int InvTreeNodes::KeyNumber(const QTreeWidgetItem* node)
{
    // A null node and an empty, non-numeric, zero or negative key all give 0, so callers can test
    // the result like a flag.
    bool ok = false;
    const int key = Key(node).toInt(&ok);
    return ok && key > 0 ? key : 0;
}

void InvTreeNodes::SetKey(QTreeWidgetItem* node, int key)
{
    node->setData(0, nodeKeyRole, QString::number(key));
}

// Unlike Key and Top, this needs a node that is not null.
int InvTreeNodes::Level(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

QTreeWidgetItem* InvTreeNodes::Top(QTreeWidgetItem* node)
{
    while (node && node->parent())
        node = node->parent();
    return node;
}

} // namespace fire
