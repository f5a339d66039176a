#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// The unit a counter's name ends in ("frame_us" is in microseconds); none for plain counts.
std::string_view unitOf(std::string_view counter) {
    for (std::string_view unit : {"ns", "us", "ms", "s"})
        if (counter.size() > unit.size() + 1 && counter.ends_with(unit) &&
            counter[counter.size() - unit.size() - 1] == '_')
            return unit;
    return "";
}

void printLine(std::ostream& out, const std::string& name, double value, std::string_view unit) {
    if (!std::isfinite(value))
        return;
    char number[32];
    std::snprintf(number, sizeof number, "%.6g", value);
    out << "{\"name\": \"" << name << "\", \"value\": " << number << ", \"unit\": \"" << unit << "\"}\n";
}

// The console table as usual, and each figure again as one JSON object a line, so scripts
// can pick figures out without parsing the table.
class LineReporter final : public benchmark::ConsoleReporter {
public:
    // No colours: their escapes would open the lines that follow the table's rows.
    LineReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            printLine(GetOutputStream(), name, run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit));
            for (const auto& [counter, value] : run.counters)
                printLine(GetOutputStream(), name + "/" + counter, value.value, unitOf(counter));
        }
        GetOutputStream().flush();
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
