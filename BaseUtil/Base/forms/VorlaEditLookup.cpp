// Auto input method 2: the server converts the typed or scanned text (C0168).
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/VorlaEdit.h"
#include "requests/DocumentServices.h"

void VorlaEdit::ConvertThroughServer(const std::string& text) {
    std::string library = !autoInputLibrary_.empty() ? autoInputLibrary_ : CurrentLibraryCode();
    vorla::requests::RequestResult result;
    const vorla::win::WindowHandle self = Handle();
    vorla::BeginServerWait();
    auto& request = vorla::requests::C0168Request::Instance();
    request.Execute(result, library, text);
    vorla::EndServerWait();
    if (vorla::win::Window::FromHandle(self) != this) {
        return;  // the edit went while the server was asked
    }
    if (result.status < 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    if (result.status == 0 && !request.Value().empty()) {
        converted_ = request.Value();
    }
}
