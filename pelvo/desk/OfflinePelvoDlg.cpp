/*
 * Runs a modal dialog that records loans and returns in a transaction file per library and uploads
 * them later in batches. Choosing a library builds file_, the object behind the transaction and
 * log files; the handlers that use it return early while it is null. OnExecute adds one
 * transaction, OnSend uploads and then clears the file, and OnImport replaces it with a checked
 * one before offering to send. loanMode_ decides which fields count, and SetMode keeps the
 * controls in step with it. UpdateButtons works out the button states afresh after changes.
 */
#include "pelvo/desk/OfflinePelvoDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "FrameDialogTemplates.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ControlResizer.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Controls.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/Template.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace fs = vorla::platform;

// The static is initialised once, so later calls add no second template source. The constructor
// calls this in a comma expression, so the source is in place before the base class receives
// kTemplate.
void RegisterFrameDialogTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("pelvo frame dialogs", vorla::templates::FrameDialogTemplates());
        return true;
    }();
    (void)done;
}

namespace {

// IsYes and IsNo are not opposites: an answer outside these four codes is neither. A test with
// !IsYes stops on such an answer, while a test with IsNo lets the work go on.
bool IsYes(int answer) { return answer == win::cmd::Ok || answer == win::cmd::Yes; }
bool IsNo(int answer) { return answer == win::cmd::Cancel || answer == win::cmd::No; }

std::string Packed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

char Direction() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
}

constexpr unsigned kFocusTimer = 1;

// 64 MiB, or 67,108,864 bytes. OnImport checks the size first because it holds the whole file in
// one string.
constexpr std::uintmax_t kMaxImport = 64u * 1024u * 1024u;

}  // namespace

// file_ is still null after construction; ChooseLibrary creates it once the combo has a selection.
// Of the ids in keys_, OnCommand handles kItemLoan and kItemReturn, and the message map handles
// kEndSession.
OfflinePelvoDlg::OfflinePelvoDlg(win::Window* parent)
    : AScreenDialog(parent, "OfflinePelvo", 2, (RegisterFrameDialogTemplates(), kTemplate)),
      keys_({{kItemLoan, "ITEMLOAN", "VK_F5"}, {kItemReturn, "ITEMRETURN", "VK_F6"}, {kEndSession, "END_SESSION", "VK_F7"}}) {
    for (int id : {6123, kPatronLabel, 6101})
        AddStatic(id);
    AddComboBox(kLibrary);
    AddReturnEdit(kPatron, 255);
    AddReturnEdit(kItem, 30);
    AddGroupBox(6550);
    AddRadioButton(kLoanRadio);
    AddRadioButton(kReturnRadio);
    for (int id : {kOk, kSend, kClear, kImport, kLogClear, kLogPrint, int(win::cmd::Cancel), 9})
        AddButton(id);
    AddListBox(kLogList);
    AddGroupBox(kFrame);
    SetControlsScreen(0, {6123, kLibrary, kPatronLabel, kPatron, 6101, kItem, 6550, kLoanRadio, kReturnRadio, kOk,
                          kSend, kClear, kImport});
    SetControlsScreen(1, {kLogList, kLogClear, kLogPrint});
    std::string mode;
    ReadProgramSetting("OfflinePelvo", "StartMode", "L", mode, 8, 1, 0);
    loanMode_ = mode == "L" || mode == "l";
    blockSize_ = ReadBlockSize();
}

OfflinePelvoDlg::~OfflinePelvoDlg() = default;

// strtol takes the leading digits and ignores what follows, so "50x" gives 50. "abc" leaves end at
// the start of the text, and "0" and "1001" are out of range; these give 200. A number too large
// for long comes back as LONG_MAX and fails the range test too.
int OfflinePelvoDlg::ReadBlockSize() {
    std::string value;
    ReadProgramSetting("OfflinePelvo", "BlockSize", "100", value, 16, 1, 0);
    char* end = nullptr;
    const long size = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || end == value.c_str() || size < 1 || size > 1000)
        return 200;
    return static_cast<int>(size);
}

bool OfflinePelvoDlg::IsPatronBarcode(const std::string& barcode) {
    const DeskSettings* settings = GetDeskSettings();
    if (settings == nullptr)
        return false;
    auto set = [](const std::string& bound) {
        std::string trimmed = bound;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        return !trimmed.empty() && trimmed != "-1";
    };
    const bool lower = set(settings->lowerBoundary), upper = set(settings->upperBoundary);
    if (!lower && !upper)
        return false;
    auto padded = [](std::string text) {
        text.resize(OfflinePelvoFile::kBarcodeWidth, ' ');
        return text;
    };
    // The comparison goes character by character, not by number. With bounds "1000" and "1999",
    // "1500" lies inside, but so does "15", because its '5' is above the '0' in second place.
    // "1999A" lies outside, because the padded upper bound has a blank where the code has 'A'.
    // With one bound set, the range is open on the other side.
    const std::string code = padded(barcode);
    if (lower && code < padded(settings->lowerBoundary))
        return false;
    if (upper && code > padded(settings->upperBoundary))
        return false;
    return true;
}

// OnImport relies on this before it overwrites unsent transactions. A final line break does not
// start another line, but an empty line in between fails the length test. Empty text has no line
// to fail and passes.
bool OfflinePelvoDlg::IsTransactionFile(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        at = end + 1;
        if (line.size() != OfflinePelvoFile::kLineLength)
            return false;
        // The length test comes first so that these fixed positions exist in the line. Twelve
        // digits and then 'L' or 'R' are required; the rest of the line is not looked at.
        for (std::size_t i = 0; i < 12; ++i)
            if (!std::isdigit(static_cast<unsigned char>(line[i])))
                return false;
        if (line[12] != 'L' && line[12] != 'R')
            return false;
    }
    return true;
}

const win::MessageMap& OfflinePelvoDlg::ClassMessageMap() {
    using D = OfflinePelvoDlg;
    static const win::MessageMap map{
        &AScreenDialog::ClassMessageMap(),
        {
            win::MapCommand(kOk, &D::OnExecute),
            win::MapCommand(kSend, &D::OnSend),
            win::MapCommand(kClear, &D::OnClearData),
            win::MapCommand(kImport, &D::OnImport),
            win::MapCommand(kLogClear, &D::OnClearLog),
            win::MapCommand(kLogPrint, &D::OnPrintLog),
            win::MapCommand(kEndSession, &D::OnEndSession),
            win::MapMessage(win::msg::Timer, &D::OnTimer),
        }};
    return map;
}

bool OfflinePelvoDlg::OnInitDialog() {
    using namespace anchor;
    for (int id : {6123, kLibrary, kPatronLabel, kPatron, 6101, kItem, 6550, kLoanRadio, kReturnRadio})
        AnchorControl(*this, id, Left | Top);
    for (int id : {kOk, kSend, kClear, kImport, kLogClear, kLogPrint})
        AnchorControl(*this, id, Right | Top);
    AnchorControl(*this, win::cmd::Cancel, Right | Bottom);
    AnchorControl(*this, win::cmd::Help, Right | Bottom);
    AnchorControl(*this, kLogList, Left | Right | Top | Bottom);
    AnchorControl(*this, kFrame, Right | Top | Bottom);
    const bool r = AScreenDialog::OnInitDialog();
    if (auto* combo = dynamic_cast<win::ComboBox*>(Child(kLibrary))) {
        if (ServiceRouter* router = GetServiceRouter())
            for (const LibraryEntry& entry : router->Libraries())
                combo->AddString(entry.code);
        combo->SetCurSel(0);
    }
    // The order matters: ChooseLibrary needs the combo's selection made above, and the closing
    // FillLog and UpdateButtons need the file_ it creates. SetMode runs while file_ is still null,
    // which UpdateButtons allows for.
    SetMode(loanMode_);
    ChooseLibrary();
    SetTextOf(kPatron, "");
    SetTextOf(kItem, "");
    FillLog();
    UpdateButtons();
    // The dialog manager may set the focus itself once initialisation returns, so a short timer
    // places it afterwards.
    SetTimer(kFocusTimer, 1);
    return r;
}

win::LResult OfflinePelvoDlg::OnTimer(win::WParam id, win::LParam) {
    if (id != kFocusTimer)
        return 0;
    // A window timer repeats until it is killed; without this the focus would be pulled back on
    // later ticks.
    KillTimer(kFocusTimer);
    // The patron edit is hidden in return mode: the item edit takes the keys there.
    Focus(loanMode_ ? kPatron : kItem);
    return 0;
}

// Returning true ends the handling. A text change refreshes the buttons but still goes on to the
// base class, as do codes not named here.
bool OfflinePelvoDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    switch (id) {
    case kLibrary:
        if (code == win::notify::ComboSelChange) {
            ChooseLibrary();
            UpdateButtons();
            return true;
        }
        break;
    case kPatron:
        if (code == 1135) {
            OnPatronEnter();
            return true;
        }
        if (code == win::notify::EditChange)
            UpdateButtons();
        break;
    case kItem:
        if (code == 1135) {
            OnExecute();
            return true;
        }
        if (code == win::notify::EditChange)
            UpdateButtons();
        break;
    case kLoanRadio:
    case kItemLoan: SetMode(true); return true;
    case kReturnRadio:
    case kItemReturn: SetMode(false); return true;
    default: break;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

std::string OfflinePelvoDlg::Text(int id) const {
    const win::Window* w = const_cast<OfflinePelvoDlg*>(this)->Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void OfflinePelvoDlg::SetTextOf(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

void OfflinePelvoDlg::Enable(int id, bool on) {
    if (win::Window* w = Child(id))
        w->Enable(on);
}

void OfflinePelvoDlg::Focus(int id) {
    if (win::Window* w = Child(id))
        w->SetFocus();
}

// loanMode_ is set first because UpdateButtons reads it. Leaving loan mode empties the patron
// field as it is hidden, so an old patron does not come back with the next loan.
void OfflinePelvoDlg::SetMode(bool loan) {
    loanMode_ = loan;
    if (auto* b = dynamic_cast<win::Button*>(Child(kLoanRadio)))
        b->SetCheck(loan ? 1 : 0);
    if (auto* b = dynamic_cast<win::Button*>(Child(kReturnRadio)))
        b->SetCheck(loan ? 0 : 1);
    if (TextTable* texts = GetTextTable())
        SetTextOf(kOk, texts->GetDialogText("OfflinePelvo", loan ? "Btn.Loan" : "Btn.Return", ""));
    for (int id : {kPatronLabel, kPatron})
        if (win::Window* w = Child(id))
            w->Show(loan);
    if (!loan)
        SetTextOf(kPatron, "");
    UpdateButtons();
    Focus(loan ? kPatron : kItem);
}

void OfflinePelvoDlg::ChooseLibrary() {
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kLibrary));
    const int index = combo != nullptr ? combo->GetCurSel() : -1;
    if (index < 0) {
        library_.clear();
        file_.reset();
        return;
    }
    library_ = combo->GetLBText(index).substr(0, 5);
    // The edits' auto input follows the chosen library.
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kPatron))) {
        edit->SetAutoInput("AutoInputOfflinePelvoUserId", library_.c_str(), 0);
        edit->SetAutoInputText(library_.c_str());
    }
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kItem))) {
        edit->SetAutoInput("AutoInputOfflinePelvoItemBarcode", library_.c_str(), 2);
        edit->SetAutoInputText(library_.c_str());
    }
    libraryName_.clear();
    if (ServiceRouter* router = GetServiceRouter())
        router->FindLibraryName(library_, libraryName_);
    std::string dataPath, logPath;
    MakeProfileProgramPath(dataPath, {"files", library_, "offpelvo.dat"});
    MakeProfileProgramPath(logPath, {"files", library_, "offpelvo.log"});
    // The old object is destroyed before the new one is built. Assignment alone would build the
    // new one first, and choosing the same library again would put two objects on the same paths.
    file_.reset();
    file_ = std::make_unique<OfflinePelvoFile>(dataPath, logPath, library_);
    if (file_->HasData() && IsYes(ShowMessage(this, "OfflineNotEmpty", "")))
        file_->ClearData();
    FillLog();
}

void OfflinePelvoDlg::FillLog() {
    auto* list = dynamic_cast<AListBox*>(Child(kLogList));
    if (list == nullptr)
        return;
    list->FreeLines();
    if (!file_)
        return;
    file_->ReadLog();
    TaggedStringList header;
    list->SetHeaderFormat(BuildColumnHeader(header, "CIR_OFFLINE_LOG_LIST", Direction()));
    for (const OfflineAnswer& answer : file_->Answers()) {
        TaggedStringList values;
        values.Add('L', answer.first);
        values.Add('L', answer.second);
        // The flag of the answer becomes the tag of the third column; a blank flag becomes 'L'.
        values.Add(answer.flag == ' ' ? 'L' : answer.flag, answer.message);
        list->AddLine(BuildColumnLine(values, "CIR_OFFLINE_LOG_LIST", Direction()));
    }
}

// Sending needs data and a connection, clearing needs data alone. With item "123" and a patron
// field of blanks, kOk is off in loan mode but on in return mode, where the patron is not looked
// at.
void OfflinePelvoDlg::UpdateButtons() {
    const bool data = file_ && file_->HasData();
    const CirculationContext* context = GetCirculationContext();
    const bool connected = context != nullptr && context->connected && context->HasLibrary();
    Enable(kSend, data && connected);
    Enable(kClear, data);
    const bool item = !Packed(Text(kItem)).empty();
    Enable(kOk, loanMode_ ? item && !Packed(Text(kPatron)).empty() : item);
    const auto* list = dynamic_cast<AListBox*>(Child(kLogList));
    const bool lines = list != nullptr && list->LineCount() > 0;
    Enable(kLogClear, lines);
    Enable(kLogPrint, lines);
}

void OfflinePelvoDlg::ClearForMode() {
    if (loanMode_) {
        SetTextOf(kPatron, "");
        SetTextOf(kItem, "");
        Focus(kPatron);
    } else {
        SetTextOf(kItem, "");
        Focus(kItem);
    }
    UpdateButtons();
}

// Nothing is recorded yet. The patron stays in its field, where OnExecute reads it again for the
// items that follow.
void OfflinePelvoDlg::OnPatronEnter() {
    if (Text(kPatron).empty())
        return;
    SetTextOf(kItem, "");
    Focus(kItem);
}

void OfflinePelvoDlg::OnEndSession() { ClearForMode(); }

void OfflinePelvoDlg::OnExecute() {
    if (!file_)
        return;
    if (loanMode_ && Packed(Text(kPatron)).empty()) {
        SetTextOf(kPatron, "");
        SetTextOf(kItem, "");
        Focus(kPatron);
        return;
    }
    if (Text(kItem).empty())
        return;
    const std::string patron = loanMode_ ? Packed(Text(kPatron)) : std::string();
    // The text is cut to the width before blanks are packed, so blanks count towards it. Packing
    // may leave nothing, hence the second test for empty.
    std::string barcode = Text(kItem).substr(0, OfflinePelvoFile::kBarcodeWidth);
    if (PelvoMainFrame::PackSpaces())
        barcode = Packed(barcode);
    if (barcode.empty())
        return;
    // barcode is a local copy, so it survives the clearing of the item field it came from.
    if (loanMode_ && IsPatronBarcode(barcode)) {
        // A patron card scanned in the item field starts the next patron.
        ClearForMode();
        SetTextOf(kPatron, barcode);
        if (!Text(kPatron).empty()) {
            SetTextOf(kItem, "");
            Focus(kItem);
        }
        return;
    }
    requests::RequestResult result = loanMode_ ? file_->AddLoan(patron, barcode) : file_->AddReturn(barcode);
    if (result.status != 0)
        ShowRequestError(this, result, true);
    // The item field is emptied after a failed request as well, so that item has to be entered
    // again.
    SetTextOf(kItem, "");
    Focus(kItem);
    UpdateButtons();
}

void OfflinePelvoDlg::OnSend() {
    if (!file_ || !file_->HasData())
        return;
    requests::RequestResult result = file_->PrepareUpload(blockSize_);
    if (result.status == 0) {
        // At least one batch is sent, and the loop stops at the first failure or when nothing is
        // left. With 250 lines and a block size of 100, the batches hold 100, 100 and 50.
        do {
            result = file_->UploadNextBatch(library_);
        } while (result.status == 0 && file_->More());
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        file_->CheckData(file_->DataPath());
        FillLog();
        UpdateButtons();
        return;
    }
    // Clearing waits until the last batch has succeeded; done earlier, it would lose transactions
    // if a later batch failed.
    file_->ClearData();
    ClearForMode();
    FillLog();
    UpdateButtons();
}

void OfflinePelvoDlg::OnClearData() {
    if (!file_ || !IsYes(ShowMessage(this, "ConfirmOfflineFile", "")))
        return;
    file_->ClearData();
    UpdateButtons();
}

void OfflinePelvoDlg::OnImport() {
    if (!file_ || library_.empty())
        return;
    win::FileChooserRequest request;
    request.filter = "Offline Circulation Files (offpelvo.dat)|offpelvo.dat|All Files (*.*)|*.*|";
    request.owner = Handle();
    const std::optional<std::string> chosen = win::CurrentModalRunner().RunFileChooser(request);
    if (!chosen || chosen->empty())
        return;
    if (file_->HasData() && IsNo(ShowMessage(this, "OfflineOverwrite", "")))
        return;
    // The unsent transactions stay until the whole import is in place.
    std::error_code ec;
    // The error_code form does not throw. A size that cannot be read, or one above the limit,
    // leaves text unset and ends in the error message below.
    const std::uintmax_t size = std::filesystem::file_size(*chosen, ec);
    std::optional<std::string> text;
    if (!ec && size <= kMaxImport)
        text = fs::ReadFile(*chosen);
    // The tests run from left to right and stop at the first failure, so the write is reached only
    // with text that was read and checked.
    if (!text || !IsTransactionFile(*text) || !fs::WritePrivateFile(file_->DataPath(), *text)) {
        ShowMessage(this, "OfflineErrorCopy", "s", {*chosen});
        return;
    }
    if (IsYes(ShowMessage(this, "OfflineImportClear", "")))
        std::filesystem::remove(*chosen, ec);
    // file_ was built before its data file was replaced, so CheckData gets the path again before
    // HasData is asked.
    file_->CheckData(file_->DataPath());
    UpdateButtons();
    if (file_->HasData() && !IsNo(ShowMessage(this, "OfflineSendImport", "")))
        OnSend();
}

void OfflinePelvoDlg::OnClearLog() {
    if (!file_ || !IsYes(ShowMessage(this, "ConfirmOfflineLogFile", "")))
        return;
    file_->ClearLog();
    if (auto* list = dynamic_cast<AListBox*>(Child(kLogList)))
        list->FreeLines();
    UpdateButtons();
}

void OfflinePelvoDlg::OnPrintLog() {
    if (auto* list = dynamic_cast<AListBox*>(Child(kLogList)); list != nullptr && list->LineCount() > 0)
        list->PrintList();
}

// Tested before the dialog is built: without a library the combo would have no selection and file_
// would stay null. The dialog is a local object, so file_ is released when it goes out of scope
// after DoModal.
void RunOfflinePelvoDlg(win::Window* frame) {
    ServiceRouter* router = GetServiceRouter();
    if (router == nullptr || router->Libraries().empty()) {
        ShowMessage(frame, "NoLibraries", "");
        return;
    }
    OfflinePelvoDlg dialog(frame);
    dialog.DoModal();
}

}  // namespace vorla::pelvo
