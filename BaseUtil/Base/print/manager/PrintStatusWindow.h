#pragma once
// The small top-most window in the top right corner of the work area that tells which
// section of a printout is being handled and offers Cancel; and the flying message
// that shows a printout's MESSAGE section for some seconds.
#include <array>
#include <memory>
#include <string>

#include "forms/VorlaButton.h"
#include "platform/win/Controls.h"
#include "platform/win/Window.h"

class PrintManager;

class PrintStatusWindow : public vorla::win::Window {
  public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 100;
    static constexpr int kTextId = 1;
    static constexpr int kCancelId = 2;

    PrintStatusWindow(int total, std::string printoutName);
    ~PrintStatusWindow() override;

    // Creates the window (PrintManager::CreateStatusWindow calls it); false when it cannot.
    bool CreateTopMost(PrintManager* manager);
    // "current of total" for section `current` (from 1); nothing without a window.
    void ShowProgress(int current);
    void Repaint();
    void DestroyWindow();
    void OnCancel();
    int Total() const { return total_; }
    std::string ShownText() const { return text_.IsWindow() ? text_.Text() : std::string(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnCreate(vorla::win::WParam, vorla::win::LParam);
    bool CreateControls();
    void ApplyFont();

    PrintManager* manager_ = nullptr;
    int total_;
    std::string name_;
    VorlaButton cancel_;
    AStatic text_;
};

// Shows up to five lines in a top-most window that closes itself after `seconds`
// (held to PrintManager::kMaxMessageSeconds) on a timer of the layer.
class FlyingMessageWindow : public vorla::win::Window {
  public:
    static constexpr unsigned kCloseTimer = 1;
    bool Open(vorla::win::Window* owner, const std::array<std::string, 5>& lines, int seconds);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    std::array<vorla::win::Static, 5> lines_;
};

// Opens a flying message; null when its window cannot be made.
std::unique_ptr<FlyingMessageWindow> ShowFlyingMessage(vorla::win::Window* owner,
                                                       const std::array<std::string, 5>& lines, int seconds);
