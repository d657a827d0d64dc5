/*
 * Measures how fast the incident audit runs and whether reading through a shared stream changes
 * its results. One routine audits a list of exposures with a single reporter, streamed or each by
 * itself, and keeps counts, times and texts. The comparison runs it three times, checks the
 * streamed texts against the single ones, and sets the processor time beside that of the engine
 * fetching the same tables without conversion. The statements logged in the streamed run tell
 * which tables those are, so that run has to come before the engine's part.
 */
#include "bench/AuditRate.h"

#include "incidents/audit/TAuditReporter.h"
#include "platform/data/Database.h"

#include <QRegularExpression>
#include <set>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace fire::bench {

namespace {

// Both limits are also written out as text in the printed target lines, so a change here has to be
// made there too.
constexpr double targetPerSecond = 15000;
constexpr double targetRatio = 1.5;

// An existing file is replaced. The answer is false when the file cannot be opened.
bool writeTexts(const QString& fileName, const std::vector<Exposure>& exposures,
                const std::vector<QStringList>& texts)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // By ID, so that runs over the exposures in another order can be compared.
    std::vector<std::size_t> order;
    // The shorter of the two lists sets the range, so that neither is indexed past its end.
    for (std::size_t i = 0; i < exposures.size() && i < texts.size(); ++i)
        order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return exposures[a].id < exposures[b].id; });
    QTextStream out(&file);
    for (const std::size_t i : order) {
        const Exposure& e = exposures[i];
        out << e.id << ' ' << e.fdid << ' ' << e.number << ' ' << e.exposure << ' ' << e.type
            << '\n';
        for (const QString& text : texts[i])
            out << "  " << text << '\n';
    }
    return true;
}

} // namespace

QStringList AuditRate::tablesNamed(const QStringList& statements)
{
    // The name must follow a single space, unquoted and in capitals. A subselect's parenthesis
    // after FROM is thus passed over, while the FROM inside it still counts. The set drops repeats
    // and sorts: one statement with FROM B JOIN A and another with FROM B give A, B.
    static const QRegularExpression from(QStringLiteral("\\b(?:FROM|JOIN) ([A-Z][A-Z0-9_]*)"));
    std::set<QString> tables;
    for (const QString& sql : statements)
        for (const QRegularExpressionMatch& m : from.globalMatch(sql))
            tables.insert(m.captured(1));
    return {tables.begin(), tables.end()};
}

// Every statement gets the same values at the same places, so a params list that is not empty has
// to suit them all. Preparing the statements falls inside the measured time, as does the
// transaction.
AuditRate::EngineRead AuditRate::fetchEvery(Database& db, const QStringList& statements,
                                            const QVariantList& params)
{
    EngineRead read;
    const double cpuStarted = processCpuMilliseconds();
    QElapsedTimer clock;
    clock.start();
    db.read([&](fb::TransactionHandle& t) {
        for (const QString& sql : statements) {
            fb::Statement st(db.attachment(), t, sql);
            for (qsizetype i = 0; i < params.size(); ++i)
                st.setParamAt(i, params.at(i));
            st.open(t);
            while (st.fetch())
                ++read.rows;
            st.close();
        }
    });
    read.wallMs = double(clock.nsecsElapsed()) / 1e6;
    read.cpuMs = processCpuMilliseconds() - cpuStarted;
    return read;
}

AuditRate AuditRate::measure(const std::vector<Exposure>& exposures, bool streamed,
                             QStringList* statements, bool rulesAgain)
{
    AuditRate rate;
    TAuditReporter reporter;
    reporter.logStatements(statements);
    // Texts are filed under the exposure's index in the list given, whatever order the audit
    // takes, so that two runs over the same list can be compared entry by entry.
    rate.texts.assign(exposures.size(), {});
    std::vector<std::size_t> order(exposures.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort rearranges indexes and leaves the exposures where they are: IDs 30, 10, 20 are
    // audited in the index order 1, 2, 0. It is done before the clocks start, so its time does not
    // count.
    if (streamed)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return exposures[a].id < exposures[b].id;
        });
    const double cpuStarted = processCpuMilliseconds();
    QElapsedTimer clock;
    clock.start();
    {
        // One batch and one stream over every exposure, as the batch audit reads a department.
        std::unique_ptr<TAuditReporter::Batch> batch;
        // Declared after the batch and therefore destroyed before it. Both end with this block,
        // while the reporter still exists and before the clocks are read, so setting them up and
        // closing them counts in the time. Without streaming both stay empty.
        std::unique_ptr<TAuditReporter::Stream> stream;
        if (streamed) {
            batch = std::make_unique<TAuditReporter::Batch>(reporter);
            std::vector<int> ids;
            ids.reserve(exposures.size());
            for (const Exposure& e : exposures)
                ids.push_back(e.id);
            stream = std::make_unique<TAuditReporter::Stream>(reporter, ids);
        }
        for (const std::size_t i : order) {
            const Exposure& e = exposures[i];
            // The reporter learns which exposure to audit from its fields. All five are set anew
            // before Audit, because the same reporter goes through the whole list.
            reporter.IncidentId = e.id;
            reporter.IncidentType = e.type;
            reporter.FDID = e.fdid;
            reporter.IncidentNo = e.number;
            reporter.Exposure = e.exposure;
            if (reporter.Audit())
                ++rate.errorFree;
            for (const AuditError& error : reporter.Errors)
                ++rate.byRule[error.rule];
            // Kept before the second audit, which is compared with this copy. The error counts
            // above also come from the first audit alone, so repeating it does not double them.
            rate.texts[i] = reporter.Messages;
            ++rate.audited;
            if (rulesAgain) {
                // The stream still holds the exposure's rows, their values converted.
                const double started = threadCpuMilliseconds();
                // This audit runs inside the clocks of the whole measurement, so seconds and
                // cpuSeconds include it, and the rates of such a run do not compare with those of
                // a plain one.
                reporter.Audit();
                rate.rulesAgainMs += threadCpuMilliseconds() - started;
                if (reporter.Messages != rate.texts[i])
                    ++rate.rulesAgainDiffering;
            }
        }
    }
    rate.seconds = double(clock.nsecsElapsed()) / 1e9;
    rate.cpuSeconds = (processCpuMilliseconds() - cpuStarted) / 1000.0;
    rate.statements = reporter.statementsRun();
    return rate;
}

// The answer rests on processor time and equal texts; the wall clock figures are printed but
// decide nothing. A texts file that cannot be written is reported and leaves the answer as it is.
// db must not be empty, as the engine's reads go through it.
bool AuditRate::printBesideEngine(const QString& file, std::unique_ptr<Database>& db,
                                  const std::vector<Exposure>& exposures, const QString& textsFile,
                                  QStringList* statementsRun)
{
    // The engine's figure is read through this process's own attachment to the file.
    Q_UNUSED(file);
    QStringList statements;
    // This run alone logs its statements, so that the engine later repeats the stream's reads and
    // not those of the other two runs.
    const AuditRate streamed = measure(exposures, true, &statements);
    if (statementsRun)
        *statementsRun = statements;
    const AuditRate alone = measure(exposures, false);
    // Just the figures for the repeated rules are used from this run, since its total time holds
    // two audits of each exposure.
    const AuditRate twice = measure(exposures, true, nullptr, true);
    int differing = 0;
    // The count goes up for every exposure that differs, but a line is printed for the first five:
    // with 8 differing there are five lines and a count of 8.
    for (std::size_t i = 0; i < exposures.size(); ++i)
        if (streamed.texts[i] != alone.texts[i] && ++differing <= 5)
            std::printf("  exposure %d: the stream gives \"%s\", one by one \"%s\"\n",
                        exposures[i].id, qPrintable(streamed.texts[i].join(QLatin1Char('|'))),
                        qPrintable(alone.texts[i].join(QLatin1Char('|'))));
    if (!textsFile.isEmpty()) {
        if (writeTexts(textsFile, exposures, streamed.texts))
            std::printf("texts of every exposure written to %s\n", qPrintable(textsFile));
        else
            std::printf("cannot write %s\n", qPrintable(textsFile));
    }
    // Three decimals, because the stream's statements are shared by many exposures: 40 statements
    // over 10,000 exposures give 0.004. The max keeps an empty list from dividing by zero.
    std::printf("%d exposures audited through one stream: %.2f s, %.0f exposures/s; processor "
                "%.2f s, %.0f exposures/s; %d error free, %.3f statements per exposure\n",
                streamed.audited, streamed.seconds, streamed.perSecond(), streamed.cpuSeconds,
                streamed.perCpuSecond(), streamed.errorFree,
                double(streamed.statements) / double(std::max(1, streamed.audited)));
    std::printf("the same exposures one by one: %.2f s, %.0f exposures/s; processor %.2f s, "
                "%.0f exposures/s; %.2f statements per exposure\n",
                alone.seconds, alone.perSecond(), alone.cpuSeconds, alone.perCpuSecond(),
                double(alone.statements) / double(std::max(1, alone.audited)));
    for (const auto& [rule, count] : streamed.byRule)
        std::printf("  %-4s %d\n", qPrintable(rule), count);

    // One plain statement per table the stream read, every row fetched and nothing converted.
    QStringList plain;
    // A table comes up once however many statements name it, so the raw read goes over its rows a
    // single time.
    for (const QString& table : tablesNamed(statements))
        plain << QStringLiteral("SELECT * FROM ") + table;
    const EngineRead raw = fetchEvery(*db, plain);
    const double ours = streamed.seconds * 1000.0;
    const double oursCpu = streamed.cpuSeconds * 1000.0;
    const double ratio = raw.wallMs > 0 ? ours / raw.wallMs : 0.0;
    // A raw time of 0 gives a ratio of 0, which would pass a mere upper limit. The verdict below
    // therefore also asks for a ratio above 0.
    const double cpuRatio = raw.cpuMs > 0 ? oursCpu / raw.cpuMs : 0.0;
    std::printf(
        "the engine's raw read of every row of the audit's tables (one statement per "
        "table, fetch() only, %lld rows): %.0f ms, processor %.0f ms; audit through the stream "
        "%.0f ms, processor %.0f ms: ratio %.2f, processor %.2f (target within 1.5)\n",
        raw.rows, raw.wallMs, raw.cpuMs, ours, oursCpu, ratio, cpuRatio);
    // What the engine needs for the stream's own reads (each statement prepared again).
    const EngineRead again = fetchEvery(*db, statements);
    std::printf("the engine running the stream's own %lld statements again (fetch() only, %lld "
                "rows): %.0f ms, processor %.0f ms: %.2f of the raw read's processor time\n",
                (long long)statements.size(), again.rows, again.wallMs, again.cpuMs,
                raw.cpuMs > 0 ? again.cpuMs / raw.cpuMs : 0.0);
    // What the rules take by themselves: the audit of each exposure run a second time over
    // the rows the stream holds.
    std::printf("the rules alone, each exposure audited again over the rows the stream holds: "
                "processor %.0f ms, %.2f of the raw read (%d texts differ); with the engine "
                "running the stream's statements: %.2f\n",
                twice.rulesAgainMs, raw.cpuMs > 0 ? twice.rulesAgainMs / raw.cpuMs : 0.0,
                twice.rulesAgainDiffering,
                raw.cpuMs > 0 ? (again.cpuMs + twice.rulesAgainMs) / raw.cpuMs : 0.0);
    const bool same = differing == 0;
    std::printf("texts identical to the row-by-row reader: %s (%d of %d exposures differ)\n",
                same ? "yes" : "no", differing, streamed.audited);
    // On one core: the processor time, which other work on a shared machine does not stretch.
    const bool met = streamed.perCpuSecond() >= targetPerSecond && cpuRatio > 0 &&
                     cpuRatio <= targetRatio && same;
    // For example, 30,000 exposures in 1.8 s of processor time are 16,667 a second. Beside a raw
    // read of 1.3 s the ratio is 1.38, and with identical texts the target is met; beside one of
    // 1.1 s it is 1.64 and the target is missed.
    std::printf("target at least 15,000 exposures/s on one core within 1.5x of the engine's raw "
                "read, same "
                "texts: %.0f exposures/s (%.0f by the wall clock), ratio %.2f (%.2f by the wall "
                "clock): %s\n",
                streamed.perCpuSecond(), streamed.perSecond(), cpuRatio, ratio,
                met ? "met" : "missed");
    return met;
}

// The text in what is printed straight after the word exposures, so it has to bring its own
// leading space. The target of 2,000 is shown but not checked here.
void AuditRate::print(const QString& what, bool withErrorFree) const
{
    std::printf("%d exposures%s audited in %.2f s: %.0f exposures/s (target at least 2,000)",
                audited, qPrintable(what), seconds, perSecond());
    if (withErrorFree)
        std::printf(", %d error free", errorFree);
    std::printf("\n");
}

} // namespace fire::bench
