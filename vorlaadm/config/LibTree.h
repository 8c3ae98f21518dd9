#pragma once
// The tables navigator's tree: the server's table areas as roots with their directories
// below. It passes selection changes on to its owner (the navigator form) and offers, on
// a selected directory, the commands that switch its history on and off. The owner is
// known to the tree only while both live: either going clears the link.
// User-interface thread only.
#include "platform/win/ExtraControls.h"

namespace vorla::admin {

class CLibTree;

inline constexpr int kLibTreeMenu = 162;
inline constexpr int kActivateHistory = 34036;
inline constexpr int kDeactivateHistory = 34037;

// What the navigator form gives the tree.
class LibTreeOwner {
  public:
    virtual ~LibTreeOwner();
    virtual void OnTreeSelChanged(vorla::win::TreeViewNotify& notice) = 0;
    virtual void ActivateHistory() = 0;
    virtual void DeactivateHistory() = 0;
    virtual bool HistoryActive() const = 0;

  private:
    friend class CLibTree;
    CLibTree* tree_ = nullptr;
};

class CLibTree : public vorla::win::TreeView {
  public:
    CLibTree() = default;
    ~CLibTree() override;
    CLibTree(const CLibTree&) = delete;
    CLibTree& operator=(const CLibTree&) = delete;

    // A visible child with a border, buttons, lines, the selection always shown, hot
    // tracking and no dragging.
    bool CreateTree(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    void SetOwner(LibTreeOwner* owner);
    LibTreeOwner* Owner() const { return owner_; }
    // The context menu at a client point (the right button's press).
    void OnRightClick(vorla::win::Point point);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    friend class LibTreeOwner;
    bool OnSelChanged(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    bool OnExpanding(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    vorla::win::LResult OnRightButton(vorla::win::WParam, vorla::win::LParam);
    void OnActivate();
    void OnDeactivate();

    LibTreeOwner* owner_ = nullptr;
};

}  // namespace vorla::admin
