#pragma once

#include "prevention/investigations/InvBranchHost.h"

namespace fire {

class TdmInvJuvenile;

// "Juvenile Information": the juvenile subjects of the investigation, numbered 1, 2, ...,
// each opened with its risk factors, and the juvenile menu.
class InvJuvenileBranch : public InvTreeBranch {
public:
    InvJuvenileBranch(InvBranchHost& host, QWidget* owner);

    QMenu* JuvenileMenu() const { return menu_; }

    void Selected(QTreeWidgetItem* node, int level) override;

    // A new subject under its own node, which opens it; stored as it is left.
    void NewJuvenile();
    // The selected subject with its factors, after a question, stored at once.
    void DeleteJuvenile();

private:
    static TdmInvJuvenile& dm();
    // Closes the subject, which saves itself, and its factors.
    static void closeRows();
    void rebuild(QTreeWidgetItem* category);

    QMenu* menu_ = nullptr;
};

} // namespace fire
