#pragma once

#include <QString>

namespace fire {

// The ordering last chosen in the incident search: "IncidentSearch"/"OrderBy" of Reports.ini
// in the folder of the running program (not the report host's folder). A number outside 0
// to 8 or a file that cannot be read gives 0. When the folder cannot be written the
// ordering is kept in memory until the program ends, and read from there meanwhile.
class IncidentSearchOrderSetting {
public:
    // The program folder's Reports.ini.
    IncidentSearchOrderSetting();
    explicit IncidentSearchOrderSetting(const QString& fileName);

    int Read() const;
    // Never raises: a write that fails keeps the number in memory instead.
    void Write(int ordering);

    // Forgets an ordering kept in memory (a new run of the program).
    static void ForgetKept();

private:
    QString fileName_;
};

} // namespace fire
