/*
 * Turns what a form holds into rows of one table and back, under a caption the user gives or
 * picks. Save_Form_Contents deletes the set's old rows, then walks the controls in tab order:
 * grids and list boxes go through their own writers, other controls become one row each, and the
 * first failure ends the walk and rolls back. Load_Saved_Form_Contents fills the plain controls
 * first, from the stored rows, and the grids and list boxes after them. The two list box functions
 * take the session from the list itself.
 */
#include "forms/form_contents.h"

#include <string>
#include <vector>

#include "controls/control_lists.h"
#include "controls/list_box.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/extra_data.h"
#include "forms/data_form.h"
#include "forms/saved_keys.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"
#include "grids/grid_form_values.h"

namespace zyl {

namespace {

// The ID stands in for an empty name. The load hands the stored result to Get_Control, so a change
// to this rule would cut saved sets off from their controls.
std::string Ctrl_Name(const O_Control& c) { return Upper_Text(Trim_Text(c.name().empty() ? c.ID() : c.name())); }

// The form's controls in tab order (the form's own list keeps its order).
std::vector<O_Control*> In_Tab_Order(O_Controls& controls) {
  O_Controls sorted;
  // Null entries are dropped here, so callers use the pointers without a check.
  for (int i = 0; i < controls.count(); ++i)
    if (O_Control* c = controls.Get_Index(i)) sorted.Add_Control(c);
  sorted.Sort_By_Order();
  std::vector<O_Control*> list;
  for (int i = 0; i < sorted.count(); ++i) list.push_back(sorted.Get_Index(i));
  return list;
}

}  // namespace

// Deletes the list's stored rows and inserts two per item, so 3 items give 6 rows and an empty
// list leaves none. It opens its own T_Session_Transaction, also when Save_Form_Contents calls it
// with one already open.
T_Result Save_ListBox_Values(std::string_view form_name, std::string_view key_value, O_PreListBox& list) {
  const std::string session = list.session_id();
  const std::string comp = get_session_comp_id(session);
  T_Session_Transaction work(session);
  if (!work.started()) return work.start_result();
  O_Flds key;
  Saved_Grid_Rows_Key(key, comp, form_name, key_value, list.name());
  T_Result r = Delete_Rows(session, Form_Values_Tbl, &key, "");
  for (int i = 0; r == 0 && i < list.Items_Count(); ++i) {
    // Both rows of an item carry the same ROW_NO; only CTRL_NAME tells the values from the texts.
    for (const bool text : {false, true}) {
      O_Flds record;
      Saved_Grid_Rows_Key(record, comp, form_name, key_value, list.name());
      record.Add_Text_Fld("ROW_NO", Form_Values_Row_No(i));
      record.Add_Text_Fld("CTRL_NAME", text ? "_TEXT" : "_BUFFER");
      record.Add_Text_Fld("CTRL_AVAL", text ? list.Get_AItem(i) : list.Get_Buffer_Item(i));
      record.Add_Text_Fld("CTRL_LVAL", text ? list.Get_LItem(i) : list.Get_Buffer_Latin_Item(i));
      r = Add_Rec(session, list.Owner_Module_Id(), Form_Values_Tbl, record);
      if (r != 0) break;
    }
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  return work.Commit();
}

T_Result Load_ListBox_Values(std::string_view form_name, std::string_view key_value, O_PreListBox& list) {
  const std::string session = list.session_id();
  O_Query q;
  if (const T_Result r = Open_Saved_Grid_Rows(q, session, form_name, key_value, list.name()); r != 0) return r;
  T_Strings arabic, latin, buffer_arabic, buffer_latin;
  for (; !q.Eof(); q.Next()) {
    const long long row = q.Fld_Get_AsInt("ROW_NO");
    // The number sizes the lists below, so it is bounded first: a negative one would become a huge
    // size in the cast, and 9999 is the last that four digits hold.
    if (row < 0 || row > 9999) continue;
    const auto n = static_cast<std::size_t>(row) + 1;
    // All four lists grow together, so they stay equally long whatever order the rows come in.
    // ROW_NO 2 read first makes each 3 long, with blanks at 0 and 1 until their rows arrive.
    for (T_Strings* l : {&arabic, &latin, &buffer_arabic, &buffer_latin})
      if (l->size() < n) l->resize(n);
    const bool text = Trim_Text(q.AsText("CTRL_NAME")) == "_TEXT";
    (text ? arabic : buffer_arabic)[n - 1] = q.AsText("CTRL_AVAL");
    (text ? latin : buffer_latin)[n - 1] = q.AsText("CTRL_LVAL");
  }
  q.Close();
  // Testing one list is enough, as the four have the same length; leaving before Clear_list keeps
  // the present items.
  if (arabic.empty()) return 0;
  list.Clear_list();
  list.Add_elements(buffer_arabic, buffer_latin, arabic, latin);
  list.Refresh_Lists();
  return 0;
}

T_Result O_Form::Save_Form_Contents(std::string save_id) {
  // The caption is the set's key (KEY_VAL holds 20 characters).
  if (Trim_Text(save_id).empty()) save_id = Ask_Rep_Config_Caption(session_id(), Language(), 20);
  save_id = Trim_Text(save_id);
  // No caption even after asking: nothing is written, and the result is 0 as for a completed save.
  if (save_id.empty()) return 0;
  const std::string session = session_id();
  const std::string comp = get_session_comp_id(session);
  const std::string form = Form_Name();
  // One unit of work: a failing insert leaves the set saved before under this caption as it was.
  T_Session_Transaction work(session);
  if (!work.started()) {
    Execute_Error(work.start_result());
    return work.start_result();
  }
  O_Flds key;
  Saved_Set_Key(key, comp, form, save_id);
  // The key is filled by the same call as each plain control's record below, so the rows of
  // controls since taken off the form go too.
  T_Result r = Delete_Rows(session, Form_Values_Tbl, &key, "");
  const std::vector<O_Control*> controls = In_Tab_Order(Form_Controls());
  for (std::size_t i = 0; r == 0 && i < controls.size(); ++i) {
    O_Control& c = *controls[i];
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(&c)) {
      r = Save_Grid_Form_Values(form, save_id, *grid);
      continue;
    }
    if (auto* list = dynamic_cast<O_PreListBox*>(&c)) {
      r = Save_ListBox_Values(form, save_id, *list);
      continue;
    }
    O_Flds record;
    Saved_Set_Key(record, comp, form, save_id);
    record.Add_Text_Fld("GRID_NAME", "");
    record.Add_Text_Fld("ROW_NO", "0000");
    record.Add_Text_Fld("CTRL_NAME", Ctrl_Name(c));
    // The index counts grids and list boxes as well, so the numbers may have gaps: a box, a grid
    // and a box store 0 and 2 for the two boxes.
    record.Add_Text_Fld("REC_ORDER", Form_Values_Row_No(static_cast<int>(i)));
    // An empty code or date is kept empty: its shown text (an empty code's "0-00-000-0000", an empty
    // date's zeros) would be refused as a code or date when loaded back. A switch or number keeps
    // its "0", which is a value the user chose.
    const bool empty = c.Empty_Data() == LOGIC_TRUE &&
                       (c.Data_Type() == T_Data_Type::IS_TEXT || c.Data_Type() == T_Data_Type::IS_DATE);
    record.Add_Text_Fld("CTRL_AVAL", empty ? std::string() : c.Two_Values() ? c.AText() : c.AsText());
    record.Add_Text_Fld("CTRL_LVAL", empty ? std::string() : c.Two_Values() ? c.LText() : c.AsText());
    r = Add_Rec(session, Owner_Module_Id(), Form_Values_Tbl, record);
  }
  if (r != 0) {
    work.Rollback(r);
    Execute_Error(r);
    return r;
  }
  // The commit can fail too, and is reported like a failed insert.
  r = work.Commit();
  if (r != 0) Execute_Error(r);
  return r;
}

T_Result O_Form::Load_Saved_Form_Contents(std::string save_id) {
  const std::string session = session_id();
  const std::string form = Form_Name();
  if (Trim_Text(save_id).empty())
    if (const T_Result r = Choose_Saved_Form_Key(session, form, Language(), save_id); r != 0) return r;
  if (Trim_Text(save_id).empty()) return 0;
  T_Bound_Values bound;
  const T_Strings cond = {"A.COMP_NO = " + Bind_Slot(bound, platform::Value(get_session_comp_id(session))) +
                          " And A.FORM_NAME = " + Bind_Slot(bound, platform::Value(form)) +
                          " And A.KEY_VAL = " + Bind_Slot(bound, platform::Value(save_id)) +
                          " And A.REC_OWNER = " + Bind_Slot(bound, platform::Value(std::string("C")))};
  O_Query q;
  // Reading by REC_ORDER fills and validates the controls in the tab order they had when saved,
  // each after those before it.
  T_Result r = Select_Rows(session, Form_Values_Tbl, "", q, false, false, "A.REC_ORDER", "", cond, &bound);
  // This result counts as no failure, so the grids and list boxes below still get their load.
  if (r == -1225) r = 0;
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  for (; q.not_eof(); q.Next()) {
    auto* c = dynamic_cast<O_Control*>(Get_Control(Trim_Text(q.AsText("CTRL_NAME"))));
    // Grids and list boxes take their own rows below; a control the form no longer has is passed.
    if (c == nullptr || dynamic_cast<O_Custom_Grid*>(c) || dynamic_cast<O_PreListBox*>(c)) continue;
    const std::string avalue = q.AsText("CTRL_AVAL"), lvalue = q.AsText("CTRL_LVAL");
    if (c->Two_Values()) {
      c->AText(avalue);
      c->LText(lvalue);
    } else {
      c->AsText(avalue);
    }
    // A box the user had left empty stays empty: validating it would put a range's first or last
    // code in (or say there is none).
    if (!Trim_Text(avalue).empty() || !Trim_Text(lvalue).empty()) c->Force_DoValidate();
  }
  q.Close();
  // Walks the controls the form has now, not the stored rows. A failure stops the walk but does
  // not undo the controls already filled.
  for (O_Control* c : In_Tab_Order(Form_Controls())) {
    if (r != 0) break;
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c))
      r = Load_Grid_Form_Values(form, save_id, *grid);
    else if (auto* list = dynamic_cast<O_PreListBox*>(c))
      r = Load_ListBox_Values(form, save_id, *list);
  }
  if (r != 0) Execute_Error(r);
  return r;
}

}  // namespace zyl
