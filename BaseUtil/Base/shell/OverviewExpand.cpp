/*
 * Shows an overview text in a browser pane above a row of buttons, and turns the tree's selected
 * entry into a record to pass to another client. A button press goes to Push, which picks the
 * wanted kind and lets FindRecord climb from the selected entry towards the root until an entry
 * yields a usable record number. The entries are read as fixed-width byte blocks, whose layout has
 * to agree with the one InsertOverviewNodes writes. The tree and the search pages are borrowed
 * pointers that may be null, and the form stays disabled until it is given some text.
 */
#include "shell/OverviewExpand.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "core/ClientPush.h"
#include "core/TextTable.h"
#include "platform/win/Styles.h"
#include "shell/AMDIMainFrame.h"
#include "shell/OverviewTree.h"
#include "shell/SearchTree.h"

namespace win = vorla::win;

namespace {

struct ButtonDef {
    int id;
    const char* key;
};
// The position here is also the position in buttons_, so reordering the rows moves the buttons and
// changes which one index 3 means. The key looks up the caption and stands in for it when no text
// is found.
constexpr std::array<ButtonDef, 7> kButtons{{{OverviewExpand::kPushCatalogId, "PushCatalog"},
                                             {OverviewExpand::kPushItemsId, "PushItems"},
                                             {OverviewExpand::kPushPelvoId, "PushPelvo"},
                                             {OverviewExpand::kPushNorrelId, "PushNorrel"},
                                             {OverviewExpand::kPushMurekId, "PushMurek"},
                                             {OverviewExpand::kPushSerialId, "PushSerial"},
                                             {OverviewExpand::kPushSearchId, "PushSearch"}}};
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 4;

// An entry's block: kind (11), base (5), document number (9), item sequence (6).
constexpr size_t kKindAt = 0, kKindWidth = 11;
constexpr size_t kBaseAt = 11, kBaseWidth = 5;
constexpr size_t kNumberAt = 16, kNumberWidth = 9;
constexpr size_t kSequenceAt = 25, kSequenceWidth = 6;
// The fields lie end to end: 11 + 5 = 16, 16 + 9 = 25, 25 + 6 = 31 bytes read. InsertOverviewNodes
// puts the detail key at 0 and the record key at 11, so base, number and sequence are the first 20
// bytes of that key.
constexpr size_t kBlockRead = kSequenceAt + kSequenceWidth;

struct Block {
    std::array<std::uint8_t, kBlockRead> bytes{};
    // Cuts at the first zero byte and only then strips blanks on both sides, so bytes behind the
    // terminator never count. A field of blanks gives an empty string.
    std::string Field(size_t at, size_t width) const {
        std::string text(reinterpret_cast<const char*>(bytes.data()) + at, width);
        text = text.substr(0, text.find('\0'));
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) {
            return {};
        }
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
    // Digits only; anything else reads as 0 (no record).
    long Number(size_t at, size_t width) const {
        const std::string text = Field(at, width);
        long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The end test refuses a partly numeric field such as "12A", which from_chars would read
        // as 12, and the sign test refuses "-12". Leading zeros are fine: "000000123" gives 123.
        if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
            return 0;
        }
        return value;
    }
};

bool ReadBlock(const OverviewTreeCtrl& tree, win::TreeItem item, Block& block) {
    // Callers reuse one Block while climbing, so it is zeroed first; a short or failed read then
    // cannot show the previous entry's fields.
    block.bytes.fill(0);
    return tree.GetItemBlock(item, std::span<std::uint8_t>(block.bytes)) == 1;
}

}  // namespace

const win::MessageMap& OverviewExpand::ClassMessageMap() {
    // The command range runs from 7026 to 7033 and so takes in 7027, which no button has; Push
    // turns such ids away.
    static const win::MessageMap map{
        &win::Window::ClassMessageMap(),
        {win::MapMessage(win::msg::Size, &OverviewExpand::OnSizeMessage),
         win::MapCommandRange(kPushMurekId, kPushSearchId, &OverviewExpand::OnPushButton)}};
    return map;
}

bool OverviewExpand::CreateForm(win::Window& parent, int id, const win::Rect& rect) {
    if (!Create("generic", "", win::style::Child | win::style::Visible, rect, &parent, id)) {
        return false;
    }
    const win::Rect inside = ClientRect();
    if (!browser_.Create("html", "", win::style::Child | win::style::Visible, inside, this, kBrowserId)) {
        return false;
    }
    vorla::TextTable* texts = vorla::GetTextTable();
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const std::string caption =
            texts != nullptr ? texts->GetControlText("OverviewExpand", "Button", kButtons[i].key, "") : "";
        // The size is a placeholder; Layout gives each button its place once all of them exist.
        if (!buttons_[i].Create("button", caption.empty() ? kButtons[i].key : caption,
                                win::style::Child | win::style::Visible | win::style::TabStop, {0, 0, 10, 10},
                                this, kButtons[i].id)) {
            return false;
        }
    }
    if (const auto* frame = dynamic_cast<const AMDIMainFrame*>(TopLevel())) {
        externalNorrel_ = frame->ExternalNorrel();
    }
    // Index 3 is the kPushNorrelId row of kButtons. The frame's setting, read just above, replaces
    // a value set before the form was created.
    buttons_[3].Enable(!externalNorrel_);
    Layout();
    // Disabling the form also keeps input from its browser and buttons, so nothing can be pushed
    // until ShowText brings a text.
    Enable(false);
    return true;
}

void OverviewExpand::SetExternalNorrel(bool on) {
    externalNorrel_ = on;
    // May be called before the form exists; then only the flag is kept.
    if (buttons_[3].IsWindow()) {
        buttons_[3].Enable(!on);
    }
}

win::Button* OverviewExpand::PushButton(int id) {
    for (size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].id == id) {
            return &buttons_[i];
        }
    }
    return nullptr;
}

void OverviewExpand::ShowText(std::string_view text) {
    text_.assign(text);
    if (browser_.IsWindow()) {
        browser_.SetHtml(text_);
    }
    if (IsWindow()) {
        Enable(!text_.empty());
    }
}

// The browser fills the form above one row of buttons along the bottom edge.
void OverviewExpand::Layout() {
    const win::Rect inside = ClientRect();
    const int width = inside.right - inside.left;
    const int height = inside.bottom - inside.top;
    // For a height of 300 the row starts at 300 - 24 - 4 = 272. Below 28 it stays at 0, so the
    // browser's height never turns negative. The IsWindow tests are needed because a size message
    // can arrive before the children are created.
    const int rowTop = std::max(0, height - kButtonHeight - kButtonGap);
    if (browser_.IsWindow()) {
        browser_.Move({0, 0, width, rowTop});
    }
    const int count = static_cast<int>(buttons_.size());
    // Seven buttons have eight gaps. At a width of 400 each gets (400 - 32) / 7 = 52, so they
    // start at 4, 60, 116 and so on, and the last ends at 392. The division's remainder stays
    // unused at the right.
    const int each = std::max(1, (width - kButtonGap * (count + 1)) / count);
    for (int i = 0; i < count; ++i) {
        if (buttons_[i].IsWindow()) {
            const int left = kButtonGap + i * (each + kButtonGap);
            buttons_[i].Move({left, rowTop, left + each, rowTop + kButtonHeight});
        }
    }
}

win::LResult OverviewExpand::OnSizeMessage(win::WParam, win::LParam) {
    Layout();
    return 0;
}

// The nearest suitable entry wins, starting with the selected one. `out` is emptied first and
// filled only on success, so a failed search leaves no old record in it. A missing tree is treated
// like a missing selection.
bool OverviewExpand::FindRecord(std::string_view wanted, FoundRecord& out) {
    out = {};
    const bool adm = wanted == "ADM";
    const bool cat = wanted == "CAT";
    const bool bib = wanted == "BIB";
    win::TreeItem item = tree_ != nullptr ? tree_->GetSelectedItem() : 0;
    Block block;
    for (; item != 0; item = tree_->GetParentItem(item)) {
        // An unreadable entry does not end the search; its parent is tried next.
        if (!ReadBlock(*tree_, item, block)) {
            continue;
        }
        const std::string kind = block.Field(kKindAt, kKindWidth);
        FoundRecord found;
        found.base = block.Field(kBaseAt, kBaseWidth);
        found.number = block.Number(kNumberAt, kNumberWidth);
        if (kind == "ADM" && (adm || cat)) {
            found.kind = "ADM";
        } else if (kind == "BIB" && (adm || cat || bib)) {
            found.kind = "BIB";
        } else if (kind == "Z30" && adm) {
            // An item entry is reported as its ADM record plus the item's sequence: "Z30", number
            // "000000123" and sequence "000010" give kind ADM, number 123, sequence 10.
            found.kind = "ADM";
            found.sequence = block.Number(kSequenceAt, kSequenceWidth);
        } else if (kind == "HOL" && cat) {
            found.kind = "HOL";
        } else if (kind == "HOL-LIB" && cat) {
            // A library's holdings entry carries no record of its own: the root's does.
            win::TreeItem root = item;
            // The climb uses its own variable, so that when the root cannot be read or has no
            // number the outer search goes on from this entry's parent.
            while (tree_->GetParentItem(root) != 0) {
                root = tree_->GetParentItem(root);
            }
            Block rootBlock;
            if (!ReadBlock(*tree_, root, rootBlock)) {
                continue;
            }
            found.kind = "HOL";
            found.base = rootBlock.Field(kBaseAt, kBaseWidth);
            found.number = rootBlock.Number(kNumberAt, kNumberWidth);
        } else if (kind == "Z403") {
            // Accepted whatever kind was asked for, so callers must be ready for "OBJ".
            found.kind = "OBJ";
            found.sequence = block.Number(kSequenceAt, kSequenceWidth);
        } else {
            continue;
        }
        // A recognised kind with number 0 is passed over and the search continues upwards.
        if (found.number != 0) {
            out = std::move(found);
            return true;
        }
    }
    // Reaching the root without a document number ends the search like having no entry.
    vorla::ShowMessage(this, "CantFindBase", "s", {vorla::MessageArg(std::string())});
    return false;
}

void OverviewExpand::OnPushButton(int id) {
    Push(id);
}

void OverviewExpand::Push(int buttonId) {
    const char* wanted = buttonId == kPushCatalogId ? "CAT" : buttonId == kPushSearchId ? "BIB" : "ADM";
    FoundRecord found;
    // The lookup rejects ids that belong to no button before FindRecord can show its message.
    if (PushButton(buttonId) == nullptr || !FindRecord(wanted, found)) {
        return;
    }
    // When the tree has a record number of its own, that record replaces the found one in the ADM
    // and item hand-overs. The sequence still comes from the entry: with own record 500 and an
    // item entry of record 123, sequence 10, record 500 is sent with sequence 10.
    const bool own = tree_ != nullptr && tree_->RecordNumber() != 0;
    const std::string ownBase = own ? tree_->RecordLibrary() : std::string();
    const long ownNumber = own ? tree_->RecordNumber() : 0;
    const std::string& base = own ? ownBase : found.base;
    const long number = own ? ownNumber : found.number;
    switch (buttonId) {
        case kPushCatalogId:
            // Uses the entry's record even if the tree has its own, because here the chosen entry
            // itself is wanted. The last argument marks a holdings record.
            vorla::PushRecordToCatalog(this, found.base, found.number, found.kind == "HOL");
            break;
        case kPushItemsId:
            if (found.kind == "OBJ") {
                vorla::PushItemRecordToItems(this, base, number, found.sequence);
            } else if (own || found.kind == "ADM") {
                vorla::PushRecordToItems(this, base, number, found.sequence);
            } else {
                vorla::PushAdmRecordToItems(this, found.base, found.number);
            }
            break;
        case kPushPelvoId:
            if (own || found.kind == "ADM") {
                vorla::PushAdmRecordToPelvo(this, base, number, found.sequence);
            } else {
                vorla::PushBibRecordToPelvo(this, found.base, found.number);
            }
            break;
        case kPushNorrelId:
            // Only a BIB record is handed over; for other kinds the press has no effect.
            if (found.kind == "BIB") {
                vorla::PushRecordToNorrel(this, found.base, found.number);
            }
            break;
        case kPushMurekId:
            if (own || found.kind == "ADM") {
                vorla::PushAdmRecordToMurek(this, base, number, found.sequence);
            } else {
                vorla::PushBibRecordToMurek(this, found.base, found.number);
            }
            break;
        case kPushSerialId:
            if (own || found.kind == "ADM") {
                vorla::PushAdmRecordToMurekSerials(this, base, number, found.sequence);
            } else {
                vorla::PushBibRecordToMurekSerials(this, found.base, found.number);
            }
            break;
        case kPushSearchId:
            if (searchPages_ != nullptr) {
                searchPages_->ShowDocumentInBase(found.base, found.number);
            }
            break;
        default:
            break;
    }
}
