#pragma once
// Dialog and form templates as data: one readable text resource per program, embedded
// at build time (see vorla_embed_templates in this folder's CMakeLists.txt) and added
// to the process-wide registry at start-up by the program.
//
// Text form, one item per line; "#" starts a comment line; texts are in double quotes
// with \" and \\ as escapes; sizes are dialog units:
//     dialog <id> <name> <x> <y> <width> <height> [caption "<text>"] [font "<face>" <points>] [<styles>]
//       <kind> <id> "<text>" <x> <y> <width> <height> [<styles>]
//       control "<class>" <id> "<text>" <x> <y> <width> <height> [<styles>]
//     end
// Kinds: static, group, button, defbutton, check, radio, bitmapbutton, edit, combo,
// listbox, reportlist, tree, tabstrip, spin, progress, html, picture. Styles are words
// (tabstop, notabstop, group, disabled, hidden, border, vscroll, hscroll, readonly,
// multiline, password, number, uppercase, lowercase, autohscroll, wantreturn, center,
// right, noprefix, centerimage, notify, sunken, bitmap, icon, dropdown, dropdownlist,
// simple, sort, ownerdrawfixed, ownerdrawvariable, hasstrings, multiplesel, extendedsel,
// usetabstops, nointegralheight, report, singlesel, showselalways, noheader, nosortheader,
// hasbuttons, haslines, linesatroot, wrap, alignright, alignleft, arrowkeys, autobuddy,
// setbuddyint, horz, popup, child, captionbar, nocaption, sysmenu, thickframe, dlgframe, 3state,
// plain (plain check or radio button)), raw numbers (0x..), and extended styles with an
// "ex:" prefix (ex:rtl, ex:right, ex:transparent, ex:clientedge, ex:noparentnotify, ex:0x..).
//
// Dialog units are fixed (base units 6 by 13 pixels), so layouts are the same headless
// and on every machine. Positions are absolute; nothing is mirrored automatically.
// User-interface thread only.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Message.h"

namespace vorla::win {

constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 13;

// Dialog units to pixels.
Rect DialogUnitsToPixels(const Rect& units);
int DialogUnitsToPixelsX(int x);
int DialogUnitsToPixelsY(int y);

struct ControlTemplate {
    std::string className;  // native class: "static", "button", "edit", ...
    std::string kind;       // the word used in the template
    int id = 0;
    std::string text;
    Rect units;  // left, top, right, bottom in dialog units
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
};

struct DialogTemplate {
    int id = 0;
    std::string name;
    std::string caption;
    std::string fontFace;
    int fontPoints = 8;
    Rect units;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* FindControl(int controlId) const;
};

struct TemplateError {
    std::string source;
    int line = 0;
    std::string text;
};

// Parses template text; errors name the source and line. Lines in error are skipped.
std::vector<DialogTemplate> ParseTemplates(std::string_view source, std::string_view text,
                                           std::vector<TemplateError>* errors);

// The ids of `ids` that the template has no control for (a window's registered controls
// must all exist in its template).
std::vector<int> MissingControlIds(const DialogTemplate& dialog, const std::vector<int>& ids);

class TemplateRegistry {
public:
    // Adds every template of the text; false when any line was in error or an id was
    // already registered (the first one stays).
    bool AddSource(std::string_view source, std::string_view text);
    const DialogTemplate* Find(int id) const;
    const DialogTemplate* FindByName(std::string_view name) const;
    const std::vector<TemplateError>& Errors() const { return errors_; }
    std::vector<int> Ids() const;
    void Clear();

private:
    std::deque<DialogTemplate> templates_;  // stable addresses: dialogs keep pointers
    std::vector<TemplateError> errors_;
};

// The process-wide registry.
TemplateRegistry& Templates();

}  // namespace vorla::win
