#pragma once

#include "bench/BenchDatabase.h"

#include <map>
#include <QString>
#include <vector>

namespace fire::bench {

// The NFIRS audit of exposures one after the other through one reporter, as the batch audit
// runs it, and how fast it went.
class AuditRate {
public:
    static AuditRate measure(const std::vector<Exposure>& exposures);

    int audited = 0;
    int errorFree = 0;
    double seconds = 0;
    // How many errors each rule reported.
    std::map<QString, int> byRule;

    double perSecond() const { return seconds > 0 ? audited / seconds : 0; }
    // Prints "<n> exposures<what> audited in <s> s: <r> exposures/s (target at least 2,000)"
    // and, with errorFree, how many passed.
    void print(const QString& what = {}, bool withErrorFree = true) const;
};

} // namespace fire::bench
