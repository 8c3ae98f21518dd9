#include "catalog/editor/CatalogChoiceDialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogTables.h"
#include "commands/HelpTopics.h"
#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"

namespace vorla::catalog {

namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;

namespace {

std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

bool EndsWithNoCase(std::string_view name, std::string_view end) {
    return name.size() >= end.size() && platform::EqualsNoCase(name.substr(name.size() - end.size()), end);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder + platform::kPathSeparator + name;
}

bool Usable(win::Window* w) {
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

}  // namespace

// ConnectDialog ---------------------------------------------------------------------------

ConnectDialog::ConnectDialog(win::Window* parent, std::string& result, std::string_view codeList)
    : ABaseDialog(parent, "Connect", (RegisterCatalogDialogTemplates(), kTemplate)),
      result_(result),
      codeList_(codeList) {
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddListBox(kList, false, true);
    AddStatic(kLine);
}

AListBox& ConnectDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

std::vector<std::string> ConnectDialog::SplitCodes(std::string_view codeList) {
    std::vector<std::string> codes;
    const std::string list = Trim(codeList);
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t comma = list.find(',', at);
        const std::string code = Trim(
            std::string_view(list).substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        // "BIB01, BIB02" names BIB02: the blank after the comma is no part of it.
        if (!code.empty())
            codes.push_back(code);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return codes;
}

void ConnectDialog::AddLibrary(const std::string& code) {
    std::string name;
    const ServiceRouter* router = GetServiceRouter();
    if (router == nullptr || router->FindLibraryName(code, name) == 0) {
        ShowMessage(this, "NoLibraryInLibraryIni", "s", {code});
        return;
    }
    TaggedStringList values;
    values.Add('L', name);
    values.SetKey(code);
    List().AddLine(BuildColumnLine(values, "CONNECT", 'L'));
}

void ConnectDialog::FixListState() {
    if (List().LineCount() == 0) {
        Item(cmd::Ok)->Enable(false);
    } else {
        Item(cmd::Ok)->Enable(true);
        List().SetCurSel(0);
    }
}

bool ConnectDialog::OnInitDialog() {
    Resizer().AddControl(Child(kList), 15, kList);
    Resizer().AddControl(Child(cmd::Ok), 6, cmd::Ok);
    Resizer().AddControl(Child(cmd::Cancel), 10, cmd::Cancel);
    Resizer().AddControl(Child(cmd::Help), 10, cmd::Help);
    Resizer().AddControl(Child(kLine), 14, kLine);
    if (!ABaseDialog::OnInitDialog())
        return false;
    TaggedStringList header;
    List().SetHeaderFormat(BuildColumnHeader(header, "CONNECT", 'L'));
    if (const ServiceRouter* router = GetServiceRouter())
        for (const auto& code : router->PerLibraryCodes()) AddLibrary(code);
    FixListState();
    const std::vector<std::string> codes = SplitCodes(codeList_);
    if (codes.empty())
        return true;
    List().FreeLines();
    for (const auto& code : codes) AddLibrary(code);
    FixListState();
    return true;
}

void ConnectDialog::OnOK() {
    if (!Usable(Item(cmd::Ok)) || List().GetCurSel() < 0)
        return;
    List().GetLineText(result_, List().GetCurSel());
    EndDialog(cmd::Ok);
}

bool ConnectDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == notify::ListDblClick) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

int RunConnectDialog(win::Window* parent, std::string& result, std::string_view codeList) {
    ConnectDialog dialog(parent, result, codeList);
    return dialog.DoModal();
}

// DirectoryListingDialog ------------------------------------------------------------------

DirectoryListingDialog::DirectoryListingDialog(win::Window* parent, std::string& result, int mode,
                                               std::string_view library)
    : ABaseDialog(parent, "DirectoryListing", (RegisterCatalogDialogTemplates(), kTemplate)),
      result_(result),
      mode_(mode),
      library_(library) {
    if (library_.empty() && GetCatalogTables() != nullptr)
        library_ = GetCatalogTables()->CurrentLibrary();
    AddListBox(kFiles, false, true);
    AddListBox(kPreview, false, false);
    AddButton(kEdit);
    AddButton(kNew);
    AddButton(kDelete);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kLine);
}

AListBox& DirectoryListingDialog::Files() {
    return static_cast<AListBox&>(*GetControl(kFiles, BDLG_ALISTBOX));
}
AListBox& DirectoryListingDialog::Preview() {
    return static_cast<AListBox&>(*GetControl(kPreview, BDLG_ALISTBOX));
}

void DirectoryListingDialog::ShowHelpTopic() {
    // The topic follows the mode: the templates have their own page.
    ::ShowHelpTopic(HelpTopic());
}

bool DirectoryListingDialog::Usable(int id) {
    return catalog::Usable(Item(id));
}

bool DirectoryListingDialog::OnInitDialog() {
    Resizer().AddControl(Child(kFiles), 13, kFiles);
    Resizer().AddControl(Child(kPreview), 15, kPreview);
    for (int id : {kEdit, kNew, kDelete}) Resizer().AddControl(Child(id), 6, id);
    Resizer().AddControl(Child(cmd::Cancel), 10, cmd::Cancel);
    Resizer().AddControl(Child(cmd::Help), 10, cmd::Help);
    Resizer().AddControl(Child(kLine), 14, kLine);
    if (!ABaseDialog::OnInitDialog())
        return false;
    const CatalogTables* tables = GetCatalogTables();
    const std::string docs = tables != nullptr ? tables->DocumentDirectory() : std::string();
    const std::string templates = tables != nullptr ? tables->TemplateDirectory() : std::string();
    if (TextTable* texts = GetTextTable()) {
        if (mode_ != 0) {
            SetWindowTextAnsi(FormatWithArgs(texts->GetDialogText("DirectoryListing", "TitleTemplate", "s s"),
                                             {library_, templates}, 1000));
            Item(kNew)->Show(false);
            Item(kDelete)->Show(false);
            Item(kEdit)->SetText(texts->GetControlText("DirectoryListing", "Btn", "EditTemplate", ""));
        } else {
            SetWindowTextAnsi(
                FormatWithArgs(texts->GetDialogText("DirectoryListing", "TitleDocument", "s"), {docs}, 1000));
        }
    }
    TaggedStringList header;
    Files().SetHeaderFormat(BuildColumnHeader(header, "CAT_DIR_DOC_LIST", 'L'));
    FillFiles();
    if (Files().LineCount() > 0)
        Files().SetCurSel(0);
    ShowPreview();
    return true;
}

void DirectoryListingDialog::AddFile(const std::string& text, const std::string& key) {
    // Keys in byte order: ascending for templates, descending for records;
    // equal keys keep the order they were found in.
    AListBox& list = Files();
    int at = list.LineCount();
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string other;
        list.GetLineText(other, i);
        if (mode_ != 0 ? other > key : other < key) {
            at = i;
            break;
        }
    }
    TaggedStringList values;
    values.Add('L', text);
    values.SetKey(key);
    list.InsertLine(BuildColumnLine(values, "CAT_DIR_DOC_LIST", 'L'), at);
}

void DirectoryListingDialog::FillFiles() {
    const CatalogTables* tables = GetCatalogTables();
    TextTable* texts = GetTextTable();
    auto text = [&](std::string_view attribute, const MessageArgs& args, std::string_view signature) {
        if (texts == nullptr)
            return std::get<std::string>(args.front().Value());
        return FormatWithArgs(texts->GetControlText("DirectoryListing", "Static", attribute, signature), args,
                              1000);
    };
    if (mode_ != 0) {
        std::string central;
        if (CatalogTables::IsPlainLibraryCode(library_) &&
            MakeProfileProgramPath(central, {"libs", library_, "tab"})) {
            for (const auto& name : platform::ListDirectory(central).value_or(std::vector<std::string>{}))
                if (EndsWithNoCase(name, ".mrc") && platform::FileExists(Join(central, name)))
                    AddFile(text("Central", {name, library_}, "s s"), Join(central, name));
        }
        const std::string local = tables != nullptr ? tables->TemplateDirectory() : std::string();
        if (!local.empty())
            for (const auto& name : platform::ListDirectory(local).value_or(std::vector<std::string>{}))
                if (platform::FileExists(Join(local, name)))
                    AddFile(text("Local", {name}, "s"), Join(local, name));
        return;
    }
    const std::string docs = tables != nullptr ? tables->DocumentDirectory() : std::string();
    if (!docs.empty())
        for (const auto& name : platform::ListDirectory(docs).value_or(std::vector<std::string>{}))
            if (platform::FileExists(Join(docs, name)))
                AddFile(name, Join(docs, name));
}

std::string DirectoryListingDialog::SelectedPath() {
    std::string key;
    if (Files().GetCurSel() >= 0)
        Files().GetLineText(key, Files().GetCurSel());
    return key;
}

void DirectoryListingDialog::ErrorLine(std::string_view state) {
    std::string text;
    if (TextTable* texts = GetTextTable())
        text = texts->GetControlText("DirectoryListing", "Error", state, "");
    TaggedStringList values;
    values.Add('L', " ");
    values.Add(text.empty() ? 'L' : text[0], text.size() > 2 ? text.substr(2) : std::string(state));
    const std::string line = BuildColumnLine(values, "CAT_DIR_DOC_HEADER", 'L');
    if (state == "AlreadyEdited")
        Preview().InsertLine(line, 0);
    else
        Preview().AddLine(line);
}

void DirectoryListingDialog::ShowPreview() {
    AListBox& preview = Preview();
    preview.FreeLines();
    TaggedStringList header;
    preview.SetHeaderFormat(BuildColumnHeader(header, "CAT_DIR_DOC_BODY", 'L'));
    const bool any = Files().LineCount() > 0 && Files().GetCurSel() >= 0;
    for (int id : {kEdit, kNew, kDelete}) Item(id)->Enable(any);
    if (!any)
        return;
    const std::string path = SelectedPath();
    // Whole lines: a field longer than any fixed buffer stays one field.
    const auto lines = platform::ReadTextLines(path);
    if (!lines) {
        ErrorLine("CanNotOpen");
        for (int id : {kEdit, kNew, kDelete}) Item(id)->Enable(false);
        return;
    }
    std::string library, number, format, cataloguer;
    bool db = false, sysid = false;
    int highest = -1;
    auto subfield = [](std::string_view line, std::string_view code) {
        const std::size_t at = line.find(code);
        if (at == std::string_view::npos)
            return std::string();
        std::string_view rest = line.substr(at + code.size());
        return std::string(rest.substr(0, rest.find("$$")));
    };
    for (const auto& raw : *lines) {
        const std::string line = Trim(raw);
        if (raw.size() < 9 || line.size() < 9)
            continue;
        const std::string head = raw.substr(0, 5);
        const std::string text = raw.size() > 8 ? Trim(std::string_view(raw).substr(8)) : std::string();
        if (head == "DB   ") {
            db = true;
            library = text;
        } else if (head == "SYSID") {
            sysid = true;
            char digits[16];
            std::snprintf(digits, sizeof digits, "%09ld",
                          std::strtol(text.c_str(), nullptr, 10) % 1000000000L);
            number = digits;
        } else if (head == "FMT  ") {
            format = text;
        } else if (head == "CAT  " && raw.find("$$b") != std::string::npos) {
            const std::string levelText = subfield(raw, "$$b").substr(0, 2);
            const int level = std::atoi(levelText.c_str());
            if (level < highest)
                continue;
            highest = level;
            cataloguer = subfield(raw, "$$a");
            if (raw.find("$$c") != std::string::npos)
                cataloguer += " - " + subfield(raw, "$$c");
        }
    }
    if (!db || !sysid) {
        ErrorLine("NotValid");
        Item(kEdit)->Enable(false);
        Item(kNew)->Enable(false);
    } else {
        for (const auto& [label, value] :
             std::vector<std::pair<std::string, std::string>>{{"Library - ", library},
                                                              {"System Number -", number},
                                                              {"Format -", format},
                                                              {"Cataloger -", cataloguer}}) {
            TaggedStringList values;
            values.Add('L', label);
            values.Add('L', value);
            preview.AddLine(BuildColumnLine(values, "CAT_DIR_DOC_HEADER", 'L'));
        }
        preview.AddLine("001L0018100LI0CI0 ##  ");
        for (const auto& raw : *lines) {
            const std::string line = Trim(raw);
            if (line.size() <= 8)
                continue;
            const std::string head = line.substr(0, 5);
            if (head == "DB   " || head == "SYSID" || head == "CAT  " || head == "FMT  ")
                continue;
            TaggedStringList values;
            values.Add('L', line.substr(0, 5));
            values.Add(line[6] == ' ' ? 'L' : line[6], line.substr(8));
            preview.AddLine(BuildColumnLine(values, "CAT_DIR_DOC_BODY", 'L'));
        }
    }
    const auto& open = CatalogDocument::OpenDocuments();
    if (std::any_of(open.begin(), open.end(), [&](CatalogDocument* d) {
            const std::string own = d->LocalPath();
            return !own.empty() && platform::EqualsNoCase(own, path);
        })) {
        ErrorLine("AlreadyEdited");
        Item(kDelete)->Enable(false);
        Item(kEdit)->Enable(false);
        Item(kNew)->Enable(true);
    }
}

std::string DirectoryListingDialog::MakeNewDocument(const win::Window* owner, const std::string& source,
                                                    const std::string& library) {
    const auto lines = platform::ReadTextLines(source);
    if (!lines) {
        ShowMessage(owner, "CanNotOpenDocument", "s", {source});
        return {};
    }
    // The name is taken by creating its file, skipping names already there.
    CatalogDocument naming(owner);
    const std::string name = naming.NewLocalName();
    if (name.empty())
        return {};
    const CatalogTables* tables = GetCatalogTables();
    const std::string target = Join(tables != nullptr ? tables->DocumentDirectory() : std::string(), name);
    std::string text = "DB    L " + library + "\r\nSYSID L 0\r\n";
    for (const auto& raw : *lines) {
        std::string line = raw;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.pop_back();
        if (line.size() < 7)
            continue;
        const std::string head = line.substr(0, 5);
        if (head == "DB   " || head == "SYSID" || head == "CAT  ")
            continue;
        text += line + "\r\n";
    }
    if (!platform::WriteFile(target, text)) {
        ShowMessage(owner, "CanNotOpenDocument", "s", {name});
        return {};
    }
    return name;
}

void DirectoryListingDialog::OnEditButton() {
    if (!Usable(kEdit))
        return;
    const std::string path = SelectedPath();
    if (mode_ == kChooseTemplate) {
        result_ = path;
    } else if (mode_ != 0) {
        result_ = MakeNewDocument(this, path, library_);
    } else {
        const std::size_t slash = path.find_last_of("/\\");
        result_ = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    EndDialog(cmd::Ok);
}

void DirectoryListingDialog::OnNewButton() {
    if (!Usable(kNew))
        return;
    result_ = MakeNewDocument(this, SelectedPath(), library_);
    EndDialog(cmd::Ok);
}

void DirectoryListingDialog::OnDeleteButton() {
    if (!Usable(kDelete))
        return;
    const std::string path = SelectedPath();
    if (ShowMessage(this, "DeleteDocument", "s", {path}) != 1)
        return;
    int index = Files().GetCurSel();
    if (platform::RemoveFile(path))
        Files().DeleteLine(index);
    if (index >= Files().LineCount())
        index = Files().LineCount() - 1;
    Files().SetCurSel(index);
    ShowPreview();
}

bool DirectoryListingDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kEdit && code == notify::Clicked) || (id == kFiles && code == notify::ListDblClick)) {
        OnEditButton();
        return true;
    }
    if (id == kNew && code == notify::Clicked) {
        OnNewButton();
        return true;
    }
    if (id == kDelete && code == notify::Clicked) {
        OnDeleteButton();
        return true;
    }
    if (id == kFiles && code == notify::ListSelChange) {
        ShowPreview();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

int RunDirectoryListingDialog(win::Window* parent, std::string& result, int mode, std::string_view library) {
    DirectoryListingDialog dialog(parent, result, mode, library);
    return dialog.DoModal();
}

}  // namespace vorla::catalog
