#pragma once
// The drop-down list of the outline fonts installed on the machine, each name painted in its
// own face, from which the page set-up picks the list's font. Made plain, it is an ordinary
// combo box that neither lists fonts nor paints its items.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FontList.h"

namespace vorlaadm::tables {

// A font as the system describes it; heights and widths in tenths of a point once painted.
struct FontDescription {
    std::string face;
    int height = 0;
    int width = 0;
    int weight = 400;
    bool italic = false;
    bool scalable = false;
    bool symbol = false;
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

class CFontComboBox : public vorla::win::ComboBox {
  public:
    // Posted to itself after creation, so the list is filled once the window exists.
    static constexpr unsigned kFillMessage = 0x47B;
    static constexpr int kItemHeight = 14;
    static constexpr int kPaintTenths = 90;  // 9 points

    explicit CFontComboBox(bool plain = false);
    ~CFontComboBox() override;

    // Copies the selected item's description; -1 (and nothing copied) when none is selected.
    int GetSelectedFont(FontDescription& font) const;

    // Replaces the items with the outline fonts of `fonts` that are not symbol fonts.
    void FillList(const std::vector<vorla::win::InstalledFont>& fonts);
    bool IsFilled() const { return filled_; }
    bool IsPlain() const { return plain_; }

    // Owner drawing; a plain box leaves both to the layer.
    bool DrawItem(vorla::win::DrawItemRecord& record);
    bool MeasureItem(vorla::win::MeasureItemRecord& record);

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnChildNotify(const vorla::win::Message& message, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnCreate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnFill(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroy(vorla::win::WParam, vorla::win::LParam);
    FontDescription* DescriptionAt(int index) const;
    void FreeDescriptions();

    bool plain_;
    vorla::win::Color selectionBack_;
    vorla::win::Color text_;
    vorla::win::Color selectionText_;
    vorla::win::Color back_;
    bool filled_ = false;
    std::vector<std::unique_ptr<FontDescription>> descriptions_;
};

}  // namespace vorlaadm::tables
