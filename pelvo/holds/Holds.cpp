// Registration of the holds.
#include "pelvo/holds/Holds.h"

#include "HoldTemplates.h"
#include "PhotoTemplates.h"
#include "pelvo/desk/HoldListDlg.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/desk/HoldRequestActions.h"
#include "pelvo/holds/DeletionNoteDialog.h"
#include "pelvo/holds/HoldDeletionDialogs.h"
#include "pelvo/holds/HoldUpdateDlg.h"
#include "pelvo/holds/HoldShelfLists.h"
#include "pelvo/holds/ItemCreateHold.h"
#include "pelvo/holds/ItemCreatePhoto.h"
#include "pelvo/holds/BookingExpand.h"
#include "pelvo/holds/BookingList.h"
#include "pelvo/holds/ItemHoldList.h"
#include "pelvo/holds/ItemPhotoList.h"
#include "pelvo/holds/UserHold.h"
#include "pelvo/holds/UserNorrel.h"
#include "pelvo/holds/UserPhoto.h"
#include "pelvo/holds/PhotoUtility.h"
#include "pelvo/holds/UserTitleReq.h"
#include "pelvo/holds/UtilCreateBooking.h"
#include "pelvo/desk/UserReadRoom.h"
#include "pelvo/holds/DeskReports.h"
#include "pelvo/holds/RefusalLists.h"
#include "pelvo/patrons/ItemForms.h"
#include "platform/win/Template.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"

namespace vorla::pelvo {

// Connects the hold, photocopy and booking screens to the desk: views by name, commands by id, and
// runner functions through which other code opens the dialogs. RegisterHolds fills these tables
// and has to run before they are used. The command builders each wrap one dialog or barcode loop
// and then refresh the frame's tree; in most of them a small number picks the variant. Dialog
// templates are registered separately, on first need: HoldUpdateDlg and RecallDatesDlg call
// RegisterHoldTemplates while passing arguments to their base class, so the template source is
// known before the base constructor runs.
void RegisterHoldTemplates() {
    // The initialiser of the static runs on the first call only, so each source is added once
    // however many dialogs call this.
    static const bool done = [] {
        win::Templates().AddSource("pelvo holds", vorla::templates::HoldTemplates());
        win::Templates().AddSource("pelvo photocopies", vorla::templates::PhotoTemplates());
        return true;
    }();
    (void)done;
}

namespace {

// A deletion command, then the frame's active tree reads its counts again.
DeskCommand DeletionCommand(int kind) {
    // The kind is captured by value because the command outlives this call. The dialog's result is
    // not looked at, so the tree is refreshed after a cancel too; a frame of another type just
    // skips the refresh.
    return {[kind](win::Window* frame) {
                RunDeleteHoldsDialog(frame, kind);
                if (auto* main = dynamic_cast<AMDIMainFrame*>(frame))
                    main->GetActiveTreeNode();
            },
            {}};
}

// A photocopy command, then the frame's active tree reads its counts again.
DeskCommand PhotoCommand(int kind) {
    // GetActiveTreeNode is called for its effect on the tree; what it returns is not used.
    return {[kind](win::Window* frame) {
                RunPhotoUtility(frame, kind);
                if (auto* main = dynamic_cast<AMDIMainFrame*>(frame))
                    main->GetActiveTreeNode();
            },
            {}};
}

// A hold-shelf barcode loop (1 letters, 0 waiting slips), then the tree refresh.
DeskCommand HoldShelfCommand(int kind) {
    // PrintHoldByBarcode comes back only when the user leaves the prompt or it cannot be shown, so
    // the tree is refreshed once at the end and not after each barcode.
    return {[kind](win::Window* frame) {
                PrintHoldByBarcode(frame, kind);
                if (auto* main = dynamic_cast<AMDIMainFrame*>(frame))
                    main->GetActiveTreeNode();
            },
            {}};
}

// A refusal loop (0 holds, 1 photocopy requests, 2 bookings), then the tree refresh.
DeskCommand RefusalCommand(int kind) {
    // The number goes unchanged to RefuseByBarcode, so the values registered below have to keep
    // the meaning that function gives them.
    return {[kind](win::Window* frame) {
                RefuseByBarcode(frame, kind);
                if (auto* main = dynamic_cast<AMDIMainFrame*>(frame))
                    main->GetActiveTreeNode();
            },
            {}};
}

// A report dialog, then the tree refresh.
DeskCommand ReportCommand(int (*run)(win::Window*)) {
    // A plain function pointer is enough here, as a report needs nothing but the frame to run
    // over. Its result is dropped.
    return {[run](win::Window* frame) {
                run(frame);
                if (auto* main = dynamic_cast<AMDIMainFrame*>(frame))
                    main->GetActiveTreeNode();
            },
            {}};
}

}  // namespace

void RegisterHolds() {
    // Views are registered under a text name. The compiler does not check that name, so a renamed
    // view has to be changed wherever it is asked for.
    RegisterDeskView("ItemHoldList", DeskViewMaker<ItemHoldList>());
    RegisterDeskView("ItemHoldListExpand", DeskViewMaker<ItemHoldListExpand>());
    RegisterDeskView("UserHold", DeskViewMaker<UserHold>());
    RegisterDeskView("UserHoldExpand", DeskViewMaker<UserHoldExpand>());
    RegisterDeskView("UserNORREL", DeskViewMaker<UserNORREL>());
    RegisterDeskView("ItemPhotoList", DeskViewMaker<ItemPhotoList>());
    RegisterDeskView("ItemPhotoListExpand", DeskViewMaker<ItemPhotoListExpand>());
    RegisterDeskView("UserPhoto", DeskViewMaker<UserPhoto>());
    RegisterDeskView("UserPhotoExpand", DeskViewMaker<UserPhotoExpand>());
    RegisterDeskView("UserTitleReq", DeskViewMaker<UserTitleReq>());
    RegisterDeskView("UserTitleReqExpand", DeskViewMaker<UserTitleReqExpand>());
    RegisterDeskView("ItemBookingList", DeskViewMaker<ItemBookingList>());
    RegisterDeskView("UserBookingList", DeskViewMaker<UserBookingList>());
    RegisterDeskView("PelvoAdminBookingList", DeskViewMaker<PelvoAdminBookingList>());
    RegisterDeskView("BookingExpand", DeskViewMaker<BookingExpand>());
    RegisterDeskCommand(pelvocmd::DeleteHolds, DeletionCommand(0));
    RegisterDeskCommand(pelvocmd::DeleteHoldBarcode, DeletionCommand(1));
    // These five commands share RunPhotoUtility and differ only in the number, 0 to 4. The order
    // of the lines is free, the numbers are not.
    RegisterDeskCommand(pelvocmd::ChangePhoto, PhotoCommand(0));
    RegisterDeskCommand(pelvocmd::CreatePhoto, PhotoCommand(1));
    RegisterDeskCommand(pelvocmd::PhotoLetter, PhotoCommand(2));
    RegisterDeskCommand(pelvocmd::PhotoWait, PhotoCommand(3));
    RegisterDeskCommand(pelvocmd::PhotoSlip, PhotoCommand(4));
    // Here 1 leads to HoldFilledList and 0 to HoldNotFilledList; PrintHoldByBarcode treats every
    // value but 1 as the latter.
    RegisterDeskCommand(pelvocmd::PrintHoldLetter, HoldShelfCommand(1));
    RegisterDeskCommand(pelvocmd::PrintHoldWait, HoldShelfCommand(0));
    RegisterDeskCommand(pelvocmd::RefuseHoldBarcode, RefusalCommand(0));
    RegisterDeskCommand(pelvocmd::RefusePhoto, RefusalCommand(1));
    RegisterDeskCommand(pelvocmd::RefuseBooking, RefusalCommand(2));
    RegisterDeskCommand(pelvocmd::StationReport, ReportCommand(&RunStationReport));
    RegisterDeskCommand(pelvocmd::RrReport, ReportCommand(&RunRRReport));
    RegisterDeskCommand(pelvocmd::RrShelfReport, ReportCommand(&RunRRShelfReport));
    // The runner answers 1 or 0 and not the dialog's own code, so everything except Ok comes back
    // as 0.
    SetReadingRoomRerouteRunner([](win::Window* parent, const std::vector<std::string>& keys) {
        return RunSubLibsRrDlg(parent, keys) == vorla::win::cmd::Ok ? 1 : 0;
    });
    // Sets one entry in the set of item request runners. The lambda captures nothing, so it
    // depends on no object that could go away.
    GetItemRequestRunners().hold = [](win::Window* parent, long documentNumber, long itemSequence) {
        return RunCreateHoldDialog(parent, documentNumber, itemSequence, "");
    };
    GetItemRequestRunners().photocopy = [](win::Window* parent, long documentNumber, long itemSequence) {
        return RunCreatePhotoDialog(parent, documentNumber, itemSequence, "");
    };
    // Unlike the hold and photocopy runners, this one is given the patron by its caller.
    GetItemRequestRunners().booking = [](win::Window* parent, const std::string& patronId, long documentNumber,
                                         long itemSequence) {
        return RunCreateBookingDialog(parent, patronId, documentNumber, itemSequence);
    };
    // The number stands twice, as the key of the utility and as the argument of RunRequestUtility,
    // so both have to change together.
    RegisterDeskUtility(2, [](win::Window* parent) { return RunRequestUtility(parent, 2); });
    RegisterDeskUtility(3, [](win::Window* parent) { return RunRequestUtility(parent, 3); });
    // The note is passed by reference, so the dialog can hand its text back to the caller.
    SetDeletionNoteRunner([](win::Window* parent, std::string_view section, std::string& note) {
        return RunDeletionNoteDialog(parent, section, note);
    });
    // Callers get the codes of RunHoldUpdateDlg: 1 tells them to read the request again, 2 that
    // nothing was stored.
    SetHoldUpdateRunner([](win::Window* parent, long documentNumber, long itemSequence, long requestSequence) {
        return RunHoldUpdateDlg(parent, documentNumber, itemSequence, requestSequence);
    });
}

}  // namespace vorla::pelvo
