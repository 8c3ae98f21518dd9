#pragma once
// A resizable dialog that holds more than its window shows: it keeps the extent of its
// content, scrolls the child windows in fixed units when the client area is smaller than
// that extent, and shows a size grip in the bottom-right corner while nothing needs
// scrolling. One horizontal unit is 8 pixels, one vertical unit 4.
// User-interface thread only.
#include <string_view>

#include "forms/ABaseDialog.h"

// Adds the batch-service dialog templates (3039, 3040) to the program's templates once.
void RegisterServiceTemplates();

// The size grip's scroll bar: it only answers the hit test (bottom-right corner).
class ASizeGripBar : public vorla::win::Window {
  public:
    static constexpr int kId = 0xEA20;
};

class AScrollDialog : public ABaseDialog {
  public:
    static constexpr int kUnitX = 8;
    static constexpr int kUnitY = 4;

    AScrollDialog(int templateId, vorla::win::Window* parent, std::string_view name);
    ~AScrollDialog() override;

    // Recomputes the ranges from the extent and the client area (every resize).
    void UpdateScrollRanges();
    // Scrolls the children back to the origin.
    void ResetScroll();
    // Scrolls by `units` vertical units, held within the range; the units moved.
    int ScrollVertical(int units);

    // The scroll state, in units.
    int HPos() const { return hPos_; }
    int VPos() const { return vPos_; }
    int HMax() const { return hMax_; }
    int VMax() const { return vMax_; }
    const vorla::win::Rect& Extent() const { return extent_; }
    // A new extent (children added after the initialisation); the ranges follow.
    void SetExtent(const vorla::win::Rect& extent) {
        extent_ = extent;
        UpdateScrollRanges();
    }
    bool IsSizeGripShown() const { return sizeGrip_.IsWindow() && sizeGrip_.IsVisible(); }
    ASizeGripBar& SizeGrip() { return sizeGrip_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

    // A derived class may set the extent before the base's initialisation runs.
    void SetPresetExtent(const vorla::win::Rect& extent) { presetExtent_ = extent; }

    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnVScroll(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnHScroll(vorla::win::WParam, vorla::win::LParam);

  private:
    void Scroll(bool vertical, unsigned code, int thumb);
    void ScrollChildren(int dx, int dy);

    vorla::win::Rect extent_{};
    vorla::win::Rect presetExtent_{};
    int hRangeRaw_ = 0;
    int vRangeRaw_ = 0;
    int hMax_ = 0;
    int vMax_ = 0;
    int hPos_ = 0;
    int vPos_ = 0;
    int initialised_ = 0;
    ASizeGripBar sizeGrip_;
};
