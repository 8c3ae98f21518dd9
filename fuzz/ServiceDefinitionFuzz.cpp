// Service definition files as the server sends them: any bytes read to a clear
// result, every entry pointing at a control that exists and no id used twice.
#include <set>

#include "FuzzSupport.h"
#include "services/dialog/ServiceDefinition.h"

// Builds a reading context from a few drawn choices, parses the rest of the input as a definition,
// then checks the result's cross-references. The checks run whether the reader returned 0 or 1, so
// a refused text must also leave a consistent definition.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    ServiceReadContext context;
    context.libraryCode = in.ConsumeBool() ? "ABC50" : "";
    context.adminLibrary = in.ConsumeBool() ? "ADM50" : "";
    context.userName = "FUZZ";
    context.now = static_cast<std::time_t>(in.ConsumeIntegralInRange<std::int64_t>(1, 4102444800LL));
    if (in.ConsumeBool()) {
        context.languages = {{"ENG", "English"}, {"HEB", "Hebrew"}};
        context.currentLanguage = "ENG";
    }
    const std::string text = in.ConsumeRemainingBytesAsString();

    ServiceDefinition definition;
    const int ok = ReadServiceDefinition(text, context, definition);
    FUZZ_CHECK(ok == 0 || ok == 1);
    std::set<int> ids;
    for (const ServiceControlPlan& plan : definition.controls) {
        // The upper bound keeps kRunTimeControlIds ids free below the first label id.
        FUZZ_CHECK(plan.id >= kFirstAffectedComboId && plan.id < kFirstServiceLabelId - kRunTimeControlIds);
        FUZZ_CHECK(ids.insert(plan.id).second);
        // The cast keeps the comparison signed, so -1 passes; with no items, only a negative
        // selection does.
        FUZZ_CHECK(plan.selected < static_cast<int>(plan.items.size()));
        FUZZ_CHECK(plan.dateKind == 0 || plan.text.size() <= 8);
    }
    for (const ServiceControlEntry& entry : definition.entries) {
        // Entries may hold -1 for no plan; the rows below may not.
        FUZZ_CHECK(entry.plan >= -1 && entry.plan < static_cast<int>(definition.controls.size()));
    }
    for (const ServiceControlRow& row : definition.rows) {
        for (int plan : row.plans) FUZZ_CHECK(plan >= 0 && plan < static_cast<int>(definition.controls.size()));
    }
    return 0;
}
