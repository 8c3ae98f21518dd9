#pragma once
// The control objects of the self-drawn edits and the font edit, made for the control
// factories (ControlTable.inl) without their headers, which stand above the table.
// Defined with the controls (SelfDrawnFactories.cpp).
#include <memory>

namespace vorla::win {
class Window;
}

std::unique_ptr<vorla::win::Window> MakeFloatNumberEdit(vorla::win::Window* owner, int id, int width,
                                                        int decimals);
std::unique_ptr<vorla::win::Window> MakeUnicodeEdit(vorla::win::Window* owner, int id, const char* text,
                                                    int length, bool readOnly);
std::unique_ptr<vorla::win::Window> MakeReturnUnicodeEdit(vorla::win::Window* owner, int id, const char* text,
                                                          int length);
std::unique_ptr<vorla::win::Window> MakeDateEdit(vorla::win::Window* owner, int id);
std::unique_ptr<vorla::win::Window> MakeFontEdit(vorla::win::Window* owner, int id, int length);
