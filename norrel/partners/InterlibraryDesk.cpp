/*
 * Holds a single desk pointer and lets views reach the desk through free functions instead of
 * carrying it around. The Desk functions forward to the registered desk; without one they return
 * empty values, print nothing, or answer -1 for a push. The base class also supplies default
 * bodies for printing and pushing, which go to the print manager and the client push functions
 * unless an implementation overrides them.
 */
#include "norrel/partners/InterlibraryDesk.h"

#include "core/ClientPush.h"
#include "print/PrintManager.h"

namespace vorla::norrel {

namespace win = vorla::win;

namespace {
// Not owned: nothing here deletes it, so whoever registers a desk must pass null before destroying
// it.
InterlibraryDesk* gDesk = nullptr;
}

requests::PrintoutParams InterlibraryDesk::LoadPrintout(std::string_view form, int* answer) {
    if (answer != nullptr)
        *answer = 0;
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    // The load must come first, because RequestParams takes no form name and returns what the
    // manager holds at that moment.
    const int loaded = manager->LoadPrintoutParams(form);
    if (answer != nullptr)
        *answer = loaded;
    return manager->RequestParams();
}

void InterlibraryDesk::PrintServerFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

int InterlibraryDesk::PushAdmRecord(win::Window* owner, const std::string& library, long document, long sequence) {
    return PushAdmRecordToPelvo(owner, library, document, sequence);
}
int InterlibraryDesk::PushItem(win::Window* owner, const std::string& library, long document, long sequence) {
    return PushRecordToItems(owner, library, document, sequence);
}
int InterlibraryDesk::PushText(win::Window* owner, const std::string& library, const std::string& text) {
    return PushTextToPelvo84(owner, library, text);
}

void SetInterlibraryDesk(InterlibraryDesk* desk) {
    gDesk = desk;
}
InterlibraryDesk* GetInterlibraryDesk() {
    return gDesk;
}

std::string DeskLibrary() {
    return gDesk != nullptr ? gDesk->Library() : std::string();
}
std::string DeskUnit() {
    return gDesk != nullptr ? gDesk->Unit() : std::string();
}

requests::PrintoutParams DeskPrintout(std::string_view form, int* answer) {
    // Zeroed here as well, since without a desk LoadPrintout is not reached and the caller would
    // read an unset answer.
    if (answer != nullptr)
        *answer = 0;
    return gDesk != nullptr ? gDesk->LoadPrintout(form, answer) : requests::PrintoutParams{};
}

void DeskPrint(const std::string& library, const std::string& file) {
    if (gDesk != nullptr && !file.empty())
        gDesk->PrintServerFile(library, file);
}

int DeskPushAdmRecord(win::Window* owner, const std::string& library, long document, long sequence) {
    return gDesk != nullptr ? gDesk->PushAdmRecord(owner, library, document, sequence) : -1;
}
int DeskPushItems(win::Window* owner, const std::string& library, long document, long sequence) {
    return gDesk != nullptr ? gDesk->PushItem(owner, library, document, sequence) : -1;
}
int DeskPushText(win::Window* owner, const std::string& library, const std::string& text) {
    return gDesk != nullptr ? gDesk->PushText(owner, library, text) : -1;
}

}  // namespace vorla::norrel
