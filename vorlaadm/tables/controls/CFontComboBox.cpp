#include "vorlaadm/tables/controls/CFontComboBox.h"

#include <algorithm>

using namespace vorla::win;

namespace vorlaadm::tables {

CFontComboBox::CFontComboBox(bool plain)
    : plain_(plain),
      selectionBack_(SystemColor(syscolor::Highlight)),
      text_(SystemColor(syscolor::WindowText)),
      selectionText_(SystemColor(syscolor::HighlightText)),
      back_(SystemColor(syscolor::Window)) {}

CFontComboBox::~CFontComboBox() { FreeDescriptions(); }

const MessageMap& CFontComboBox::ClassMessageMap() {
    static const MessageMap map{&ComboBox::ClassMessageMap(),
                                {
                                    MapMessage(msg::Create, &CFontComboBox::OnCreate),
                                    MapMessage(kFillMessage, &CFontComboBox::OnFill),
                                    MapMessage(msg::Destroy, &CFontComboBox::OnDestroy),
                                }};
    return map;
}

LResult CFontComboBox::OnCreate(WParam w, LParam l) {
    const LResult r = DefaultProc(Message{Handle(), msg::Create, w, l});
    if (!plain_)
        Post(kFillMessage);
    return r;
}

LResult CFontComboBox::OnFill(WParam, LParam) {
    if (!plain_)
        FillList(InstalledFonts());
    return 0;
}

LResult CFontComboBox::OnDestroy(WParam w, LParam l) {
    // The items go with the window; their descriptions must not outlive them.
    ResetContent();
    FreeDescriptions();
    return DefaultProc(Message{Handle(), msg::Destroy, w, l});
}

void CFontComboBox::FreeDescriptions() { descriptions_.clear(); }

void CFontComboBox::FillList(const std::vector<InstalledFont>& fonts) {
    ResetContent();
    FreeDescriptions();
    for (const InstalledFont& f : fonts) {
        if (!f.scalable || f.symbol || f.face.empty())
            continue;
        auto d = std::make_unique<FontDescription>();
        d->face = f.face;
        d->scalable = f.scalable;
        d->symbol = f.symbol;
        const int index = AddString(f.face);
        if (index < 0)
            continue;
        SetItemData(index, reinterpret_cast<std::uintptr_t>(d.get()));
        descriptions_.push_back(std::move(d));
    }
    filled_ = true;
}

FontDescription* CFontComboBox::DescriptionAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    auto* d = reinterpret_cast<FontDescription*>(GetItemData(index));
    // Only descriptions this box made are trusted as such.
    const bool ours = std::any_of(descriptions_.begin(), descriptions_.end(),
                                  [d](const std::unique_ptr<FontDescription>& p) { return p.get() == d; });
    return ours ? d : nullptr;
}

int CFontComboBox::GetSelectedFont(FontDescription& font) const {
    const int index = GetCurSel();
    const FontDescription* d = DescriptionAt(index);
    if (d == nullptr)
        return -1;
    font = *d;
    return index;
}

bool CFontComboBox::MeasureItem(MeasureItemRecord& record) {
    if (plain_)
        return false;
    record.itemHeight = kItemHeight;
    return true;
}

bool CFontComboBox::DrawItem(DrawItemRecord& record) {
    if (plain_ || record.dc == nullptr)
        return false;
    DrawContext& dc = *record.dc;
    if (record.itemId < 0) {
        dc.FillRect(record.rect, back_);
        return true;
    }
    const bool selected = (record.state & ods::Selected) != 0;
    dc.FillRect(record.rect, selected ? selectionBack_ : back_);
    dc.SetTextColor(selected ? selectionText_ : text_);
    FontDescription* d = DescriptionAt(record.itemId);
    if (d == nullptr)
        return true;
    d->height = kPaintTenths;
    d->width = 0;
    Font font;
    font.face = d->face;
    font.height = (d->height * 96 + 360) / 720;  // tenths of a point at 96 pixels an inch
    font.weight = d->weight;
    font.italic = d->italic;
    const Font old = dc.SelectFont(font);
    dc.SetTransparentText(true);
    dc.DrawText(d->face, record.rect, dt::SingleLine | dt::VCenter | dt::NoPrefix);
    dc.SelectFont(old);
    return true;
}

bool CFontComboBox::OnChildNotify(const Message& m, LResult& result) {
    if (m.id == msg::DrawItem && m.lParam != 0 && DrawItem(*reinterpret_cast<DrawItemRecord*>(m.lParam))) {
        result = 1;
        return true;
    }
    if (m.id == msg::MeasureItem && m.lParam != 0 && MeasureItem(*reinterpret_cast<MeasureItemRecord*>(m.lParam))) {
        result = 1;
        return true;
    }
    return ComboBox::OnChildNotify(m, result);
}

}  // namespace vorlaadm::tables
