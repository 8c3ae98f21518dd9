#pragma once
// A window that runs one action when its posted message arrives: lets a test
// act while the code under test waits for the server (the wait pumps).
#include <functional>

#include "platform/win/Window.h"

namespace vorla::test {

class PostedAction : public vorla::win::Window {
  public:
    static constexpr unsigned kRun = vorla::win::msg::User + 77;
    std::function<void()> action;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{nullptr,
                                                {vorla::win::MapMessage(kRun, &PostedAction::OnRun)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnRun(vorla::win::WParam, vorla::win::LParam) {
        if (action)
            action();
        return 0;
    }
};

}  // namespace vorla::test
