/*
 * Moves the values of a form's controls to and from rows of Form_Values_Tbl, keyed by company,
 * form name and key. Two stores share the table: the process-contents pair replaces a whole set by
 * deleting and inserting in one transaction, while O_Ctrl_Values keeps a list in memory, filled
 * from the rows or from a form, and writes it by insert-or-update. Both readers ask
 * dict_has_extra_data first and skip the query when the name is not listed, so the writers list it
 * once their commit has succeeded. Rows find their controls again through the normalised name that
 * Name_Of gives.
 */
#include "forms/process_contents.h"

#include <algorithm>
#include <map>

#include "controls/combo_box.h"
#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/business_object.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "dictionary/properties.h"
#include "forms/data_form.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"
#include "grids/grid_form_values.h"

namespace zyl {

namespace {

// This text is what both writers store in CTRL_NAME and what the readers compare with, so a change
// here cuts existing rows off from their controls.
std::string Name_Of(const O_Control& c) { return Upper_Text(Trim_Text(c.name().empty() ? c.ID() : c.name())); }

// The form's control stored under that name (its component name, else its id).
O_Control* Find_Ctrl(O_Form& form, std::string_view name) {
  // The first match wins. The name is compared as given, so the caller passes it trimmed and
  // upper-cased; nullptr tells it that a stored row has no control on this form.
  for (int i = 0; i < form.Form_Controls().count(); ++i)
    if (O_Control* c = form.Form_Controls().Get_Index(i); c && Name_Of(*c) == name) return c;
  return nullptr;
}

// The items of a combo or list box as rows (values and texts); false for any other control.
struct T_Item {
  // The buffer pair travels in an item's "_B" row and the other pair in its "_T" row.
  std::string buffer_arabic, buffer_latin, arabic, latin;
};
// Appends to the list without emptying it, so the caller starts with an empty one.
bool Items_Of(O_Control& c, std::vector<T_Item>& items) {
  if (auto* combo = dynamic_cast<O_PreComboBox*>(&c)) {
    for (int i = 0; i < combo->Items_Count(); ++i)
      items.push_back({combo->get_buffer_atext(i), combo->get_buffer_ltext(i), combo->get_items_atext(i),
                       combo->get_items_ltext(i)});
    return true;
  }
  if (auto* list = dynamic_cast<O_PreListBox*>(&c)) {
    for (int i = 0; i < list->Items_Count(); ++i)
      items.push_back({list->Get_Buffer_Item(i), list->Get_Buffer_Latin_Item(i), list->Get_AItem(i), list->Get_LItem(i)});
    return true;
  }
  return false;
}
// The counterpart of Items_Of: replaces what the control lists with the stored items, in the order
// given, and leaves other kinds of control alone.
void Put_Items(O_Control& c, const std::vector<T_Item>& items) {
  if (auto* combo = dynamic_cast<O_PreComboBox*>(&c)) {
    // The count drops to zero first, so the stored items do not pile up behind those already
    // listed.
    combo->Items_Count(0);
    for (const T_Item& i : items) combo->Add_raw_Item(i.buffer_arabic, i.buffer_latin, i.arabic, i.latin);
    combo->Refresh_Lists();
  } else if (auto* list = dynamic_cast<O_PreListBox*>(&c)) {
    list->Clear_list();
    for (const T_Item& i : items) list->Add_raw_element(i.buffer_arabic, i.buffer_latin, i.arabic, i.latin);
    list->Refresh_Lists();
  }
}

// These three columns are the delete filter for a whole set, the head of each inserted row and,
// with CTRL_NAME added, the key of an insert-or-update.
void Row_Key(O_Flds& key, std::string_view comp, std::string_view form, std::string_view save_key) {
  key.Add_Text_Fld("COMP_NO", comp);
  key.Add_Text_Fld("FORM_NAME", form);
  key.Add_Text_Fld("KEY_VAL", save_key);
}

// The rows of the company, form and key, ordered as asked.
T_Result Open_Rows(O_Query& q, std::string_view session_id, std::string_view form, std::string_view key,
                   std::string_view order) {
  // The condition text carries only the slots; the values travel in this list, which has to reach
  // Select_Rows together with the condition.
  T_Bound_Values bound;
  const T_Strings cond = {"A.COMP_NO = " + Bind_Slot(bound, platform::Value(get_session_comp_id(session_id))) +
                          " And A.FORM_NAME = " + Bind_Slot(bound, platform::Value(std::string(form))) +
                          " And A.KEY_VAL = " + Bind_Slot(bound, platform::Value(std::string(key)))};
  const T_Result r = Select_Rows(session_id, Form_Values_Tbl, "", q, false, false, order, "A.*", cond, &bound);
  // The result -1225 counts as an empty set, not a failure. The query may then not be active,
  // which the caller has to test before walking it.
  return r == -1225 ? 0 : r;
}

// Ties the silent mode to a scope, so that each early return of a load still undoes the push.
struct Silenced_Loads {
  Silenced_Loads() { Push_Silent_On(); }
  ~Silenced_Loads() { Pop_Silent_On(); }
};

// Saving and loading both resolve the name here, so a blank name leads both to the same rows.
// O_Ctrl_Values takes its name as given, without this default.
std::string Form_Name_Or(O_Form& form, std::string_view name) {
  return Trim_Text(name).empty() ? std::string(form.Form_Name()) : std::string(Trim_Text(name));
}

}  // namespace

// Deletes the earlier set, then walks the controls and inserts their rows while r stays 0. The
// transaction opened before the delete spans it all, so the rollback also brings the deleted rows
// back.
T_Result Save_Process_Form_Contents(O_Form& form, std::string_view form_name, std::string_view key,
                                    T_Logic all_controls) {
  const std::string session = form.session_id();
  const std::string comp = get_session_comp_id(session);
  const std::string name = Form_Name_Or(form, form_name);
  T_Session_Transaction work(session);
  if (!work.started()) return work.start_result();
  O_Flds old;
  Row_Key(old, comp, name, key);
  // Without this delete, rows of a control since removed, or of items beyond a list that has
  // become shorter, would come back with the next load.
  T_Result r = Delete_Rows(session, Form_Values_Tbl, &old, "");
  // Gives each row the same key columns and hands back the insert's result, which the loops below
  // use to stop at the first failure.
  auto add = [&](const std::string& grid, const std::string& row_no, const std::string& ctrl, const std::string& aval,
                 const std::string& lval, const char* order) {
    O_Flds row;
    Row_Key(row, comp, name, key);
    row.Add_Text_Fld("GRID_NAME", grid);
    row.Add_Text_Fld("ROW_NO", row_no);
    row.Add_Text_Fld("CTRL_NAME", ctrl);
    row.Add_Text_Fld("CTRL_AVAL", aval);
    row.Add_Text_Fld("CTRL_LVAL", lval);
    row.Add_Text_Fld("REC_ORDER", order);
    return Add_Rec(session, form.Owner_Module_Id(), Form_Values_Tbl, row);
  };
  for (int i = 0; r == 0 && i < form.Form_Controls().count(); ++i) {
    O_Control* c = form.Form_Controls().Get_Index(i);
    if (c == nullptr) continue;
    const std::string ctrl = Name_Of(*c);
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
      // The grid's writer replaces every row under its name: the marker goes in after its cells.
      r = Save_Grid_Form_Values(name, key, *grid);
      // The loader recognises a grid by a row whose CTRL_NAME is the grid's name; this marker
      // supplies one even for a grid without cells.
      if (r == 0) r = add(ctrl, "0000", ctrl, "", "", "");
      continue;
    }
    if (!c->F_Saved2Disk && all_controls != LOGIC_TRUE) continue;
    // One text fills both value columns here, unlike Save_Form2Disk, which stores the two
    // languages apart.
    const std::string text = c->AsText();
    r = add("", "0000", ctrl, text, text, "");
    std::vector<T_Item> items;
    if (r == 0 && Items_Of(*c, items))
      for (std::size_t n = 0; r == 0 && n < items.size(); ++n) {
        // Items count from 1, so the item at index 0 takes the number made from 1, followed by
        // "_B" and "_T".
        const std::string no = Form_Values_Row_No(static_cast<int>(n) + 1);
        // A row has a single pair of value columns, while an item has two pairs, hence two rows
        // for each item.
        r = add("", no + "_B", ctrl, items[n].buffer_arabic, items[n].buffer_latin, "1");
        if (r == 0) r = add("", no + "_T", ctrl, items[n].arabic, items[n].latin, "1");
      }
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  r = work.Commit();
  // Listed only after the commit: a rolled-back save must not announce rows, and without the
  // listing a load would return before its query.
  if (r == 0) add_extra_data_dict(name);
  return r;
}

// Copies the rows into memory, rebuilds the lists of combo and list boxes, and only then puts in
// the values, since refilling a list after its value was set could disturb it.
T_Result Load_Process_Form_Contents(O_Form& form, std::string_view form_name, std::string_view key) {
  // Clearing comes before the check of the name, so a form with nothing stored still ends up
  // cleared, with result 0.
  form.Clear_Form();
  const std::string name = Form_Name_Or(form, form_name);
  if (dict_has_extra_data(name) != LOGIC_TRUE) return 0;
  Silenced_Loads quiet;
  O_Query q;
  if (const T_Result r = Open_Rows(q, form.session_id(), name, key, "A.CTRL_NAME, A.ROW_NO"); r != 0) return r;
  struct T_Row {
    std::string grid, row_no, ctrl, aval, lval;
  };
  std::vector<T_Row> rows;
  // The Active test covers the empty set that Open_Rows reports as 0.
  for (; q.Active() && !q.Eof(); q.Next())
    rows.push_back({Trim_Text(q.AsText("GRID_NAME")), Trim_Text(q.AsText("ROW_NO")), Upper_Text(Trim_Text(q.AsText("CTRL_NAME"))),
                    q.AsText("CTRL_AVAL"), q.AsText("CTRL_LVAL")});
  q.Close();
  // Items first, grouped per control and item number in the order of the rows.
  std::map<std::string, std::map<std::string, T_Item>> items;
  // Keeps the item numbers in order of arrival, which the query sorts by ROW_NO, while the map
  // gathers the two rows of each item.
  std::map<std::string, std::vector<std::string>> item_order;
  for (const T_Row& row : rows) {
    // The length test demands a number in front of the suffix. A row "0003_B" is a value row and
    // leaves "0003" as its number; the plain "0000" row ends in neither suffix and is left to the
    // second pass.
    const bool value = row.row_no.size() > 2 && row.row_no.compare(row.row_no.size() - 2, 2, "_B") == 0;
    const bool text = row.row_no.size() > 2 && row.row_no.compare(row.row_no.size() - 2, 2, "_T") == 0;
    if ((!value && !text) || !row.grid.empty()) continue;
    const std::string number = row.row_no.substr(0, row.row_no.size() - 2);
    auto& of_ctrl = items[row.ctrl];
    // Must run before the lookup below, which creates the entry: the number is noted at the first
    // of the item's two rows and not again at the second.
    if (of_ctrl.find(number) == of_ctrl.end()) item_order[row.ctrl].push_back(number);
    T_Item& item = of_ctrl[number];
    (value ? item.buffer_arabic : item.arabic) = row.aval;
    (value ? item.buffer_latin : item.latin) = row.lval;
  }
  for (const auto& [ctrl, numbers] : item_order)
    if (O_Control* c = Find_Ctrl(form, ctrl)) {
      std::vector<T_Item> list;
      // An item of which only one row was stored still appears, with its other two texts empty.
      for (const std::string& n : numbers) list.push_back(items[ctrl][n]);
      Put_Items(*c, list);
    }
  for (const T_Row& row : rows) {
    O_Control* c = Find_Ctrl(form, row.ctrl);
    if (c == nullptr) continue;
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
      // The loader gets just the name, the key and the grid; the values of the row that led here
      // are not used.
      Load_Grid_Form_Values(name, key, *grid);
      continue;
    }
    // Item rows were used up by the first pass; letting them through would overwrite the control's
    // value with an item's text.
    if (row.row_no != "0000") continue;
    if (!c->Two_Values()) c->AsText(row.aval);
    c->LText(row.lval);
  }
  return 0;
}

// Resets the list and remembers name and key before anything can fail. A result of 0 with an empty
// list means that nothing is stored, so the callers test both.
T_Result O_Ctrl_Values::Read(std::string_view session_id, std::string_view form_name, std::string_view key) {
  F_Ctrl_Values.clear();
  F_Form_name = std::string(form_name);
  F_Key_Val = std::string(key);
  if (dict_has_extra_data(form_name) != LOGIC_TRUE) return 0;
  O_Query q;
  T_Bound_Values bound;
  const T_Strings cond = {"A.COMP_NO = " + Bind_Slot(bound, platform::Value(F_Comp_No)) + " And A.FORM_NAME = " +
                          Bind_Slot(bound, platform::Value(std::string(form_name))) + " And A.KEY_VAL = " +
                          Bind_Slot(bound, platform::Value(std::string(key)))};
  T_Result r = Select_Rows(session_id, Form_Values_Tbl, "", q, false, false, "A.CTRL_NAME", "A.*", cond, &bound);
  if (r == -1225) return 0;
  for (; r == 0 && !q.Eof(); q.Next()) {
    auto v = std::make_unique<O_Ctrl_Value>();
    // Normalised as in Name_Of, because the lookups compare for exact equality.
    v->F_Ctrl_Name = Upper_Text(Trim_Text(q.AsText("CTRL_NAME")));
    v->F_Ctrl_AVal = q.AsText("CTRL_AVAL");
    v->F_Ctrl_LVal = q.AsText("CTRL_LVAL");
    F_Ctrl_Values.push_back(std::move(v));
  }
  return r;
}

// Searches what the last read or save left in memory and runs no query. Any language but ARABIC
// gives the second text.
std::string O_Ctrl_Values::Ctrl_Val(std::string_view ctrl_name, T_Language language) const {
  const std::string wanted = Upper_Text(Trim_Text(ctrl_name));
  for (const auto& v : F_Ctrl_Values)
    if (v->F_Ctrl_Name == wanted) return language == T_Language::ARABIC ? v->F_Ctrl_AVal : v->F_Ctrl_LVal;
  return {};
}

// A failed read and an empty one end alike. When rows are found the form is not cleared first, so
// controls without a row keep what they hold.
T_Logic O_Ctrl_Values::Ctrl_values2Form(O_Form& form, std::string_view form_name, std::string_view key) {
  if (Read(form.session_id(), form_name, key) != 0 || F_Ctrl_Values.empty()) {
    form.Clear_Form();
    return LOGIC_FALSE;
  }
  for (int i = 0; i < form.Form_Controls().count(); ++i) {
    O_Control* c = form.Form_Controls().Get_Index(i);
    if (c == nullptr || dynamic_cast<O_Custom_Grid*>(c)) continue;
    const std::string name = Name_Of(*c);
    const auto it = std::find_if(F_Ctrl_Values.begin(), F_Ctrl_Values.end(),
                                 [&](const auto& v) { return v->F_Ctrl_Name == name; });
    if (it == F_Ctrl_Values.end()) continue;
    c->AText((*it)->F_Ctrl_AVal);
    c->LText((*it)->F_Ctrl_LVal);
    // Comes after both texts are set, so that the validation meets the complete value.
    if (c->Empty_Data() != LOGIC_TRUE && form.Is_Key_Control(*c) != LOGIC_TRUE) c->Force_DoValidate();
  }
  return LOGIC_TRUE;
}

T_Logic O_Ctrl_Values::Ctrl_Values2Class(O_Abs_Class& object, std::string_view form_name, std::string_view key) {
  if (Read(object.session_id(), form_name, key) != 0 || F_Ctrl_Values.empty()) return LOGIC_FALSE;
  const O_Prop_List& props = object.Properties();
  for (int i = 0; i < props.count(); ++i) {
    O_Abs_Property* prop = props.Get_Prop(i);
    if (prop == nullptr || prop->Saved != LOGIC_TRUE || Trim_Text(prop->Control_Id).empty()) continue;
    // The property's control id plays the part of the control's name, so a match needs the two to
    // be equal once normalised.
    const std::string name = Upper_Text(Trim_Text(prop->Control_Id));
    const auto it = std::find_if(F_Ctrl_Values.begin(), F_Ctrl_Values.end(),
                                 [&](const auto& v) { return v->F_Ctrl_Name == name; });
    if (it == F_Ctrl_Values.end()) continue;
    prop->AsText(prop->Lang_Mode() == T_Language_Mode::English ? (*it)->F_Ctrl_LVal : (*it)->F_Ctrl_AVal);
  }
  return LOGIC_TRUE;
}

// Takes a snapshot of the controls first and writes from it. The snapshot stays in the list even
// when the write fails, so Ctrl_Val then answers with the form's texts.
T_Logic O_Ctrl_Values::Save_Form2Disk(O_Form& form, std::string_view form_name, std::string_view key) {
  F_Form_name = std::string(form_name);
  F_Key_Val = std::string(key);
  F_Ctrl_Values.clear();
  for (int i = 0; i < form.Form_Controls().count(); ++i) {
    O_Control* c = form.Form_Controls().Get_Index(i);
    if (c == nullptr || dynamic_cast<O_Custom_Grid*>(c)) continue;
    auto v = std::make_unique<O_Ctrl_Value>();
    v->F_Ctrl_Name = Name_Of(*c);
    v->F_Ctrl_AVal = c->AText();
    v->F_Ctrl_LVal = c->LText();
    F_Ctrl_Values.push_back(std::move(v));
  }
  const std::string session = form.session_id();
  T_Session_Transaction work(session);
  if (!work.started()) return LOGIC_FALSE;
  T_Result r = 0;
  for (const auto& v : F_Ctrl_Values) {
    // A control with neither name nor id would have no key of its own.
    if (v->F_Ctrl_Name.empty()) continue;
    O_Flds row_key;
    Row_Key(row_key, F_Comp_No, form_name, key);
    // The control name completes the key, so a second save updates the same row, and rows of
    // controls not on this form stay.
    row_key.Add_Text_Fld("CTRL_NAME", v->F_Ctrl_Name);
    O_Flds data;
    data.Add_Text_Fld("CTRL_AVAL", v->F_Ctrl_AVal);
    data.Add_Text_Fld("CTRL_LVAL", v->F_Ctrl_LVal);
    r = Save_Rec(session, form.Owner_Module_Id(), Form_Values_Tbl, data, row_key);
    if (r != 0) break;
  }
  if (r != 0) {
    work.Rollback(r);
    return LOGIC_FALSE;
  }
  if (work.Commit() != 0) return LOGIC_FALSE;
  add_extra_data_dict(form_name);
  return LOGIC_TRUE;
}

// The filter names no control, so everything under the company, name and key goes, including
// process contents stored there. The name stays listed, and a later read runs its query and finds
// nothing.
T_Result O_Ctrl_Values::Delete_Form_From_Disk(O_Form& form, std::string_view form_name, std::string_view key) {
  O_Flds k;
  Row_Key(k, F_Comp_No, form_name, key);
  return Delete_Rows(form.session_id(), Form_Values_Tbl, &k, "");
}

// The kind stands in the form-name column. The value object ends with the call, so the values live
// on only in the form.
T_Logic Load_Form_Ctrl_Values(O_Form& form, std::string_view kind, std::string_view key) {
  O_Ctrl_Values values(get_session_comp_id(form.session_id()));
  return values.Ctrl_values2Form(form, kind, key);
}

T_Result Delete_Form_Ctrl_Values(O_Form& form, std::string_view kind, std::string_view key) {
  O_Ctrl_Values values(get_session_comp_id(form.session_id()));
  return values.Delete_Form_From_Disk(form, kind, key);
}

}  // namespace zyl
