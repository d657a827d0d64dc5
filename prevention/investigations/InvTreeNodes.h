#pragma once

#include <QString>

class QTreeWidgetItem;

namespace fire {

class TSafeNamedStringList;

// The nodes of the investigation editor's trees: each carries, besides its caption, the
// number of the row it stands for (decimal text; empty on categories and fixed nodes) and,
// on personnel entries, the kind of person ("1" a member, "2" another person).
class InvTreeNodes {
public:
    // How list entries ("caption=value") become children.
    enum class Shape {
        Plain,       // the value is the key
        WithRemarks, // likewise, and each gets a "Remarks" child
        Personnel    // "key,kind" values, each with a "Remarks" child
    };

    static QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& caption,
                                const QString& key = {}, const QString& kind = {});
    // Replaces the node's children by the list's entries. An entry without a value is a
    // line of text only: it gets no key and no "Remarks" child.
    static void Fill(QTreeWidgetItem* parent, const TSafeNamedStringList& list, Shape shape);
    // Adds the "Remarks" child of a person's node.
    static QTreeWidgetItem* AddRemarks(QTreeWidgetItem* person);

    static QString Key(const QTreeWidgetItem* node);
    static QString Kind(const QTreeWidgetItem* node);
    // The key as a row number; 0 when it is none.
    static int KeyNumber(const QTreeWidgetItem* node);
    static void SetKey(QTreeWidgetItem* node, int key);
    // 0 for a category.
    static int Level(const QTreeWidgetItem* node);
    static QTreeWidgetItem* Top(QTreeWidgetItem* node);
};

} // namespace fire
