// The patron name layout of a library.
#include "picklists/PatronNameFormat.h"

#include "core/BusyIndicator.h"
#include "requests/PatronRecordServices.h"
#include "requests/SessionServices.h"

PatronNameFormat AskPatronNameFormat(const std::string& library, const vorla::requests::C0121Record* record) {
    vorla::requests::RequestResult out;
    auto& variable = vorla::requests::C0151Request::Instance();
    vorla::BeginServerWait();
    variable.Execute(out, library, "TAB100-PATRON-NAME-FORMAT");
    vorla::EndServerWait();
    PatronNameFormat format;
    if (out.status == 0) {
        format.answered = true;
        format.twoFields = !variable.Value().empty();
    } else if (record != nullptr) {
        format.twoFields = record->fullName.empty() && (!record->lastName.empty() || !record->firstName.empty());
    }
    return format;
}
