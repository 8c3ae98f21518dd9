#pragma once
// Tool tips: a text shown beside a window while the pointer rests on it. One ToolTip
// holds the tips of several tools (windows) by tool id; deactivated, it shows none.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Message.h"

namespace vorla::win {

class Window;

class ToolTip {
  public:
    // Bound to its owner window; `always` shows tips for inactive windows too.
    bool Create(Window& owner, bool always);
    bool IsCreated() const { return owner_ != 0; }
    bool AddTool(Window& tool, std::string_view text, int id);
    // A tool over a part of a window (client pixels of `tool`, its child windows
    // included), such as one header item of a list.
    bool AddTool(Window& tool, std::string_view text, int id, const Rect& part);
    void SetToolRect(const Window& tool, int id, const Rect& part);
    Rect GetToolRect(const Window& tool, int id) const;
    void DelTool(const Window& tool, int id);
    int GetToolCount() const { return static_cast<int>(tools_.size()); }
    // The text a part tool shows at a point of `tool` (client pixels); empty where no
    // part tool lies or while the tips are deactivated.
    std::string TextAt(const Window& tool, Point point) const;
    void UpdateTipText(std::string_view text, Window& tool, int id);
    // The tool's text (empty when it has none).
    std::string GetText(const Window& tool, int id) const;
    void Activate(bool on);
    bool IsActive() const { return active_; }
    // Tips shown as typed: texts from outside (a server's table) never read as markup.
    void SetPlainText(bool on) { plain_ = on; }
    // The widest a plain tip may be, in pixels (0, the default: no limit). A longer text
    // is broken into lines at word boundaries, inside a word only where the word alone is
    // wider; its own line breaks are kept.
    void SetMaxTipWidth(int pixels);
    int MaxTipWidth() const { return maxWidth_; }
    // The tool's tip as a reader sees it, its lines separated by '\n' (empty while the
    // tips are deactivated or the tool has none).
    std::string ShownText(const Window& tool, int id) const;
    // Mouse messages of the tools: the toolkit follows the pointer itself, so nothing is
    // needed; kept so that tools relay as they always have.
    void RelayEvent(const Message&) {}

  private:
    struct Tool {
        WindowHandle window = 0;
        int id = 0;
        std::string text;
        bool part = false;  // over `rect` only
        Rect rect;
    };
    struct PartFilter;
    void WatchParts(Window& tool);
    void Apply(const Tool& tool) const;
    WindowHandle owner_ = 0;
    bool always_ = false;
    bool active_ = false;
    bool plain_ = false;
    int maxWidth_ = 0;
    std::vector<Tool> tools_;
    std::shared_ptr<PartFilter> filter_;  // shows the part tools' tips
};

// The width of one line of text in the tips' font, in pixels.
int TipTextWidth(std::string_view text);

}  // namespace vorla::win
