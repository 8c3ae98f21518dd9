#pragma once
// What the request views and dialogs need of the interlibrary-loan desk: the
// session's library and unit, the current requests, the request lists the
// frame shows, and the letters the server prepares. The frame registers its
// implementation when it starts; tests register a recorder. Without one the
// views do nothing that needs it.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "requests/PrintoutParams.h"

namespace vorla::win {
class Window;
}

namespace vorla::norrel {

class InterlibraryDesk {
  public:
    virtual ~InterlibraryDesk() = default;

    virtual std::string Library() const = 0;
    virtual std::string Unit() const = 0;
    virtual std::string AdminLibrary() const = 0;
    virtual long CurrentBorrowingRequest() const = 0;
    virtual long CurrentLendingRequest() const = 0;

    // A request set of the current library and unit in the borrowing (main
    // tab 0) or lending (tab 1) request list; failures are shown by the frame.
    virtual void ShowBorrowingRequestSet(const std::string& mode, const std::string& code, long number,
                                         long message) = 0;
    virtual void ShowLendingRequestSet(const std::string& mode, const std::string& code, long number,
                                       long message) = 0;
    virtual void ShowBorrowingRequestList(const std::string& mode, const std::string& code,
                                          const std::vector<long>& numbers) = 0;
    virtual void ShowLendingRequestList(const std::string& mode, const std::string& code,
                                        const std::vector<long>& numbers) = 0;
    virtual void ShowBorrowingStatusSet(const std::string& subFunction, const std::string& code,
                                        const std::string& value, const std::string& text) = 0;
    virtual void ShowLendingStatusSet(const std::string& subFunction, const std::string& code,
                                      const std::string& value, const std::string& text) = 0;
    // The navigation tree takes the focus back (after a dismissal).
    virtual void FocusNavigationTree() {}

    // The print manager's parameters of a letter form, and the printing of a
    // file the server prepared (a name on the server, never a local path).
    // `answer` takes the load's answer: 1 the form's own entry, 2 the default one, 0 none.
    virtual requests::PrintoutParams LoadPrintout(std::string_view form, int* answer = nullptr);
    virtual void PrintServerFile(const std::string& library, const std::string& file);
    // What goes to the other clients: an item's administrative record to the
    // circulation client, an item to the item forms, a patron's text to the
    // circulation client. 0 when sent.
    virtual int PushAdmRecord(vorla::win::Window* owner, const std::string& library, long document,
                              long sequence);
    virtual int PushItem(vorla::win::Window* owner, const std::string& library, long document, long sequence);
    virtual int PushText(vorla::win::Window* owner, const std::string& library, const std::string& text);
};

void SetInterlibraryDesk(InterlibraryDesk* desk);
InterlibraryDesk* GetInterlibraryDesk();

// The desk's values, empty (or 0) without a desk.
std::string DeskLibrary();
std::string DeskUnit();
// The letter form's parameters (none without a desk) and the printing of a server file.
requests::PrintoutParams DeskPrintout(std::string_view form, int* answer = nullptr);
void DeskPrint(const std::string& library, const std::string& file);
// The pushes through the desk (nothing without one); 0 when sent.
int DeskPushAdmRecord(vorla::win::Window* owner, const std::string& library, long document, long sequence);
int DeskPushItems(vorla::win::Window* owner, const std::string& library, long document, long sequence);
int DeskPushText(vorla::win::Window* owner, const std::string& library, const std::string& text);

}  // namespace vorla::norrel
