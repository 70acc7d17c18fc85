/*
 * Builds and runs the modal form on which a definition form's controls are picked for its
 * dictionary's search screen. The grid is the working state: loading makes a row for each eligible
 * control and then lays the settings of the existing search file over those rows, and processing
 * reads the rows back, sorts them and hands them to the writer. The module and user chosen at that
 * moment decide which file is read or written, so changing either one without loading again leaves
 * the rows as they were. Rights are looked up once at the start and kept for the processing step.
 */
#include "forms/dict_search_ctrls_form.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/basic_controls.h"
#include "controls/combo_box.h"
#include "controls/control_lists.h"
#include "controls/dict_edit.h"
#include "controls/text_edit.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "dictionary/basic_class.h"
#include "dictionary/perms.h"
#include "forms/data_form.h"
#include "forms/dict_search_file.h"
#include "foundation/basic_session.h"
#include "foundation/ini_file.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

constexpr int kSrch_Form_Width = 646, kSrch_Form_Height = 771;

// Process reads the order, width and grouping cells through this, so blanks around a typed number
// do no harm: " 42 " gives 42.
int Number_Of(const std::string& text) { return static_cast<int>(Text2Num(Trim_Text(text))); }

// Returns the column so that the caller can refine it, as is done below for decimals, captions and
// validation.
O_Column* Add_Col(O_Custom_Grid& grid, std::string_view id, T_Control_Type kind, int order, int width,
                  const char* arabic, const char* latin, T_Control_Mode mode) {
  O_Column* col = grid.Add_column(id, kind);
  col->Order(order);
  col->Col_Width(width);
  col->Caption().Assign(arabic, latin);
  col->Start_Mode(mode);
  col->Init_Mode();
  return col;
}

}  // namespace

// Start runs last because it fills the module list and may write to the user and name edits, which
// must exist by then. The definition form is kept by reference and read until this form closes, so
// it must outlive it.
TDict_Search_Ctrls_Form::TDict_Search_Ctrls_Form(platform::Component* owner, O_Form& frm)
    : platform::Form(owner), f_frm(frm) {
  set_name(Form_Id);
  set_client_size(kSrch_Form_Width, kSrch_Form_Height);
  const T_Language language = frm.Language();
  const bool arabic = language == Get_Lang1();
  const bool rtl = Lang_Direction(language) == 0;
  set_bidi_mode(rtl ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  set_caption(arabic ? "عمل شاشة بحث" : "Create Search");
  const std::string session(frm.session_id());

  f_process = new platform::PushButton(this);
  f_process->set_name("PROCESS_BTN");
  f_process->set_parent(this);
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
  // The layout is mirrored by hand for a right-to-left language: 646 - 98 = 548, and 548 + 90 =
  // 638, which leaves the same 8 on the right that the other case leaves on the left.
  f_process->set_bounds(rtl ? kSrch_Form_Width - 98 : 8, 6, 90, 24);
  // A result other than 0 leaves the form open, so the user can correct the rows and try again.
  f_process->on_click = [this](platform::Component&) {
    if (Process() == 0) set_modal_result(platform::IDOK);  // closes once done
  };

  f_user = new O_EDIT(this);
  f_user->set_name("USER_ID");
  f_user->ID("USER_ID");
  f_user->set_parent(this);
  f_user->session_id_external(session);
  f_user->Caption().Assign("رقم المستخدم", "User ID");
  f_user->set_bounds(9, 38, 200, 21);
  f_user->Caption_Width(90);
  f_user->SizeInChar(10);
  f_user->OnValidate = [this](O_Control&, T_Logic& ok) { ok = User_Valid(); };

  f_user_name = new O_Text_EDIT(this);
  f_user_name->set_name("USER_NAME_CTRL");
  f_user_name->set_parent(this);
  f_user_name->Caption().Assign("إسم المستخدم", "User Name");
  f_user_name->set_bounds(220, 38, 300, 21);
  f_user_name->Caption_Width(90);
  f_user_name->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);

  f_modules = new O_ComboBox(this);
  f_modules->set_name("MODULES");
  f_modules->set_parent(this);
  f_modules->session_id_external(session);
  f_modules->Caption().Assign("البرنامج", "Module");
  f_modules->set_bounds(9, 66, 320, 21);
  f_modules->Caption_Width(90);
  f_modules->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);

  f_load = new platform::PushButton(this);
  f_load->set_name("Load_Btn");
  f_load->set_parent(this);
  f_load->set_text(arabic ? "تحميل" : "Load");
  // Mirrored like the process button: 646 - 456 - 79 = 111, so the button ends 456 short of the
  // right edge.
  f_load->set_bounds(rtl ? kSrch_Form_Width - 456 - 79 : 456, 64, 79, 25);
  f_load->on_click = [this](platform::Component&) { Load_Ctrls(); };

  f_grid = new O_Grid(this);
  f_grid->set_name("CTRLS_GRID");
  f_grid->set_parent(this);
  f_grid->session_id_external(session);
  // The height follows the form's: 771 - 112 = 659, and from top 102 that ends at 761, 10 above
  // the bottom edge.
  f_grid->set_bounds(9, 102, 628, kSrch_Form_Height - 112);
  // Rows stand for controls of the form, so they come from loading and not from the user.
  f_grid->Append = LOGIC_FALSE;
  f_grid->Language(language);
  using M = T_Control_Mode;
  using K = T_Control_Type;
  Add_Col(*f_grid, "O_COUNTER_COLUMN1", K::IS_COUNTER_COLUMN, 0, 40, "", "", M::CONTROL_IS_DISPLAYED_NON_STOP);
  Add_Col(*f_grid, "CTRL_DATA_TYPE", K::IS_EDIT, 1, 77, "نوع", "Type", M::CONTROL_IS_ALWAYS_HIDDEN);
  O_Column* order = Add_Col(*f_grid, "SEARCH_ORDER", K::IS_NUM_EDIT, 2, 60, "الترتيب ", "Order", M::CONTROL_IS_EDITED);
  order->Decimals(0);
  O_Column* caption = Add_Col(*f_grid, "CTRL_CAPTION", K::IS_TEXT_EDIT, 3, 201, "العنوان", "Ctrl Caption",
                              M::CONTROL_IS_EDITED);
  // One caption per language.
  caption->Fld_Name_Arab("ACAPTION");
  caption->Fld_Name_Latin("LCAPTION");
  // Each row holds an Arabic and a Latin caption, which is why loading and processing reach this
  // column through Get_Cell_Value with a language and not through astext.
  caption->Single_Value(LOGIC_FALSE);
  O_Column* width = Add_Col(*f_grid, "CTRL_WIDTH", K::IS_NUM_EDIT, 4, 73, "العرض", "Width", M::CONTROL_IS_EDITED);
  O_Column* grouping = Add_Col(*f_grid, "GROUPING_ORDER", K::IS_NUM_EDIT, 5, 73, "ترتيب التجميع", "Grouping Order",
                               M::CONTROL_IS_EDITED);
  Add_Col(*f_grid, "CTRL_NAME", K::IS_EDIT, 6, 153, "الإسم ", "Ctrl Name", M::CONTROL_IS_DISPLAYED_NON_STOP);
  for (O_Column* c : {order, width, grouping}) c->Clear_Empty_Cell = LOGIC_TRUE;  // 0 shows empty
  // A control not on the search screen has nothing more to set.
  for (O_Column* c : {caption, width, grouping})
    c->On_PreValid = [this](O_Column&, int row, T_Logic& ok) {
      // SEARCH_ORDER therefore has to be filled in first: with order 0 these cells are refused,
      // with order 1 they are not.
      if (Number_Of(f_grid->astext("SEARCH_ORDER", row)) <= 0) ok = LOGIC_FALSE;
    };
  for (O_Column* c : f_grid->Cols().Items()) c->Language(language);
  f_grid->Max_Lines(1);
  f_grid->Adjust_Grid();
  f_grid->Init_Data();
  for (O_Control* c : {static_cast<O_Control*>(f_user), static_cast<O_Control*>(f_user_name),
                       static_cast<O_Control*>(f_modules)})
    c->Language(language);
  Start();
}

void TDict_Search_Ctrls_Form::Start() {
  const std::string session(f_frm.session_id());
  // The installed modules; the first item is none.
  f_modules->clear_Lists();
  f_modules->Add_raw_empty_Item();
  T_Bound_Values bound;
  O_Query q;
  // When the select fails, the list keeps its empty item alone and the form can still be used
  // without a module.
  if (Select_Rows(session, "S_CONFIG_TBL", "", q, false, false, "MODULE_ID", "A.*",
                  {"A.INSTALLED = " + Bind_Slot(bound, platform::Value(std::string("1")))}, &bound) == 0)
    for (; q.not_eof(); q.Next())
      f_modules->Add_Item(q.AsText("MODULE_ID"), q.AsText("MODULE_ID"), q.AsText("MODU_ANAME"), q.AsText("MODU_LNAME"));
  f_modules->Refresh_Lists();
  f_modules->Selected_Item(0);
  // Only a super user of the form's module defines a search screen for others (or for everybody).
  const std::string user = get_session_user_id(session);
  // The user type is asked for the module that owns the form, not for the one picked in the list,
  // so picking another module does not change the rights.
  f_super = Is_Super_User_Type(get_user_module_type(session, user, f_frm.Owner_Module_Id(), f_frm.Comp_Id()));
  f_user->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  if (!f_super) {
    f_user->AsText(user);
    // Called directly to fill in the name beside the user's own id; the edit is locked right
    // after.
    User_Valid();
    f_user->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  }
}

// An empty id is valid and stands for no particular user: it skips the lookup and blanks both
// names. An id that is given must be found among the rows of type "U".
T_Logic TDict_Search_Ctrls_Form::User_Valid() {
  const std::string id = Trim_Text(f_user->AsText());
  std::string aname, lname;
  if (!id.empty()) {
    T_Bound_Values bound;
    O_Query q;
    const T_Result r = Select_Rows(f_frm.session_id(), "S_USER_TBL", "", q, false, false, "", "A.*",
                                   {"A.OBJ_TYPE = " + Bind_Slot(bound, platform::Value(std::string("U"))) +
                                    " and A.USER_ID = " + Bind_Slot(bound, platform::Value(id))},
                                   &bound);
    // A failed select is reported like an unknown user. The return comes before the names are
    // touched, so the last name found stays on the screen.
    if (r != 0 || q.Eof()) {
      Show_Error(f_frm.Language(), CODE_NOT_EXIST);
      return LOGIC_FALSE;
    }
    aname = q.AsText("ANAME");
    lname = q.AsText("LNAME");
  }
  // Both language buffers are filled, and the screen then takes the one for the edit's own
  // language.
  if (O_Value* v = f_user_name->Get_Buffer(T_Language::ARABIC)) v->AsText(aname);
  if (O_Value* v = f_user_name->Get_Buffer(T_Language::LATIN)) v->AsText(lname);
  f_user_name->DoBuffer2Screen(f_user_name->Language());
  return LOGIC_TRUE;
}

// No selection, a negative index, counts the same as the empty item and gives empty text.
std::string TDict_Search_Ctrls_Form::Module_Id() const {
  const int i = f_modules->Selected_Item();
  return i >= 0 ? Trim_Text(f_modules->get_buffer_ltext(i)) : std::string();
}

// Worked out afresh at each call from the current module and user. The writer takes its name from
// the same function, so loading and writing agree on the file.
std::string TDict_Search_Ctrls_Form::Search_File() const {
  return Dict_Search_File_Name(f_frm, Module_Id(), Trim_Text(f_user->AsText()));
}

// Compared without regard to case because the writer puts section names in upper case while a row
// keeps the control's name as it is: section CUST_NAME finds the row Cust_Name. Rows count from 1,
// which leaves 0 free for "not found".
int TDict_Search_Ctrls_Form::Row_Of(const std::string& ctrl_name) const {
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (Upper_Text(Trim_Text(f_grid->astext("CTRL_NAME", r))) == Upper_Text(ctrl_name)) return r;
  return 0;
}

// The order matters: the first step empties the grid and makes the rows, the second only fills in
// rows that exist. Edits not yet processed are lost.
T_Result TDict_Search_Ctrls_Form::Load_Ctrls() {
  Load_Ctrls_From_Form();
  Load_Ctrls_From_Ini();
  return 0;
}

void TDict_Search_Ctrls_Form::Load_Ctrls_From_Form() {
  f_grid->Init_Data();
  // Sorted in a list of its own, so the rows follow the controls' places on the form while the
  // form's own list keeps its order.
  O_Controls sorted;
  O_Controls& all = f_frm.Form_Controls();
  for (int i = 0; i < all.count(); ++i)
    if (O_Control* c = all.Get_Index(i)) sorted.Add_Control(c);
  sorted.Sort_By_Position();
  O_Column* caption = f_grid->get_column_by_id("CTRL_CAPTION");
  for (int i = 0; i < sorted.count(); ++i) {
    O_Control* c = sorted.Get_Index(i);
    if (!c || dynamic_cast<O_Custom_Grid*>(c) || !dynamic_cast<O_Basic_Control*>(c)) continue;
    const T_Control_Mode mode = c->Ctrl_Mode();
    // Dropped only when both the present and the original mode are always hidden; a control that
    // started in another mode passes this test.
    if (mode == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN && c->Ctrl_Org_Mode() == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN)
      continue;
    if (f_show_hidden == LOGIC_FALSE && mode == T_Control_Mode::CONTROL_IS_HIDDEN) continue;
    const std::string name = c->name();
    if (Trim_Text(name).empty()) continue;  // a control without a name cannot be found again
    int row = f_grid->Row_Count();
    // The last row is reused while it is still empty, so a blank row left by Init_Data does not
    // stay above the first control.
    if (row == 0 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
    // The control's name stands in for a missing caption, separately for each language.
    const std::string acaption = c->Caption().AText().empty() ? name : c->Caption().AText();
    const std::string lcaption = c->Caption().LText().empty() ? name : c->Caption().LText();
    caption->Get_Cell_Value(T_Language::ARABIC, row).AsText(acaption);
    caption->Get_Cell_Value(T_Language::LATIN, row).AsText(lcaption);
    f_grid->astext("CTRL_NAME", row, name);
    f_grid->astext("CTRL_WIDTH", row, std::to_string(c->Edit_Width()));
    f_grid->astext("CTRL_DATA_TYPE", row, Data_Type2Text(c->Data_Type()));
  }
  f_grid->Request_Grid_Paint();
}

void TDict_Search_Ctrls_Form::Load_Ctrls_From_Ini() {
  // Orders start blank, so a control with no section in the file ends up not chosen while keeping
  // the caption and width taken from the form.
  for (int r = 1; r <= f_grid->Row_Count(); ++r) f_grid->astext("SEARCH_ORDER", r, "");
  O_Ini_File ini(Search_File());
  O_Column* caption = f_grid->get_column_by_id("CTRL_CAPTION");
  T_Strings sections;
  ini.ReadSections(sections);
  for (const std::string& section : sections) {
    const int row = Row_Of(section);
    if (row == 0) continue;  // the query, or a control no longer on the form
    // For a row with a section the file wins outright: a missing caption key gives empty text and
    // a missing width gives 0, not the form's own values.
    caption->Get_Cell_Value(T_Language::ARABIC, row).AsText(ini.ReadString(section, "ACAPTION", ""));
    caption->Get_Cell_Value(T_Language::LATIN, row).AsText(ini.ReadString(section, "LCAPTION", ""));
    f_grid->astext("CTRL_WIDTH", row, std::to_string(ini.ReadInteger(section, "WIDTH", 0)));
    f_grid->astext("SEARCH_ORDER", row, std::to_string(ini.ReadInteger(section, "ORDER", 0)));
    f_grid->astext("GROUPING_ORDER", row, std::to_string(ini.ReadInteger(section, "GROUPING_ORDER", 0)));
  }
  f_grid->Request_Grid_Paint();
}

T_Result TDict_Search_Ctrls_Form::Process() {
  const T_Language language = f_frm.Language();
  // The cell still being edited has to pass before the rows are read; the -2 keeps the form open.
  if (f_grid->Valid_Current_Cell() != LOGIC_TRUE) return -2;
  // Asked again here: a user who is no super user of the module writes his own search only.
  if (!f_super) {
    // Overwrites whatever the edit held, so the file name is built from the session user's own id.
    f_user->AsText(get_session_user_id(f_frm.session_id()));
  } else if (User_Valid() != LOGIC_TRUE) {
    // User_Valid has already shown the message, so none is shown here.
    return CODE_NOT_EXIST;
  }
  O_Column* caption = f_grid->get_column_by_id("CTRL_CAPTION");
  std::vector<T_Dict_Search_Col> chosen;
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    const int order = Number_Of(f_grid->astext("SEARCH_ORDER", r));
    const std::string name = Trim_Text(f_grid->astext("CTRL_NAME", r));
    // The name must still belong to a control of the form. With orders 3, 0 and 1 in three rows,
    // the first and the third are kept.
    if (order < 1 || name.empty() || !f_frm.Get_Control(name)) continue;
    chosen.push_back({name, caption->Get_Cell_Value(T_Language::ARABIC, r).AsText(),
                      caption->Get_Cell_Value(T_Language::LATIN, r).AsText(),
                      Number_Of(f_grid->astext("CTRL_WIDTH", r)), Number_Of(f_grid->astext("GROUPING_ORDER", r)),
                      order});
  }
  // Orders 3 and 1 become 1 and 3. The sort is stable so that rows given the same order stay as
  // they stand in the grid.
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const T_Dict_Search_Col& a, const T_Dict_Search_Col& b) { return a.Order < b.Order; });
  std::string file;
  // An empty choice is passed on too, since the writer then removes the file. The writer checks
  // the rights itself and may still refuse.
  if (const T_Result r = Write_Dict_Search_File(f_frm, chosen, Module_Id(), Trim_Text(f_user->AsText()), file);
      r != 0) {
    Show_Error(language, r);
    return r;
  }
  // Failures have returned above, so an empty name here means that nothing was chosen.
  if (file.empty())
    Show_Info_Msg(language, "تم الإلغاء", "Deleted");
  else
    Show_Info_Msg(language, platform::isolate_path(file), file);
  return 0;
}

// The form has no owner component, so the unique_ptr frees it once the modal run ends. The 0 does
// not tell whether a file was written; Process has told the user that.
T_Result Show_Dict_Search_Ctrls_Form(O_Form& frm) {
  auto form = std::make_unique<TDict_Search_Ctrls_Form>(nullptr, frm);
  form->show_modal();
  return 0;
}

}  // namespace zyl
