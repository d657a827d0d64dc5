#pragma once

#include "core/util/TSafeNamedStringList.h"
#include "prevention/investigations/InvBranchHost.h"

#include <memory>
#include <QDialog>
#include <QPointer>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class TfrmArsonInvestigation;
}

namespace fire {

class InvJuvenileBranch;
class InvPeopleBranch;
class InvPersonnelBranch;

// "Arson Investigation Main Form": one investigation of dmInvestigation, its parts in three
// trees (investigation, warrants, evidence) and the part selected in the details panel, one
// frame at a time. OK stores the investigation row and the juvenile, person and member shown,
// and walks the selection up one level per press before it closes; the other rows store
// themselves as they are left, so Cancel drops only the investigation row's own changes.
// The juvenile, people and personnel categories are branches of their own.
class TfrmArsonInvestigation : public QDialog, private InvBranchHost {
    Q_OBJECT

public:
    // The categories of the investigation tree, in their order.
    enum Category {
        InitialInformation,
        JuvenileInformation,
        PeopleInvolved,
        Personnel,
        AgencyReferral,
        RemarksAndDocumentation,
        AdditionalRemarks,
        OtherAgencyPersonnel
    };

    explicit TfrmArsonInvestigation(QWidget* parent = nullptr);
    ~TfrmArsonInvestigation() override;

    QTreeWidget* InvestigationTree() const;
    QTreeWidget* WarrantTree() const;
    QTreeWidget* EvidenceTree() const;
    // The frame shown in the details panel; null when none.
    QWidget* Frame() const { return frame_; }
    // The context menu the last selection of the investigation tree installed; null for none.
    QMenu* InvestigationMenu() const { return investigationMenu_; }
    QMenu* WarrantMenu() const { return warrantMenuInstalled_ ? warrantMenu_ : nullptr; }

    // A node's row key and kind.
    static QString NodeKey(const QTreeWidgetItem* node);
    static QString NodeKind(const QTreeWidgetItem* node);

    void NewReferral();
    void DeleteReferral();
    void NewInvRemark();
    void DeleteInvRemark();
    void NewWarrant();
    void RemoveWarrant();
    void ImportClick();
    void OkClick();
    void FreeFrame() override;

protected:
    void done(int result) override;

private:
    // The branch host.
    QTreeWidgetItem* CurrentNode() const override;
    void SelectNode(QTreeWidgetItem* node) override;
    void Refill(QTreeWidgetItem* parent, const TSafeNamedStringList& list,
                InvTreeNodes::Shape shape) override;
    void InstallMenu(QMenu* menu) override { investigationMenu_ = menu; }
    QWidget* DetailsPanel() const override;
    void ShowFrame(QWidget* frame) override { showFrame(frame); }

    // The branch of a category; null for those the editor handles itself.
    InvTreeBranch* branch(int category) const;
    void buildTrees();
    void buildMenus();
    void showFrame(QWidget* frame);
    void investigationNode(QTreeWidgetItem* node);
    void warrantNode(QTreeWidgetItem* node);
    void evidenceClicked();
    void rebuildReferrals(QTreeWidgetItem* category);
    void rebuildRemarks(QTreeWidgetItem* category);
    void rebuildWarrants(QTreeWidgetItem* category);
    // The category a command acts in: the node when it is one, else its parent.
    static QTreeWidgetItem* commandParent(QTreeWidgetItem* node);
    // Selects without the selection handling, for rebuilds.
    void selectQuietly(QTreeWidget* tree, QTreeWidgetItem* node);
    void select(QTreeWidget* tree, QTreeWidgetItem* node);
    void writeEdits();
    void closeModules();

    std::unique_ptr<Ui::TfrmArsonInvestigation> ui;
    std::unique_ptr<InvJuvenileBranch> juveniles_;
    std::unique_ptr<InvPeopleBranch> people_;
    std::unique_ptr<InvPersonnelBranch> personnel_;
    QPointer<QWidget> frame_;
    QMenu* investigationMenu_ = nullptr;
    QMenu* referralMenu_ = nullptr;
    QMenu* remarkMenu_ = nullptr;
    QMenu* warrantMenu_ = nullptr;
    bool warrantMenuInstalled_ = false;
    bool quiet_ = false;
    bool closed_ = false;
};

} // namespace fire
