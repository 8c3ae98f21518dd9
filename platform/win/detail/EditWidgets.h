#pragma once
// The toolkit widgets behind edits, with every way text can enter them besides typing
// (the context menu, the middle button's primary selection, drops) led through the
// window's paste message, so that an edit's own paste handling (limits, filters,
// notices) sees all of them. Layer-internal.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/win/Message.h"

namespace vorla::win::detail {

QLineEdit* MakeLineEditWidget(QWidget* parent, WindowHandle window);
QPlainTextEdit* MakePlainTextWidget(QWidget* parent, WindowHandle window);

}  // namespace vorla::win::detail
