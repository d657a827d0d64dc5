#pragma once

namespace fire {
class Database;
}

namespace fire::bench {

// BENCH_AMOUNTS: the rows of the report benchmarks, ten regions of stations with an amount
// and a note each.
void fillAmounts(Database& db, int rowCount);

} // namespace fire::bench
