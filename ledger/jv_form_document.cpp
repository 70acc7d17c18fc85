// The document details of a journal-voucher line (TGL_JVR_DOCUMENT): the sub-form that shows and
// keeps a line's document type, number, date and description, the original document and the value
// date.

#include "ledger/jv_form.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include "controls/data_control.h"
#include "controls/custom_buttons.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "foundation/sys_params.h"
#include "foundation/basic_session.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_relations.h"
#include "dictionary/periods.h"
#include "dictionary/perms.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/form_values.h"
#include "forms/grid_lines.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "ledger/grid_columns.h"
#include "ledger/gl_accounts.h"
#include "ledger/gl_params.h"
#include "ledger/gl_routines.h"
#include "ledger/jv_class.h"
#include "ledger/form_widgets.h"
#include "ledger/jv_search_forms.h"
#include "ledger/jv_tables.h"
#include "ledger/jvr_types.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// The document details of a line

namespace {

// The layout is a static built on the first call and shared by later ones. The Id strings are the
// keys by which the rest of the class finds its controls, mostly dereferencing the result without
// a check, so an Id changed here must change in kDoc_Cols, in the constructor and in every Ctrl or
// Box call as well.
const T_Form_Decl& Document_Form_Decl() {
  using K = T_Decl_Kind;
  static const T_Form_Decl decl{
      .Id = "JVR_DOCUMENT",
      .ACaption = "بيانات المستند",
      .LCaption = "Document Information",
      .Width = 560,
      .Columns = 2,
      .Ctrls = {
          {.Id = "DOC_TYPE_CTRL", .Dict_Fld = "DOC_TYPE", .ACaption = "نوع المستند", .LCaption = "Doc. Type"},
          {.Id = "DOC_NAME", .ACaption = "إسم المستند", .LCaption = "Doc. Name", .Col = 1},
          {.Id = "DOC_NO_CTRL", .Dict_Fld = "DOC_NO", .ACaption = "رقم المستند", .LCaption = "Doc. No", .Row = 1},
          {.Id = "DOC_DATE_CTRL", .Kind = K::dkDate, .Dict_Fld = "DOC_DATE", .ACaption = "تاريخ المستند",
           .LCaption = "Doc. Date", .Row = 1, .Col = 1},
          {.Id = "Doc_Amount_Ctrl", .Kind = K::dkNum, .ACaption = "القيمة", .LCaption = "Amount", .Row = 2},
          {.Id = "DOC_DESCR_CTRL", .ACaption = "الوصف", .LCaption = "Description", .Row = 3, .Span = 2},
          {.Id = "APPLY2DOC", .Kind = K::dkCheck, .ACaption = "تطبيق على مستند", .LCaption = "Apply to doc.",
           .Row = 4, .Caption_Width = 0},
          {.Id = "ORG_DOC_TYPE", .ACaption = "نوع المستند الأصلي", .LCaption = "Org. Doc. Type", .Row = 5},
          {.Id = "ORG_DOC_NO", .ACaption = "رقم المستند الأصلي", .LCaption = "Org. Doc. No", .Row = 5, .Col = 1},
          {.Id = "HAS_VALUE_DATE", .Kind = K::dkCheck, .ACaption = "له تاريخ إستحقاق", .LCaption = "Has Value Date",
           .Row = 6, .Caption_Width = 0},
          {.Id = "VALUE_DATE_Ctrl", .Kind = K::dkDate, .ACaption = "تاريخ الإستحقاق", .LCaption = "Value Date",
           .Row = 6, .Col = 1},
          {.Id = "Clear_Btn", .Kind = K::dkButton, .ACaption = "&مسح", .LCaption = "&Clear", .Row = 7,
           .Caption_Width = 0},
      }};
  return decl;
}

// The columns of a JV line that hold its document, by the sub-form's control.
constexpr std::pair<const char*, const char*> kDoc_Cols[] = {
    {"DOC_TYPE_CTRL", "DOC_TYPE_COL"}, {"DOC_NO_CTRL", "DOC_NO_COL"},         {"DOC_DATE_CTRL", "DOC_DATE_COL"},
    {"DOC_DESCR_CTRL", "DOC_DESCR_COL"}, {"ORG_DOC_TYPE", "ORG_DOC_TYPE_COL"}, {"ORG_DOC_NO", "ORG_DOC_NO_COL"},
    {"VALUE_DATE_Ctrl", "VALUE_DATE_COL"}};

}  // namespace

// Build_Form_Decl has to run before the lines that follow it, because they look the controls up by
// id and attach handlers to them. The process action is bound to Save_Doc, so nothing reaches the
// voucher line until the user runs it.
TGL_JVR_DOCUMENT::TGL_JVR_DOCUMENT(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->OnDoIt = [this](platform::Component*) { Save_Doc(); };
  Build_Form_Decl(*this, Document_Form_Decl(), O_Custom_Bar::kHeight);
  // The amount and the type's name are display only: Fill_Doc_Form takes the first from the line's
  // amounts and Show_Doc_Name reads the second from DOC_TBL.
  Ctrl("Doc_Amount_Ctrl")->Disable_Org_Ctrl();
  Ctrl("DOC_NAME")->Disable_Org_Ctrl();
  if (auto* box = Field_Input<platform::CheckBox>(this, "APPLY2DOC"))
    box->on_click = [this](platform::Component&) { Set_Doc_Controls(); };
  if (auto* box = Field_Input<platform::CheckBox>(this, "HAS_VALUE_DATE"))
    box->on_click = [this](platform::Component&) { Set_Doc_Controls(); };
  if (auto* b = Field_Input<platform::PushButton>(this, "Clear_Btn"))
    b->on_click = [this](platform::Component&) { Clear_Doc(); };
  Ctrl("DOC_TYPE_CTRL")->OnValidate = [this](O_Control&, T_Logic& ok) {
    // A known document type, its name shown.
    if (!Show_Doc_Name()) {
      Execute_Error(-1106);
      ok = LOGIC_FALSE;
    }
  };
  // The number boxes name their search forms: the line documents already entered, and the original
  // documents whose lines do not balance yet.
  Ctrl("DOC_NO_CTRL")->F_Search_ID = "S_GL_Doc_No";
  Ctrl("ORG_DOC_NO")->F_Search_ID = "S_GL_Doc_Balance";
  // The unnamed T_Logic parameter shows that this check never refuses: it only gives a message. An
  // empty number gives none, since Doc_Amount answers nullopt for it.
  Ctrl("DOC_NO_CTRL")->OnValidate = [this](O_Control& c, T_Logic&) {
    // A number already on a line of that type is pointed out, and kept.
    if (Doc_Amount(Trim_Text(Ctrl("DOC_TYPE_CTRL")->AsText()), Trim_Text(c.AsText()), false).has_value())
      show_message("هذا الرقم تم إدخاله من قبل", " Doc. No is Exist");
  };
  // The lookup goes by the original-document columns of the stored lines. A document entered
  // without "apply" is found too, because Save_Doc writes such a line's own type and number into
  // those columns.
  Ctrl("ORG_DOC_NO")->OnValidate = [this](O_Control& c, T_Logic& ok) {
    // The original document must exist; its amount is shown as the box's hint.
    const std::string no = Trim_Text(c.AsText());
    // An empty original number is accepted without a lookup.
    if (no.empty()) return;
    const auto amount = Doc_Amount(Trim_Text(Ctrl("ORG_DOC_TYPE")->AsText()), no, true);
    if (!amount) {
      Execute_Error(-1106);
      ok = LOGIC_FALSE;
      return;
    }
    const std::string text = Num2Str(static_cast<double>(*amount));
    if (platform::Control* w = c.Edit_Ctrl())
      w->set_hint(Language() == T_Language::ARABIC ? "قيمة المستند = " + text : " Document Amount = " + text);
  };
}

// Null when the id is unknown or names something that is not an O_Control.
O_Control* TGL_JVR_DOCUMENT::Ctrl(std::string_view id) const { return dynamic_cast<O_Control*>(Get_Control(id)); }

// The const_cast is there because the lookup is given a non-const form; the box is only read. A
// missing box counts as not checked.
bool TGL_JVR_DOCUMENT::Box(std::string_view id) const {
  const auto* box = Field_Input<platform::CheckBox>(const_cast<TGL_JVR_DOCUMENT*>(this), id);
  return box && box->checked();
}

void TGL_JVR_DOCUMENT::Box(std::string_view id, bool on) {
  if (auto* box = Field_Input<platform::CheckBox>(this, id)) box->set_checked(on);
}

// The name is blanked before the lookup, so a refused type never keeps the name of the previous
// one. An empty type, or a sub-form not yet tied to a voucher form, passes as valid; a nonzero
// result of the read counts as unknown.
bool TGL_JVR_DOCUMENT::Show_Doc_Name() {
  const std::string type = Trim_Text(Ctrl("DOC_TYPE_CTRL")->AsText());
  Ctrl("DOC_NAME")->AsText("");
  if (type.empty() || !Jvr_Form) return true;
  O_Flds key, row;
  key.Add_Text_Fld("DOC_TYPE", type);
  if (Read_Rec(Jvr_Form->session_id(), "DOC_TBL", &key, "", &row) != 0) return false;
  Ctrl("DOC_NAME")->AsText(Trim_Text(row.get_text(Language() == T_Language::ARABIC ? "ASHORT" : "LSHORT")));
  return true;
}

// When the type box cannot take the focus, the form's own tab order chooses the control instead.
void TGL_JVR_DOCUMENT::Focus_First_Box() {
  platform::WinControl* first = Ctrl("DOC_TYPE_CTRL")->Edit_Ctrl();
  if (first != nullptr && first->can_focus())
    first->set_focus();
  else
    select_next(nullptr, true, true);
}

// Looks in TRANSACTION_TBL, not in the grid, so lines typed but not yet saved are not seen. The
// optional separates "no such document" from an amount of zero: a stored line whose DOC_AMOUNT is
// 0 still counts as existing.
std::optional<long double> TGL_JVR_DOCUMENT::Doc_Amount(const std::string& type, const std::string& no,
                                                        bool original) const {
  if (!Jvr_Form || no.empty()) return std::nullopt;
  O_Flds key, row;
  key.Add_Text_Fld(original ? "ORG_DOC_TYPE" : "DOC_TYPE", type);
  key.Add_Text_Fld(original ? "ORG_DOC_NO" : "DOC_NO", no);
  if (Read_Rec(Jvr_Form->session_id(), TRANSACTION_TBL, &key, "", &row) != 0) return std::nullopt;
  return row.get_num("DOC_AMOUNT");
}

// Works from the state of the two check boxes alone, so it can be called repeatedly, after a click
// or after code has set them. Clearing the boxes that are switched off matters because Save_Doc
// copies every box, disabled or not: a value date left behind would be written to the line.
void TGL_JVR_DOCUMENT::Set_Doc_Controls() {
  // The original document only for a line applied to one; the value date only when it has one.
  const bool apply = Box("APPLY2DOC");
  for (const char* id : {"ORG_DOC_TYPE", "ORG_DOC_NO"}) {
    if (!apply) Ctrl(id)->AsText("");
    if (apply) Ctrl(id)->Enable_Ctrl(); else Ctrl(id)->Disable_Ctrl();
  }
  const bool dated = Box("HAS_VALUE_DATE");
  if (!dated) Ctrl("VALUE_DATE_Ctrl")->AsText("");
  if (dated) Ctrl("VALUE_DATE_Ctrl")->Enable_Ctrl(); else Ctrl("VALUE_DATE_Ctrl")->Disable_Ctrl();
}

void TGL_JVR_DOCUMENT::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  // Only a plain F5 with the focus in one of the two number boxes is taken. The key is zeroed and
  // the base handler skipped, so it is not handled twice; everything else goes on to the base
  // form.
  if (key == platform::vk::f(5) && shift.keys().empty())
    for (const char* id : {"DOC_NO_CTRL", "ORG_DOC_NO"})
      if (O_Control* box = Ctrl(id); box && box->Edit_Ctrl() && active_control() == box->Edit_Ctrl()) {
        key = 0;
        Search_Doc_No(*box);
        return;
      }
  O_PForm::KeysHandling(key, shift);
}

// A box that is not editable is not searched, which covers the original number while "apply" is
// off. The box's identity decides which type limits the search: ORG_DOC_TYPE for the original
// number, DOC_TYPE_CTRL otherwise. An empty pick leaves the box as it was.
void TGL_JVR_DOCUMENT::Search_Doc_No(O_Control& box) {
  if (box.Is_Editable() != LOGIC_TRUE) return;
  const char* type_box = &box == Ctrl("ORG_DOC_NO") ? "ORG_DOC_TYPE" : "DOC_TYPE_CTRL";
  const std::string picked = Pick_Document(*this, box.F_Search_ID, Trim_Text(Ctrl(type_box)->AsText()));
  if (picked.empty()) return;
  box.AsText(picked);
  DataChanged(LOGIC_TRUE);
  if (platform::WinControl* edit = box.Edit_Ctrl(); edit && edit->can_focus()) edit->set_focus();
}

// Empties the sub-form only; the line keeps its document until Save_Doc runs. The amount stays, as
// it comes from the line and not from the user. The check boxes are switched off before
// Set_Doc_Controls, which reads them.
void TGL_JVR_DOCUMENT::Clear_Doc() {
  for (const auto& [ctrl, col] : kDoc_Cols) Ctrl(ctrl)->AsText("");
  Ctrl("DOC_NAME")->AsText("");
  Box("APPLY2DOC", false);
  Box("HAS_VALUE_DATE", false);
  Set_Doc_Controls();
}

// Row is remembered here and is the row Save_Doc later writes to, so each line must be filled
// before it is saved.
void TGL_JVR_DOCUMENT::Fill_Doc_Form(int row) {
  Row = row;
  if (!Jvr_Form) return;
  const auto cell = [&](const char* col) { return Trim_Text(Jvr_Form->Col(col)->Get_AsText(row)); };
  for (const auto& [ctrl, col] : kDoc_Cols) Ctrl(ctrl)->AsText(cell(col));
  // The form is reused from line to line: the name shown is this line's type's, none without one.
  Show_Doc_Name();
  // A line without a document date is offered the voucher's date, and one without a document
  // description its own description. These are proposals in the boxes, stored only by Save_Doc.
  if (cell("DOC_DATE_COL").empty()) Ctrl("DOC_DATE_CTRL")->AsText(Jvr_Form->Ctrl("JVR_DATE")->AsText());
  if (cell("DOC_DESCR_COL").empty()) Ctrl("DOC_DESCR_CTRL")->AsText(Jvr_Form->Col("DESCRIPTION")->Get_AsText(row));
  long double amount = 0;
  // The first nonzero amount in this order wins, so currency goes before local: a line with 100 in
  // CURR_DEBIT_COL and 375 in DEBIT_COL shows 100, one with only 250 in CREDIT_COL shows 250, and
  // one without amounts shows 0.
  for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL", "CREDIT_COL", "DEBIT_COL"})
    if (O_Column* c = Jvr_Form->Col(id); c && c->Get_AsNum(row) != 0) {
      amount = c->Get_AsNum(row);
      break;
    }
  Ctrl("Doc_Amount_Ctrl")->AsText(Num2Str(static_cast<double>(amount)));
  // The flag cell decides, not the original-document cells: an unapplied line holds its own type
  // and number there, and these are blanked so they do not look like another document.
  const bool apply = cell("APPLY2DOC") == "1";
  Box("APPLY2DOC", apply);
  if (!apply)
    for (const char* id : {"ORG_DOC_TYPE", "ORG_DOC_NO"}) Ctrl(id)->AsText("");
  // No column keeps this flag; it is derived from whether the line has a value date.
  Box("HAS_VALUE_DATE", !cell("VALUE_DATE_COL").empty());
  Set_Doc_Controls();
  // Comes last, so that filling the boxes by code does not count as a change by the user.
  DataChanged(LOGIC_FALSE);
}

void TGL_JVR_DOCUMENT::Save_Doc() {
  // The row number was taken when the sub-form was filled, so it is checked again against the grid
  // before anything is written.
  if (!Jvr_Form || !Jvr_Form->Grid().Valid_row_Location(Row)) return;
  // This loop also writes the two original-document columns, blank when "apply" is off. The block
  // that fills them with the line's own document must therefore come after it.
  for (const auto& [ctrl, col] : kDoc_Cols) Jvr_Form->Col(col)->Set_AsText(Row, Trim_Text(Ctrl(ctrl)->AsText()));
  const bool apply = Box("APPLY2DOC");
  Jvr_Form->Col("APPLY2DOC")->Set_AsText(Row, apply ? "1" : "0");
  // Not applied to another document, the line's document is its own original.
  if (!apply) {
    Jvr_Form->Col("ORG_DOC_TYPE_COL")->Set_AsText(Row, Trim_Text(Ctrl("DOC_TYPE_CTRL")->AsText()));
    Jvr_Form->Col("ORG_DOC_NO_COL")->Set_AsText(Row, Trim_Text(Ctrl("DOC_NO_CTRL")->AsText()));
  }
  Jvr_Form->Col("DOC_AMOUNT_COL")->Set_AsNum(Row, Text2Num(Trim_Text(Ctrl("Doc_Amount_Ctrl")->AsText())));
  // The cells are written by code, so the row and the voucher form are both marked as changed
  // here. The sub-form is then hidden, not destroyed, and serves the next line.
  if (O_Row_Info* info = Jvr_Form->Grid().Row_Info(Row)) info->Changed = '1';
  Jvr_Form->DataChanged(LOGIC_TRUE);
  hide();
}

}  // namespace zyl
