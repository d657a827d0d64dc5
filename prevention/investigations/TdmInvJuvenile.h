#pragma once

#include "core/codes/TSelectMultiCodes.h"
#include "core/util/TSafeNamedStringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <functional>
#include <optional>
#include <QDate>
#include <QObject>

namespace fire {

// The juvenile subjects of an investigation, each with up to three motivation or risk
// factors filed under the subject's own SUBJECTNO.
class TdmInvJuvenile : public QObject {
    Q_OBJECT

public:
    explicit TdmInvJuvenile(QObject* parent = nullptr);
    ~TdmInvJuvenile() override;

    // Key state.
    int InvestigationId = 0;
    int SubjectNo = 0;

    // The subject (cached; saves itself before it closes).
    Query tqJuvenile;
    UpdateSql usqlJuvenile;
    DataSource dsJuvenile;

    Query tqJuvenileList;

    // The subject's risk factors with their descriptions (CODEDESC), cached.
    Query tqRisks;
    UpdateSql usqlRisks;
    DataSource dsRisks;

    Query tqRace;
    Query tqEthnicity;
    Query tqFamilyType;
    Query tqDisposition;
    Query tqRiskFactors;

    // "n=SUBJECTNO" per subject, n from 1; rebuilt whenever the subject list opens.
    TSafeNamedStringList JuvenileList;

    TSelectMultiCodes RiskPicker;
    // How the picker runs; tests replace it.
    std::function<bool(TSelectMultiCodes&)> runRiskPicker;

    void OpenJuvenileList();
    void CloseJuvenileList();

    void OpenJuvenile();
    void CloseJuvenile();
    // A new subject, whose number becomes SubjectNo.
    void AddJuvenile();
    // EditJuvenile: TframJuvenileInformation's bound controls put the row into edit as the user
    // types.
    void SaveJuvenile();
    void CancelJuvenile();
    // Deletes the subject with its factors.
    void RemoveJuvenile();
    bool JuvenileEditing() const;

    void OpenRisks();
    void CloseRisks();
    void AddRisk();
    void SaveRisks();

    // Runs the risk-factor picker (at most three); on OK the chosen codes replace the
    // subject's factors in one transaction. True when the factors were replaced.
    bool PickRiskFactors();

    // Whole calendar years on the day (today when null); nothing without a birth date or
    // for a birth after the day.
    static std::optional<int> AgeInYears(const QDate& birth, const QDate& day = {});

    // What the age box does after the age is worked out from the date of birth.
    enum class AgeBox { Enable, Disable, Keep };
    // Without a date of birth the age box is enabled; otherwise AGE takes the age in whole
    // years on the day, and the box is disabled when that is above 0.
    AgeBox ApplyAgeFromBirth(const QDate& day = {});

    void ReloadCodeLists();
    void CloseQueries();
};

// The juvenile module while an investigation is open.
extern TdmInvJuvenile* dmInvJuvenile;

} // namespace fire
