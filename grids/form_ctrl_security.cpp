/*
 * Builds and runs a modal dialog that lists the securable controls of one grid or one form and
 * stores a none, off or on choice for each, per user or group. Taking a code looks up the user or
 * group, remembers its code and type, and refills the list, over which the stored choices are
 * laid. Processing reads the choices back out of the list, so its cells are the only working copy
 * between load and save. Switching between user and group discards the taken code, and without one
 * nothing is saved.
 */
#include "grids/form_ctrl_security.h"

#include <memory>
#include <vector>

#include "controls/choice_controls.h"
#include "controls/dict_edit.h"
#include "controls/text_edit.h"
#include "database/records.h"
#include "dictionary/ctrl_security.h"
#include "dictionary/login.h"
#include "dictionary/menus.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

constexpr int kWidth = 520, kHeight = 440;
constexpr T_Result kUnknownCode = -1038;     // "Record is not exist"
constexpr T_Result kNotNormalUser = -1250;   // "User is not a normal user"
constexpr T_Result kNoSecurityTable = -1173;

// Drops each '&', so a hint such as "&Print" is listed as "Print". A doubled "&&" disappears as
// well instead of becoming one '&'.
std::string Without_Ampersands(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  return out;
}

void Set_Both(O_Column& col, int row, const std::string& arabic, const std::string& latin) {
  col.Get_Cell_Value(T_Language::ARABIC, row).AsText(arabic);
  col.Get_Cell_Value(T_Language::LATIN, row).AsText(latin);
}

// A display box showing a text per language.
void Show_Both(O_Control& c, const std::string& arabic, const std::string& latin) {
  if (O_Value* v = c.Get_Buffer(T_Language::ARABIC)) v->AsText(arabic);
  if (O_Value* v = c.Get_Buffer(T_Language::LATIN)) v->AsText(latin);
  c.DoBuffer2Screen(c.Language());
}

// A captioned box that only shows a text.
O_Text_EDIT* Display_Box(platform::Form& form, const std::string& name, const std::string& arabic,
                         const std::string& latin, int left, int top, int width, int caption_width) {
  auto* box = new O_Text_EDIT(&form);
  box->set_name(name);
  box->set_parent(&form);
  box->Caption().Assign(arabic, latin);
  box->set_bounds(left, top, width, 20);
  box->Caption_Width(caption_width);
  box->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  return box;
}

O_Column* Add_Col(O_Custom_Grid& grid, std::string_view id, T_Control_Type kind, int order, int width,
                  std::string_view arabic, std::string_view latin, T_Control_Mode mode) {
  O_Column* col = grid.Add_column(id, kind);
  col->Order(order);
  col->Col_Width(width);
  col->Caption().Assign(std::string(arabic), std::string(latin));
  col->session_id_external(grid.session_id());
  col->Start_Mode(mode);
  col->Init_Mode();
  return col;
}

}  // namespace

TForm_Ctrl_Security::TForm_Ctrl_Security(platform::Component* owner, O_Custom_Grid& grid)
    : platform::Form(owner), Grid(&grid), f_session(grid.session_id()) {
  Build(grid.Language());
}

TForm_Ctrl_Security::TForm_Ctrl_Security(platform::Component* owner, O_Secured_Form& form,
                                         std::string_view session_id, T_Language language)
    : platform::Form(owner), Form(&form), f_session(session_id) {
  Build(language);
}

// Load and save both take their key from here, so a changed name would cut the editor off from
// rows already stored. Form is used without a test because the constructors set it whenever Grid
// is null.
std::string TForm_Ctrl_Security::Form_Name() const {
  return Grid != nullptr ? Grid->Grid_Full_Name() : Upper_Text(Form->Name());
}

void TForm_Ctrl_Security::Build(T_Language language) {
  set_name(Form_Id);
  set_bounds(0, 0, kWidth, kHeight);
  const std::string& session = f_session;

  f_process = new platform::PushButton(this);
  f_process->set_parent(this);
  f_process->set_bounds(5, 5, 90, 24);
  f_process->on_click = [this](platform::Component&) { Process(); };
  f_process->set_enabled(false);

  f_obj_type = new o_radiogroupbox(this);
  f_obj_type->set_name("OBJ_TYPE");
  f_obj_type->set_parent(this);
  f_obj_type->set_bounds(5, 35, 250, 45);
  f_obj_type->Caption().Assign("نوع السرية", "Security Type");
  f_obj_type->add_radio("U", "مستخدم", "User");
  f_obj_type->add_radio("G", "مجموعة", "Group");
  f_obj_type->Columns_Count(2);
  // The first radio is checked before the change handler is attached, because the handler clears
  // the boxes and the list, which do not exist yet.
  f_obj_type->RadioChecked(0);
  f_obj_type->OnChangeValue = [this](O_Control&) { Obj_Type(Obj_Type()); };

  f_user_no_edit = new O_EDIT(this);
  f_user_no_edit->set_name("USER_NO");
  f_user_no_edit->ID("USER_NO");
  f_user_no_edit->set_parent(this);
  f_user_no_edit->session_id_external(session);
  f_user_no_edit->Caption().Assign("رقم عنصر السرية", "Security Obj ID");
  f_user_no_edit->set_bounds(5, 85, 250, 20);
  f_user_no_edit->Caption_Width(110);
  f_user_no_edit->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  // Only an unknown code fails the check. A known one of another type than "N" passes, so it stays
  // in the box and its list can be viewed while processing is disabled.
  f_user_no_edit->OnValidate = [this](O_Control& c, T_Logic& ok) {
    ok = Take_User_No(c.AsText()) == kUnknownCode ? LOGIC_FALSE : LOGIC_TRUE;
  };

  f_user_name = Display_Box(*this, "USER_NAME_CTRL", "الإسم ", "Name", 260, 85, 240, 50);
  f_user_type_box = Display_Box(*this, "USER_TYPE", "نوع المستخدم", "User Type", 5, 110, 250, 110);

  f_grid = new O_Custom_Grid(this);
  f_grid->set_name("CTRLS_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(5, 140, kWidth - 25, kHeight - 150);
  f_grid->session_id_external(session);
  f_grid->Append = LOGIC_FALSE;
  using M = T_Control_Mode;
  f_name_col = Add_Col(*f_grid, "CTRL_NAME", T_Control_Type::IS_TEXT_EDIT, 0, 80, "الإسم ", "Ctrl Name",
                       M::CONTROL_IS_ALWAYS_HIDDEN);
  f_caption_col = Add_Col(*f_grid, "CTRL_CAPTION", T_Control_Type::IS_TEXT_EDIT, 1, 230, "العنوان", "Ctrl Caption",
                          M::CONTROL_IS_DISPLAYED);
  // A button's picture beside its caption, at its own size.
  f_glyph_col = static_cast<O_Image_Column*>(Add_Col(*f_grid, "CTRL_GLYPH", T_Control_Type::IS_IMAGE_COLUMN, 2, 40,
                                                     "الصورة", "Image", M::CONTROL_IS_DISPLAYED));
  f_glyph_col->Stretch = false;
  f_choice_col = static_cast<O_Combo_Column*>(Add_Col(*f_grid, "ACTION_CHOICE", T_Control_Type::IS_COMBO_COLUMN, 3, 110,
                                                      "السماحية", "Permission", M::CONTROL_IS_EDITED));
  // The item codes are the digits that Choice reads and writes, so 0, 1 and 2 must stay in step
  // with it; the texts can change freely.
  f_choice_col->Add_raw_Item("0", "0", "بدون", "None");
  f_choice_col->Add_raw_Item("1", "1", "لا", "Off");
  f_choice_col->Add_raw_Item("2", "2", "نعم", "On");
  f_class_col = Add_Col(*f_grid, "CTRL_CLASS_TYPE", T_Control_Type::IS_TEXT_EDIT, 4, 90, "النوع", "Type",
                        M::CONTROL_IS_DISPLAYED);
  // Whatever its id suggests, this hidden column holds the control's kind, "TAB", "BTN" or "MENU",
  // which is saved with the choice; the Type column shows the same in words.
  f_kind_col = Add_Col(*f_grid, "MENU_ID", T_Control_Type::IS_TEXT_EDIT, 5, 40, "menu", "menu",
                       M::CONTROL_IS_ALWAYS_HIDDEN);
  f_grid->Max_Lines(1);
  f_grid->Init_Data();
  // Comes last because it goes through the controls and columns created above.
  Apply_Language(language);
}

TForm_Ctrl_Security::~TForm_Ctrl_Security() = default;

// Can be called again after building, since the button's place is worked out anew: with a client
// width of 520 its left edge is 425 in a right-to-left language and 5 otherwise.
void TForm_Ctrl_Security::Apply_Language(T_Language language) {
  f_language = language;
  f_process->set_text(language == Get_Lang1() ? "تشغيل" : "PROCESS");
  // At the reading start, mirrored with the other controls in a right-to-left language.
  f_process->set_bounds(Lang_Direction(language) == 0 ? client_width() - 5 - 90 : 5, 5, 90, 24);
  set_caption(language == Get_Lang1() ? "سرية الجدول " : "Grid Secrity");
  for (O_Control* c : std::initializer_list<O_Control*>{f_obj_type, f_user_no_edit, f_user_name, f_user_type_box})
    c->Language(language);
  f_grid->Language(language);
  for (O_Column* c : f_grid->Cols().Items()) c->Language(language);
  f_grid->Adjust_Grid();
}

std::string TForm_Ctrl_Security::Obj_Type() const { return f_obj_type->RadioChecked() == 1 ? "G" : "U"; }

// Trims and upper-cases the type, so " g " selects the group and anything but "G" selects the
// user. The taken code, the list and the button are reset even when the type stays the same.
void TForm_Ctrl_Security::Obj_Type(std::string_view type) {
  const int wanted = Upper_Text(Trim_Text(type)) == "G" ? 1 : 0;
  // The change handler calls back in here with the new type; that inner call finds the index
  // already equal, so it only clears and returns, and the recursion ends after one level.
  if (f_obj_type->RadioChecked() != wanted) f_obj_type->RadioChecked(wanted);  // fires this again
  f_user_no.clear();
  f_user_type.clear();
  f_user_no_edit->AsText("");
  Show_Both(*f_user_name, "", "");
  Show_Both(*f_user_type_box, "", "");
  f_process->set_enabled(false);
  f_grid->Init_Data();
}

T_Result TForm_Ctrl_Security::Show_Result(T_Result code) const {
  if (code != 0) Show_Error(f_language, code);
  return code;
}

// No member is changed until the user row has been read, so a refused code leaves the earlier user
// in force. An accepted code is stored before Load_Ctrls runs, because that uses it to fetch the
// choices.
T_Result TForm_Ctrl_Security::Take_User_No(std::string_view code) {
  const std::string typed = Trim_Text(code);
  if (typed.empty()) return 0;
  // Reloading for the same code would reset the list from the table and lose choices not yet
  // processed.
  if (typed == f_user_no) return 0;  // only a changed code is taken again
  O_Flds key, row;
  key.Add_Text_Fld("OBJ_TYPE", Obj_Type());
  key.Add_Text_Fld("USER_ID", typed);
  // The type is part of the key, so a code is looked up separately as a user and as a group. Any
  // failed read, not just a missing row, is reported as an unknown code.
  if (Read_Rec(f_session, "S_USER_TBL", &key, "", &row) != 0) return Show_Result(kUnknownCode);
  f_user_no = typed;
  f_user_type = Upper_Text(Trim_Text(row.Name_AsText("USER_TYPE")));
  f_user_no_edit->AsText(typed);
  Show_Both(*f_user_name, row.Name_AsText("ANAME"), row.Name_AsText("LNAME"));
  static const std::vector<std::pair<std::string, std::pair<const char*, const char*>>> kTypes = {
      {"A", {"مدير النظام", "Administrator"}}, {"S", {"مستخدم متميز", "Super User"}},
      {"N", {"مستخدم عادي", "Normal User"}},   {"I", {"مدخل بيانات", "Data Entry"}},
      {"O", {"مستخدم مخرجات", "Output User"}}};
  // A letter outside the table is shown as it is: type "X" gives the text "X" in both languages.
  std::string arabic = f_user_type, latin = f_user_type;
  for (const auto& [letter, names] : kTypes)
    if (letter == f_user_type) {
      arabic = names.first;
      latin = names.second;
    }
  Show_Both(*f_user_type_box, arabic, latin);
  const bool normal = f_user_type == "N";
  f_process->set_enabled(normal);
  Load_Ctrls();
  return normal ? 0 : Show_Result(kNotNormalUser);
}

// Lists the live controls first and then lays the stored choices over them, so a control with no
// stored row appears with choice 0 and a stored row whose control is not listed has no effect
// here.
void TForm_Ctrl_Security::Load_Ctrls() {
  f_grid->Init_Data();
  std::vector<O_Secured_Page*> pages;
  std::vector<O_custom_btn_Services*> buttons;
  std::vector<o_popup_menu_item*> items;
  if (Grid != nullptr) {
    collect_grid_secured_buttons(*Grid, buttons);
    collect_grid_secured_menu_items(*Grid, items);
  } else {
    pages = Form->Pages();
    collect_form_and_subform_buttons(*Form, buttons);
    collect_form_secured_menu_items(*Form, items);
  }
  int row = 0;
  // A listed control: its caption in each language, else its name; its kind; no choice yet.
  auto add_row = [&](const std::string& name, std::string arabic, std::string latin, const char* kind) {
    // Uses up the rows Init_Data left before adding more: with one row present, the first control
    // takes row 1 and the second, as 2 > 1, adds a row.
    if (++row > f_grid->Row_Count()) f_grid->Add_Empty_Row();
    if (arabic.empty()) arabic = name;
    if (latin.empty()) latin = name;
    const std::string k = kind;
    Set_Both(*f_name_col, row, name, name);
    Set_Both(*f_caption_col, row, arabic, latin);
    Set_Both(*f_choice_col, row, "0", "0");
    if (k == "TAB")
      Set_Both(*f_class_col, row, "صفحة", "Page");
    else if (k == "BTN")
      Set_Both(*f_class_col, row, "زر", "Button");
    else
      Set_Both(*f_class_col, row, "قائمة", "Menu");
    Set_Both(*f_kind_col, row, k, k);
  };
  for (O_Secured_Page* page : pages) add_row(page->Name(), "", "", "TAB");
  // A button is listed by its hint (toolbar buttons carry no caption); only the buttons that show:
  // one kept hidden (the paging buttons of a one-page grid) is nothing a user can use.
  for (O_custom_btn_Services* b : buttons)
    if (b->Visible()) {
      add_row(b->Btn_Id, Without_Ampersands(b->Hint().AText()), Without_Ampersands(b->Hint().LText()), "BTN");
      const std::unique_ptr<T_Stream> glyph = New_Stream_From_Bitmap(b->Glyph());
      for (const T_Language language : {T_Language::ARABIC, T_Language::LATIN})
        f_glyph_col->Get_Cell_Value(language, row).Asstream(glyph.get());
    }
  for (o_popup_menu_item* item : items) add_row(item->Name, item->Caption.AText(), item->Caption.LText(), "MENU");
  // The list can be loaded before a code is taken; the rows then keep choice 0.
  if (!f_user_no.empty()) {
    std::vector<T_Ctrl_Security_Row> stored;
    const T_Result read =
        load_ctrl_security_choices(f_session, get_session_comp_id(f_session), Form_Name(), f_user_no, Obj_Type(), stored);
    if (read != 0) Show_Result(read);
    for (const T_Ctrl_Security_Row& s : stored)
      if (const int r = Row_Of(s.Ctrl_Name); r > 0) Choice(r, s.Choice);
  }
  f_grid->Request_Data_Paint();
  f_grid->Paint_If_Needed();
}

// Rows count from 1, so 0 can mean not found. Names are compared trimmed and upper-cased, the
// first match wins, and an empty name matches no row, not even a blank one.
int TForm_Ctrl_Security::Row_Of(std::string_view ctrl_name) const {
  const std::string wanted = Upper_Text(Trim_Text(ctrl_name));
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (!wanted.empty() && Upper_Text(Trim_Text(f_name_col->Get_LText(r))) == wanted) return r;
  return 0;
}

// An invalid row and any text other than "1" or "2" read as 0, so an empty cell counts as no
// choice.
int TForm_Ctrl_Security::Choice(int row) const {
  if (!f_grid->Valid_row_Location(row)) return 0;
  const std::string text = Trim_Text(f_choice_col->Get_Cell_Value(f_choice_col->Language(), row).AsText());
  return text == "1" ? 1 : text == "2" ? 2 : 0;
}

// A choice out of range is stored as 0: 2 stays "2", 3 becomes "0". Only the list changes; the
// table is written by Process.
void TForm_Ctrl_Security::Choice(int row, int choice) {
  if (!f_grid->Valid_row_Location(row)) return;
  const std::string text = std::to_string(choice == 1 || choice == 2 ? choice : 0);
  Set_Both(*f_choice_col, row, text, text);
  f_grid->Paint_Row(row);
}

std::string TForm_Ctrl_Security::Ctrl_Caption(int row) const {
  return f_grid->Valid_row_Location(row) ? f_caption_col->Get_Cell_Value(f_grid->Language(), row).AsText() : "";
}

std::string TForm_Ctrl_Security::Ctrl_Kind(int row) const {
  return f_grid->Valid_row_Location(row) ? f_kind_col->Get_LText(row) : "";
}

bool TForm_Ctrl_Security::Process_Enabled() const { return f_process->enabled(); }

// Checks the right, then the code, then its type, and returns at the first failure before anything
// is gathered or written. The type is tested here as well as in the button's state because this
// method can also be called directly.
T_Result TForm_Ctrl_Security::Process() {
  const std::string& session = f_session;
  // The menu item's state is no guard: the right is asked again here.
  if (get_user_is_admin(session, get_session_user_id(session)) != LOGIC_TRUE) return Show_Result(LOGIN_NO_PERMISSION);
  if (f_user_no.empty()) return Show_Result(kUnknownCode);
  if (f_user_type != "N") return Show_Result(kNotNormalUser);
  // Rows at 0 are passed to the save too. A row with no name stands for no control and is left
  // out.
  std::vector<T_Ctrl_Security_Row> rows;
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    const std::string name = Trim_Text(f_name_col->Get_LText(r));
    if (!name.empty()) rows.push_back({name, f_kind_col->Get_LText(r), Choice(r)});
  }
  const T_Result saved = save_ctrl_security_choices(session, get_session_comp_id(session), Form_Name(),
                                                    f_user_no, Obj_Type(), rows);
  // A failed save leaves the dialog open with the choices still in the list, so they can be tried
  // again.
  if (saved != 0) return Show_Result(saved);
  set_modal_result(platform::IDOK);
  return 0;
}

// The editor has no owner component, so the unique_ptr frees it once show_modal has returned.
void show_grid_ctrl_security(O_Custom_Grid& grid) {
  auto editor = std::make_unique<TForm_Ctrl_Security>(nullptr, grid);
  editor->show_modal();
}

void show_form_ctrl_security(O_Secured_Form& form, std::string_view session_id, T_Language language) {
  auto editor = std::make_unique<TForm_Ctrl_Security>(nullptr, form, session_id, language);
  editor->show_modal();
}

}  // namespace zyl
