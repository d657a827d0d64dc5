#pragma once

#include "prevention/investigations/InvTreeNodes.h"

#include <functional>

class QMenu;
class QTreeWidgetItem;
class QWidget;

namespace fire {

class TSafeNamedStringList;

// What the branches of the investigation tree need of the editor that hosts them: the
// selection, the rebuild of a node's children, the context menu and the details panel with
// its one frame.
class InvBranchHost {
public:
    virtual QTreeWidgetItem* CurrentNode() const = 0;
    // Selects the node with its handling, also when it is selected already.
    virtual void SelectNode(QTreeWidgetItem* node) = 0;
    // Replaces the node's children by the list's entries; a selection below the node moves
    // to the node first, without its handling.
    virtual void Refill(QTreeWidgetItem* parent, const TSafeNamedStringList& list,
                        InvTreeNodes::Shape shape) = 0;
    // The context menu of the tree from now on; null for none.
    virtual void InstallMenu(QMenu* menu) = 0;
    virtual QWidget* DetailsPanel() const = 0;
    // Frees the frame shown, then shows this one in the details panel.
    virtual void ShowFrame(QWidget* frame) = 0;
    virtual void FreeFrame() = 0;

    struct Command {
        const char* text;
        const char* name;
        std::function<void()> run;
        const char* hint = nullptr;
    };
    // A context menu of a new and a delete command, each run as a user action.
    static QMenu* Menu(QWidget* owner, const char* name, const Command& create,
                       const Command& remove);
    // Asks the question; true on Yes.
    static bool Confirmed(const char* question);

protected:
    ~InvBranchHost() = default;
};

// One category of the investigation tree with the nodes below it.
class InvTreeBranch {
public:
    explicit InvTreeBranch(InvBranchHost& host) : host_(host) {}
    virtual ~InvTreeBranch() = default;
    InvTreeBranch(const InvTreeBranch&) = delete;
    InvTreeBranch& operator=(const InvTreeBranch&) = delete;

    // A node of this branch about to be selected, at its level (0 the category).
    virtual void Selected(QTreeWidgetItem* node, int level) = 0;

protected:
    // The category of the selected node; null without a selection.
    QTreeWidgetItem* category() const { return InvTreeNodes::Top(host_.CurrentNode()); }
    // The selected node when it is at the level, else null.
    QTreeWidgetItem* selectedAt(int level) const;

    InvBranchHost& host_;
};

} // namespace fire
