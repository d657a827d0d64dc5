#pragma once

#include "bench/BenchDatabase.h"

#include <map>
#include <QString>
#include <QStringList>
#include <vector>

namespace fire::bench {

// The NFIRS audit of exposures one after the other through one reporter, as the batch audit
// runs it, and how fast it went.
class AuditRate {
public:
    // blockSize exposures at a time share their reads, as in the batch audit; 0: each read
    // alone. With statements, every statement run is added to it, its keys written in.
    static AuditRate measure(const std::vector<Exposure>& exposures, std::size_t blockSize = 200,
                             QStringList* statements = nullptr);

    int audited = 0;
    int errorFree = 0;
    double seconds = 0;
    long long statements = 0;
    // How many errors each rule reported.
    std::map<QString, int> byRule;
    // The texts of each exposure, in the order audited.
    std::vector<QStringList> texts;

    double perSecond() const { return seconds > 0 ? audited / seconds : 0; }
    // Prints "<n> exposures<what> audited in <s> s: <r> exposures/s (target at least 2,000)"
    // and, with errorFree, how many passed.
    void print(const QString& what = {}, bool withErrorFree = true) const;
};

} // namespace fire::bench
