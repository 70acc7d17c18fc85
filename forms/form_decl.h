#pragma once

// Forms are declared, not hand-placed. A designed form is a short declaration: its property
// component's id and caption, and its controls, each with its id, kind, dictionary field, caption,
// cell (row and column of a band, the number of columns it spans and rows it takes), the page it sits
// on and its tab order. One layout routine places the declaration in design pixels, left to right;
// Arabic forms are the framework's mirror image of that layout (every declared control is mirrored
// in its parent when the form's writing direction changes), so a declaration never says where a
// control goes in either language.
//
//   const T_Form_Decl kAccounts{
//       .Id = "GL_AC_FORM", .ACaption = "الحسابات", .LCaption = "Accounts", .Columns = 2,
//       .Ctrls = {{.Id = "ACC", .Kind = T_Decl_Kind::dkCode, .Dict_Fld = "ACC", .ACaption = "الحساب",
//                  .LCaption = "Account"},
//                 {.Id = "ANAME", .Dict_Fld = "ANAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 1,
//                  .Span = 2}}};
//
// The controls are made by the maker registered for their kind; the form engine registers plain
// captioned makers, and the data-bound controls replace them kind by kind.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/control.h"

namespace zyl {

class O_CustomControl;
class U_Abs_form;

enum class T_Decl_Kind { dkEdit, dkCode, dkNum, dkDate, dkCheck, dkCombo, dkMemo, dkLabel, dkGrid, dkButton };

struct T_Ctrl_Decl {
  std::string_view Id{};
  T_Decl_Kind Kind = T_Decl_Kind::dkEdit;
  std::string_view Dict_Fld{};  // the dictionary id or field name the control is bound to
  std::string_view Caption_Id{};
  std::string_view ACaption{};
  std::string_view LCaption{};
  int Row = 0;
  int Col = 0;
  int Span = 1;            // columns taken
  int Rows = 1;            // rows taken (memos, grid areas)
  std::string_view Page{};  // empty: the main band above the pages
  int Tab = -1;            // tab order; -1 keeps the declaration order
  int Caption_Width = -1;  // -1: the form's; 0: no caption part
};

struct T_Page_Decl {
  std::string_view Id{};
  std::string_view Caption_Id{};
  std::string_view ACaption{};
  std::string_view LCaption{};
};

struct T_Form_Decl {
  std::string_view Id{};  // the property component's Id
  std::string_view Caption_Id{};
  std::string_view ACaption{};
  std::string_view LCaption{};
  int Width = 600;  // client width in design pixels
  int Columns = 2;
  int Row_Height = 28;
  int Caption_Width = 100;
  std::vector<T_Page_Decl> Pages{};
  std::vector<T_Ctrl_Decl> Ctrls{};
};

// Where the layout put one control, in design pixels of its area (the form's client area under the
// top edge given, or the client area of its page), left to right.
struct T_Placed {
  const T_Ctrl_Decl* Decl = nullptr;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Caption_Width = 0;
};

struct T_Form_Layout {
  std::vector<T_Placed> Ctrls;                                           // in tab order
  int Pages_Left = 0, Pages_Top = 0, Pages_Width = 0, Pages_Height = 0;  // zero size: no pages
  int Client_Height = 0;
  // Problems of the declaration: an unknown page, two controls in one cell, a cell outside the columns.
  std::vector<std::string> Errors;
};

inline constexpr int kDecl_Margin = 8;
inline constexpr int kDecl_Gap = 8;
inline constexpr int kDecl_Tab_Height = 24;

// The one layout routine: cells of `Columns` equal columns between the margins, rows of `Row_Height`;
// the main band starts at `top`, the page control under it holds each page's band.
T_Form_Layout Layout_Form_Decl(const T_Form_Decl& decl, int top);

// Makes a declared control in its parent at its place and answers it (added to the form's controls).
using T_Ctrl_Maker =
    std::function<platform::Control*(U_Abs_form& form, platform::WinControl& parent, const T_Placed& place)>;
// Names, parents and places a one-line captioned control of a declaration (its caption too).
void Place_Decl_Edit(O_CustomControl& control, platform::WinControl& parent, const T_Placed& place);
// An empty maker removes the kind's: the plain captioned control serves it again.
void Register_Ctrl_Maker(T_Decl_Kind kind, T_Ctrl_Maker maker);

// Builds the declaration on the form under `top` (the toolbar's bottom): the page control and its
// pages, every control through its kind's maker in tab order; sets the client size and the caption.
// The controls refer to their declarations, which must live as long as the form (declarations are
// static data of the designed form's unit).
T_Form_Layout Build_Form_Decl(U_Abs_form& form, const T_Form_Decl& decl, int top);

}  // namespace zyl
