// Service definition files as the server sends them: any bytes read to a clear
// result, every entry pointing at a control that exists and no id used twice.
#include <set>

#include "FuzzSupport.h"
#include "services/dialog/ServiceDefinition.h"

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
    for (const ServiceControlSpec& spec : definition.controls) {
        FUZZ_CHECK(spec.id >= kFirstAffectedComboId && spec.id < kFirstServiceLabelId - kRunTimeControlIds);
        FUZZ_CHECK(ids.insert(spec.id).second);
        FUZZ_CHECK(spec.selected < static_cast<int>(spec.items.size()));
        FUZZ_CHECK(spec.dateKind == 0 || spec.text.size() <= 8);
    }
    for (const ServiceControlEntry& entry : definition.entries) {
        FUZZ_CHECK(entry.spec >= -1 && entry.spec < static_cast<int>(definition.controls.size()));
    }
    for (const ServiceControlRow& row : definition.rows) {
        for (int spec : row.specs) FUZZ_CHECK(spec >= 0 && spec < static_cast<int>(definition.controls.size()));
    }
    return 0;
}
