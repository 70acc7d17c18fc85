/*
 * Runs one form for two kinds of record: f_group, fixed at construction, decides whether it edits
 * a user or a group, which boxes show and which services are called. Leaving the id box loads the
 * stored record into the controls, and a save gathers the controls into one edit structure, passes
 * it to Save_User or Save_Group and clears the form on success. Menu permissions, picture bytes
 * and approval levels have no control of their own here; they wait in members until the save takes
 * them or Clear_User drops them. Start_Form has to run before use, as it fills the module and
 * style lists.
 */
#include "admin/user_form.h"

#include "admin/dict_choice.h"
#include "admin/approval_level_forms.h"

#include <algorithm>
#include <array>

#include "admin/permission_form.h"
#include "dictionary/admin_rights.h"
#include "dictionary/companies.h"
#include "dictionary/login.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"
#include "shell/styles.h"

namespace zyl {

namespace {

// The form is two halves of 330 pixels. A caption and its box take 8 + 120 + 190 = 318 of them, so
// widening either constant soon runs into the controls of the other half.
constexpr int kUser_Form_Width = 660;
constexpr int kUser_Form_Row = 30;
constexpr int kUser_Caption_Width = 120;
constexpr int kUser_Edit_Width = 190;

// Id doubles as the component name of the edit box, and the box's label is found as Id + "_LBL".
struct T_Edit_Caption {
  const char* Id;
  const char* ACaption;
  const char* LCaption;
};
// The position in this table is the row on the form, and the constructor masks positions 3 and 4
// as password boxes. An entry inserted before them shifts the masking unless that test moves too.
constexpr std::array<T_Edit_Caption, 7> kUser_Edits = {{{"USER_ID", "رقم المستخدم", "User Id"},
                                                   {"ANAME", "الإسم عربي", "Arabic Name"},
                                                   {"LNAME", "الإسم لاتيني", "Latin Name"},
                                                   {"PASSWORD", "كلمة السر", "Password"},
                                                   {"VALID_PASSWORD", "تأكيد كلمة السر", "Confirm Password"},
                                                   {"SITE_ID", "الموقع", "Site"},
                                                   {"CLOSE_DATE", "تاريخ الإقفال", "Close Date"}}};
// Places the grid under the last edit box: 8 + 7 * 30 = 218 pixels from the top.
constexpr int kUser_Edit_Rows = static_cast<int>(kUser_Edits.size());

// Name is what Button() searches for, so it has to match the literal used where the click handler
// is attached or the button is enabled.
struct T_Button_Caption {
  const char* Name;
  const char* ACaption;
  const char* LCaption;
};
constexpr std::array<T_Button_Caption, 2> kPicture_Buttons = {{{"Picture_Btn", "إختيار صورة", "Choose Picture"},
                                                          {"Del_Picture_Btn", "حذف الصورة", "Remove Picture"}}};
// The style box above ends at 334 + 24 = 358, which leaves a gap of 8 pixels before the picture.
constexpr int kPicture_Top = 366;
constexpr int kPicture_Size = 96;

// The order gives the place, three to a row: index 4, "Advanced_Btn", lands in column 1 of the
// second row.
constexpr std::array<T_Button_Caption, 6> kUser_Buttons = {{{"Save_Btn", "حفظ (F2)", "Save (F2)"},
                                                       {"Delete_Btn", "حذف", "Delete"},
                                                       {"Clear_Btn", "جديد", "Clear"},
                                                       {"User_Perm_Btn", "سماحيات المستخدم", "User Permission"},
                                                       {"Advanced_Btn", "بيانات إضافية", "Configuration Data"},
                                                       {"User_approval_Btn", "مستويات الإعتماد", "User Approval Levels"}}};

}  // namespace

// Builds the controls first and fills them last. The closing calls to Take_Language and Clear_User
// use nearly every control, and the permission list too, so whatever they touch must be created
// above them.
TSecurity_Form::TSecurity_Form(platform::Component* owner, bool group)
    : o_preForm(owner), f_perms(std::make_unique<O_Main_Menu_Perm_list>()), f_group(group) {
  // The two variants differ in component name but share the property id "SECURITY_FORM" set below.
  set_name(group ? "GROUP_SECURITY_FORM" : "SECURITY_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("SECURITY_FORM");
  System_Form(LOGIC_TRUE);
  if (group)
    Title().Assign("شاشة تعريف المجموعات", "Groups DEFINE FORM");
  else
    Title().Assign("شاشة تعريف المستخدمين", "USER DEFINE FORM");
  // The group form's id box is GROUP_ID: USER_ID names its grid's column.
  for (std::size_t i = 0; i < kUser_Edits.size(); ++i)
    New_Edit(i == 0 && group ? "GROUP_ID" : kUser_Edits[i].Id, static_cast<int>(i), 0, i == 3 || i == 4);
  // -1225 is the result User_Id_Entered treats as an id with nothing stored under it. It must let
  // the user leave the box, or a new user or group could not be entered.
  Id_Edit()->on_exit = [this](platform::Component&, bool& allow) {
    const T_Result r = User_Id_Entered();
    allow = r == 0 || r == -1225;
  };
  // A closing date is a date ("15.03.2024" as well as "2024-03-15"), kept as YYYY-MM-DD.
  Edit("CLOSE_DATE")->on_exit = [this](platform::Component&, bool& allow) { allow = Close_Date_Entered() == 0; };
  Edit("PASSWORD")->on_exit = [this](platform::Component&, bool& allow) { allow = Password_Entered() == 0; };
  // A mismatch is said but lets the user go back to the password box (the save checks both again).
  Edit("VALID_PASSWORD")->on_exit = [this](platform::Component&, bool& allow) {
    Confirmation_Entered();
    allow = true;
  };
  // The right half starts at 330 + 8 = 338, and its controls are 330 - 16 = 314 wide, so they end
  // 8 pixels short of the form's edge.
  const int right = kUser_Form_Width / 2 + 8;
  f_modules = new platform::ComboBox(this);
  f_modules->set_name("MODULES");
  f_modules->set_parent(this);
  f_modules->set_bounds(right, 8, kUser_Form_Width / 2 - 16, 24);
  f_modules->on_change = [this](platform::Component&) { Modules_Changed(); };
  f_type = new platform::RadioGroup(this);
  f_type->set_name("USER_TYPE");
  f_type->set_parent(this);
  f_type->set_bounds(right, 40, kUser_Form_Width / 2 - 16, 120);
  f_type->on_click = [this](platform::Component&) { Type_Changed(); };
  f_lang = new platform::RadioGroup(this);
  f_lang->set_name("LANG");
  f_lang->set_parent(this);
  f_lang->set_columns(2);
  f_lang->set_bounds(right, 164, kUser_Form_Width / 2 - 16, 44);
  auto check = [&](const char* name, int top) {
    auto* box = new platform::CheckBox(this);
    box->set_name(name);
    box->set_parent(this);
    box->set_bounds(right, top, kUser_Form_Width / 2 - 16, 22);
    return box;
  };
  f_held = check("HELD", 212);
  f_expire = check("EXPAIR_PASSWORD", 236);
  f_has_config = check("HAS_CONFIG_CHECK", 260);
  f_for_all = check("FOR_ALL_USERS", 284);
  f_for_all->set_visible(group);
  // A user's own alarm setting, and whether his site is a prefix (kept with the site, which stays
  // open either way: emptying a stored site because the box is not ticked would lose it).
  // (The group form's "for all users" box stands where a user's alarm box does.)
  f_check_alarm = check("S_CHECK_ALARM", 284);
  f_site_is_prefix = check("SITE_IS_PREFIX", 308);
  f_check_alarm->set_visible(!group);
  f_site_is_prefix->set_visible(!group);
  // The user's interface style, switched on at his log-in (none chosen keeps the stored one).
  f_style_label = new platform::Label(this);
  f_style_label->set_name("USER_STYLE_LBL");
  f_style_label->set_parent(this);
  f_style_label->set_bounds(right, 338, kUser_Caption_Width, 20);
  f_style = new platform::ComboBox(this);
  f_style->set_name("USER_STYLE");
  f_style->set_parent(this);
  f_style->set_bounds(right + kUser_Caption_Width, 334, kUser_Form_Width / 2 - 16 - kUser_Caption_Width, 24);
  f_style_label->set_visible(!group);
  f_style->set_visible(!group);
  // Type_Changed applies the same rule when the tick comes from a loaded record or from the chosen
  // type.
  f_has_config->on_click = [this](platform::Component&) { Button("Advanced_Btn")->set_enabled(f_has_config->checked()); };
  f_groups = new O_Admin_List_Grid(this);
  f_groups->set_name("USER_GRID");
  f_groups->ID("USER_GRID");
  f_groups->set_parent(this);
  f_groups->set_bounds(8, 8 + kUser_Edit_Rows * kUser_Form_Row, kUser_Form_Width / 2 - 16, 150);
  // One grid serves both directions: the groups a user belongs to, or the members of a group.
  // User_Id_Entered and Gather choose the column id by the same test and have to stay in step with
  // it.
  O_Column* member = f_groups->Add_column(group ? "USER_ID" : "GROUP_ID", T_Control_Type::IS_TEXT_EDIT);
  if (group)
    member->Caption().Assign("المستخدم", "User");
  else
    member->Caption().Assign("المجموعة", "Group");
  member->Order(1);
  member->Col_Width(120);
  member->Single_Value(LOGIC_TRUE);
  // A group has no password, site or expiry.
  if (group)
    for (const char* id : {"PASSWORD", "VALID_PASSWORD", "SITE_ID", "CLOSE_DATE"}) {
      // The boxes are hidden, not left out, so Clear_User, Take_Language and Gather can address
      // them without asking which variant is running.
      Edit(id)->set_visible(false);
      dynamic_cast<platform::Label*>(find_component(std::string(id) + "_LBL"))->set_visible(false);
    }
  f_expire->set_visible(!group);
  f_groups->Adjust_Grid();
  f_groups->Height_In_Rows(5);
  Make_List_Grid(*f_groups);
  // The user's picture under the style, its two buttons beside it (a group has none).
  f_picture_box = new platform::Image(this);
  f_picture_box->set_name("USER_PICTURE");
  f_picture_box->set_parent(this);
  f_picture_box->set_bounds(right, kPicture_Top, kPicture_Size, kPicture_Size);
  f_picture_box->set_visible(!group);
  for (std::size_t i = 0; i < kPicture_Buttons.size(); ++i) {
    auto* b = new platform::PushButton(this);
    b->set_name(kPicture_Buttons[i].Name);
    b->set_parent(this);
    b->set_bounds(right + kPicture_Size + 8, kPicture_Top + 8 + static_cast<int>(i) * 34, 180, 26);
    b->set_visible(!group);
  }
  Button("Picture_Btn")->on_click = [this](platform::Component&) { Choose_Picture(); };
  Button("Del_Picture_Btn")->on_click = [this](platform::Component&) { Remove_Picture(); };
  // The user form puts its buttons below the picture, at 366 + 96 + 12 = 474. The group form has
  // no picture and puts them below the grid, at 8 + 210 + 160 = 378.
  const int buttons_top = group ? 8 + kUser_Edit_Rows * kUser_Form_Row + 160 : kPicture_Top + kPicture_Size + 12;
  for (std::size_t i = 0; i < kUser_Buttons.size(); ++i) {
    auto* b = new platform::PushButton(this);
    b->set_name(kUser_Buttons[i].Name);
    b->set_parent(this);
    b->set_bounds(8 + static_cast<int>(i % 3) * 214, buttons_top + static_cast<int>(i / 3) * 32, 206, 26);
  }
  Button("Save_Btn")->on_click = [this](platform::Component&) { Save_User_Click(); };
  Button("Delete_Btn")->on_click = [this](platform::Component&) { Delete_User_Click(); };
  Button("Clear_Btn")->on_click = [this](platform::Component&) { Clear_User(); };
  Button("User_Perm_Btn")->on_click = [this](platform::Component&) { Fire_Permission(); };
  Button("Advanced_Btn")->on_click = [this](platform::Component&) { Fire_Config(); };
  // The per-user approval levels have their services (approval_levels.h) but no sub-form yet.
  Button("User_approval_Btn")->on_click = [this](platform::Component&) {
    if (const T_Result r = Fire_Levels(); r != 0) Execute_Error(r);
  };
  // Two button rows of 32 and a margin of 8 close the form: 546 pixels high for users, 450 for
  // groups.
  set_client_size(kUser_Form_Width, buttons_top + 2 * 32 + 8);
  // The form sees F2 before the box in focus does.
  set_key_preview(true);
  Register_Controls();
  // The radio items come into being here, so this goes before Clear_User, which selects items 2
  // and 0.
  Take_Language();
  Clear_User();
}

TSecurity_Form::~TSecurity_Form() = default;

// Only a plain F2 saves; with Shift, Ctrl or Alt it goes on to the base form. Setting key to 0
// marks the key as used, so the focused box does not act on it as well.
void TSecurity_Form::key_down(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::f(2) && shift.keys() == platform::ShiftState()) {
    key = 0;
    Save_User_Click();
    return;
  }
  o_preForm::key_down(key, shift);
}

// Makes a box and its label as a named pair, the label 4 pixels lower to line up with the text.
// Row 2 gives a box at 8 + 2 * 30 = 68 and a label at 72.
platform::Edit* TSecurity_Form::New_Edit(const char* id, int row, int col, bool password) {
  auto* label = new platform::Label(this);
  label->set_name(std::string(id) + "_LBL");
  label->set_parent(this);
  label->set_bounds(8 + col * kUser_Form_Width / 2, 12 + row * kUser_Form_Row, kUser_Caption_Width, 20);
  auto* edit = new platform::Edit(this);
  edit->set_name(id);
  edit->set_parent(this);
  edit->set_bounds(8 + col * kUser_Form_Width / 2 + kUser_Caption_Width, 8 + row * kUser_Form_Row, kUser_Edit_Width, 24);
  if (password) edit->set_password_char(U'*');
  return edit;
}

// Gives null when no component has that name or it is not an edit box. Callers use the result
// unchecked, so they must pass a name the constructor created; on the group form the id box is
// reached through Box_Name or Id_Edit.
platform::Edit* TSecurity_Form::Edit(std::string_view id) const {
  return dynamic_cast<platform::Edit*>(find_component(id));
}

// Turns an id from kUser_Edits into the name the box really has. Loops over that table need it
// because the first box is named differently on the group form.
std::string TSecurity_Form::Box_Name(std::string_view id) const {
  return f_group && id == "USER_ID" ? "GROUP_ID" : std::string(id);
}

platform::Edit* TSecurity_Form::Id_Edit() const { return Edit(f_group ? "GROUP_ID" : "USER_ID"); }

platform::PushButton* TSecurity_Form::Button(std::string_view name) const {
  return dynamic_cast<platform::PushButton*>(find_component(name));
}

// Rewrites every caption, then moves the controls to the side the language reads from. It can run
// again at any time: the type, language and module selections are read before their lists are
// replaced and set again afterwards.
void TSecurity_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  for (const T_Edit_Caption& e : kUser_Edits)
    if (auto* label = dynamic_cast<platform::Label*>(find_component(Box_Name(e.Id) + "_LBL")))
      label->set_text(arabic ? e.ACaption : e.LCaption);
  // The loop above has just given this label the user's caption, so the group's caption has to
  // come after it.
  if (f_group)
    dynamic_cast<platform::Label*>(find_component("GROUP_ID_LBL"))->set_text(arabic ? "رقم المجموعة" : "Group Id");
  f_for_all->set_text(arabic ? "لكل المستخدمين" : "For All Users");
  for (const T_Button_Caption& b : kUser_Buttons) Button(b.Name)->set_text(arabic ? b.ACaption : b.LCaption);
  for (const T_Button_Caption& b : kPicture_Buttons) Button(b.Name)->set_text(arabic ? b.ACaption : b.LCaption);
  // Replacing the items may lose the selection, so it is kept by position. Radio_Item_User_Type
  // also works by position, which is why both language lists must keep the same order. With
  // nothing selected yet, item 2, the normal user, is taken.
  const int type = f_type->item_index();
  f_type->set_text(arabic ? "نوع المستخدم" : "User Type");
  f_type->set_items(arabic ? std::vector<std::string>{"مشرف", "مستخدم مميز", "مستخدم عادى", "مدخل بيانات", "مخرج تقارير"}
                           : std::vector<std::string>{"Administrator", "Super User", "Normal User", "Data Entry",
                                                      "Output User"});
  f_type->set_item_index(type < 0 ? 2 : type);
  const int lang = f_lang->item_index();
  f_lang->set_text(arabic ? "لغة البداية" : "Start Language");
  f_lang->set_items(arabic ? std::vector<std::string>{"عربي", "لاتيني"} : std::vector<std::string>{"Arabic", "Latin"});
  // Item 0 is Arabic and item 1 Latin in both languages; Gather and User_Id_Entered rely on that.
  f_lang->set_item_index(lang < 0 ? 0 : lang);
  f_held->set_text(arabic ? "موقوف" : "Held");
  f_expire->set_text(arabic ? "كلمة السر لها مدة صلاحية" : "Password has expiration Time");
  f_has_config->set_text(arabic ? "له مواصفات" : "Has Configuration");
  f_check_alarm->set_text(arabic ? "فحص التنبيهات" : "Check Alarm");
  f_site_is_prefix->set_text(arabic ? "الموقع بادئة" : "Site is Prefix");
  f_style_label->set_text(arabic ? "تغيير شكل البرنامج" : "Change App Style");
  f_groups->Language(Language());
  // The combo box holds names only, and its positions run parallel to f_module_ids. Module_Id
  // depends on this, so the items are added in that order and none is skipped: a module the
  // session does not know is listed by its id.
  const int module = f_modules->item_index();
  f_modules->clear_items();
  for (const std::string& id : f_module_ids) {
    const O_Module* m = get_session_module(session_id(), id);
    f_modules->add_item(m == nullptr ? id : (arabic ? m->Module_Name().AText() : m->Module_Name().LText()));
  }
  // A position of -1, as Start_Form leaves it, becomes the first module; with no modules it stays
  // -1.
  f_modules->set_item_index(module < 0 && !f_module_ids.empty() ? 0 : module);
  // Arabic reads from the right: the two halves change places.
  const bool rtl = right2left();
  // Only left edges change, so tops and widths keep the constructor's values. A caption sits at 8
  // and its box at 128 from left to right; mirrored, they sit at 660 - 8 - 120 = 532 and 342.
  const int half = kUser_Form_Width / 2;
  for (const T_Edit_Caption& e : kUser_Edits) {
    auto* label = dynamic_cast<platform::Label*>(find_component(Box_Name(e.Id) + "_LBL"));
    platform::Edit* edit = Edit(Box_Name(e.Id));
    if (rtl) {
      label->set_left(kUser_Form_Width - 8 - kUser_Caption_Width);
      edit->set_left(kUser_Form_Width - 8 - kUser_Caption_Width - kUser_Edit_Width);
    } else {
      label->set_left(8);
      edit->set_left(8 + kUser_Caption_Width);
    }
  }
  for (platform::WinControl* c :
       std::initializer_list<platform::WinControl*>{f_modules, f_type, f_lang, f_held, f_expire, f_has_config, f_for_all,
                                                   f_check_alarm, f_site_is_prefix})
    c->set_left(rtl ? 8 : half + 8);
  f_groups->set_left(rtl ? half + 8 : 8);
  f_picture_box->set_left(rtl ? half - 8 - kPicture_Size : half + 8);
  // The 180-pixel buttons stay 8 pixels from the picture. With the picture at 338 they start at
  // 442; mirrored, the picture is at 226 and they run from 38 to 218.
  for (const T_Button_Caption& b : kPicture_Buttons)
    Button(b.Name)->set_left(rtl ? half - 16 - kPicture_Size - 180 : half + 16 + kPicture_Size);
  f_style_label->set_left(rtl ? kUser_Form_Width / 2 - 8 - kUser_Caption_Width : half + 8);
  f_style->set_left(rtl ? 8 : half + 8 + kUser_Caption_Width);
  for (std::size_t i = 0; i < kUser_Buttons.size(); ++i) {
    const int col = static_cast<int>(i % 3);
    // Mirroring reverses the columns: column 0 moves from 8 to 446 and column 2 from 436 to 18.
    Button(kUser_Buttons[i].Name)->set_left(rtl ? kUser_Form_Width - 214 - col * 214 : 8 + col * 214);
  }
}

// The module ids have to be in place before Take_Language, which builds the combo box from them.
void TSecurity_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  f_module_ids = Form_Module_Ids(session_id());
  f_modules->set_enabled(f_module_ids.size() > 1);
  // Drops an earlier selection, since its position may mean another module in the new list.
  // Take_Language then picks the first.
  f_modules->set_item_index(-1);
  // The styles the program knows, each by its name.
  std::vector<std::string> styles;
  Get_Style_Names(styles);
  f_style->clear_items();
  for (const std::string& name : styles) f_style->add_item(name);
  f_style->set_item_index(-1);
  Take_Language();
}

// Runs both on leaving the box and at the start of a save, and shows the error itself. An empty
// box is accepted as no closing date. A valid date is written back in its stored form, so Gather
// reads it ready for use.
T_Result TSecurity_Form::Close_Date_Entered() {
  const std::string typed = Trim_Text(Edit("CLOSE_DATE")->text());
  if (typed.empty()) return 0;
  const std::string date = Parse_Date_Text(typed);
  if (date.empty()) {
    Execute_Error(INVALID_DATE);
    return INVALID_DATE;
  }
  Edit("CLOSE_DATE")->set_text_silently(date);
  return 0;
}

// Falls back in two steps, so callers need not check the selection: no valid position gives the
// first module, and an empty list gives the program's main module.
std::string TSecurity_Form::Module_Id() const {
  const int i = f_modules->item_index();
  if (i >= 0 && i < static_cast<int>(f_module_ids.size())) return f_module_ids[static_cast<std::size_t>(i)];
  return f_module_ids.empty() ? O_Main_Data().main_module_id : f_module_ids.front();
}

// Brings the form to the state of a new normal user or group. It also throws away permissions,
// picture and levels not yet saved, so a caller that wants to keep any of them has to set them
// aside first.
void TSecurity_Form::Clear_User() {
  for (const T_Edit_Caption& e : kUser_Edits) Edit(Box_Name(e.Id))->set_text_silently("");
  f_type->set_item_index(2);
  f_lang->set_item_index(0);
  f_held->set_checked(false);
  f_expire->set_checked(false);
  f_has_config->set_checked(false);
  f_for_all->set_checked(false);
  f_check_alarm->set_checked(false);
  f_site_is_prefix->set_checked(false);
  f_style->set_item_index(-1);
  Clear_List_Grid(*f_groups);
  f_perms->clear_data();
  f_picture.clear();
  f_picture_changed = false;
  Show_Picture();
  // With no loaded id, entering the same id again reads it afresh from the database instead of
  // being taken as unchanged.
  f_loaded_id.clear();
  f_exists = false;
  // Makes the next Fire_Levels load again, and keeps the previous user's levels out of the next
  // save.
  f_levels_edited = false;
  // Comes last because the buttons follow the type and the configuration tick set above.
  Type_Changed();
}

// Opens the approval levels of the id in the box, with one sub-form created at first use and kept.
// Nothing is stored here: the levels stay in the sub-form until Gather takes them. Errors are
// returned, and the button's handler shows them.
T_Result TSecurity_Form::Fire_Levels() {
  const std::string id = Trim_Text(Id_Edit()->text());
  if (id.empty()) return 0;
  if (f_levels_form == nullptr) {
    f_levels_form = new TUser_Close_Level(this);
    f_levels_form->session_id(session_id());
  }
  f_levels_form->Language(Language());
  T_Result r = 0;
  // Loaded once per user and module; what was edited stays until the save or a new user.
  if (!f_levels_edited || f_levels_form->User_Id() != id || f_levels_form->Levels_Module_Id() != Module_Id())
    r = f_levels_form->Load(id, Module_Id());
  // As in the id box, -1225 is no obstacle: the levels form opens for an id that has nothing
  // stored yet.
  if (r != 0 && r != -1225) return r;
  f_levels_form->show_modal();
  // Set however the sub-form was closed. From here on a save carries its levels, and opening it
  // again for the same user and module shows them without loading.
  f_levels_edited = true;
  return 0;
}

// Loads the record for the id typed and the module chosen, and fills the controls. An id equal to
// f_loaded_id returns at once, so passing through the id box again does not overwrite unsaved
// changes.
T_Result TSecurity_Form::User_Id_Entered() {
  const std::string id = Trim_Text(Id_Edit()->text());
  if (id.empty() || id == f_loaded_id) return 0;
  T_User_Edit edit;
  T_Group_Edit group;
  const T_Result r = f_group ? Load_Group_Edit(session_id(), id, Module_Id(), group)
                             : Load_User_Edit(session_id(), id, Module_Id(), edit);
  if (r != 0 && r != -1225) {
    Execute_Error(r);
    Clear_User();
    return r;
  }
  // Clear_User empties the id box and f_loaded_id as well, so both are set again after it, never
  // before.
  Clear_User();
  Id_Edit()->set_text_silently(id);
  f_loaded_id = id;
  f_loaded_module = Module_Id();
  // A new id counts as loaded too, with the other fields blank. Choosing another module then looks
  // it up again.
  f_exists = r == 0;
  if (!f_exists) return r;
  // From here one path fills the controls for both variants, reading only from edit.
  if (f_group) {
    // The group's fields where the user form keeps a user's.
    edit.aname = group.aname;
    edit.lname = group.lname;
    edit.type = group.type;
    edit.language = group.language;
    edit.has_config = group.has_config;
    edit.groups = group.members;
    f_for_all->set_checked(group.for_all_users == LOGIC_TRUE);
  }
  Edit("ANAME")->set_text_silently(edit.aname);
  Edit("LNAME")->set_text_silently(edit.lname);
  Edit("SITE_ID")->set_text_silently(edit.site_id);
  Edit("CLOSE_DATE")->set_text_silently(edit.close_date);
  // A stored style that is no longer in the list leaves nothing selected, and Gather then passes
  // an empty style.
  f_style->set_item_index(-1);
  const auto& styles = f_style->items();
  for (std::size_t i = 0; i < styles.size(); ++i)
    if (!edit.style.empty() && styles[i] == edit.style) f_style->set_item_index(static_cast<int>(i));
  f_type->set_item_index(User_Type_Radio_Item(edit.type));
  f_lang->set_item_index(edit.language == T_Language::LATIN ? 1 : 0);
  f_held->set_checked(edit.held == LOGIC_TRUE);
  f_expire->set_checked(edit.password_expires == LOGIC_TRUE);
  f_has_config->set_checked(edit.has_config == LOGIC_TRUE);
  f_check_alarm->set_checked(edit.check_alarm == LOGIC_TRUE);
  f_site_is_prefix->set_checked(edit.site_is_prefix == LOGIC_TRUE);
  // f_picture_changed stays false from Clear_User, so a save passes this picture as unchanged.
  f_picture = edit.picture;
  Show_Picture();
  const std::string column = f_group ? "USER_ID" : "GROUP_ID";
  for (const std::string& g : edit.groups) {
    const int row = Next_List_Row(*f_groups);
    f_groups->astext(column, row, g);
  }
  // Nobody changes his own type.
  f_type->set_enabled(f_group || id != get_session_user_id(session_id()));
  // The type and tick are in place by now. For an administrator this ticks the configuration box
  // even if the stored record has it off.
  Type_Changed();
  return 0;
}

T_Result TSecurity_Form::Modules_Changed() {
  // The user (or group) shown is shown again as he stands in the module chosen: his type and closing
  // date there. The permissions edited for the other modules stay until the save.
  if (f_loaded_id.empty() || Module_Id() == f_loaded_module) return 0;
  // Copied because f_loaded_id is cleared below; left as it was, User_Id_Entered would take the id
  // as already shown and return without loading.
  const std::string id = f_loaded_id;
  // Loading goes through Clear_User, which empties the list f_perms points to. The edited list is
  // moved out of its reach, and an empty one takes its place so that the pointer is never null
  // meanwhile.
  std::unique_ptr<O_Main_Menu_Perm_list> kept = std::move(f_perms);
  f_perms = std::make_unique<O_Main_Menu_Perm_list>();
  f_loaded_id.clear();
  // The box may hold another id by now; the reload is for the one that was shown.
  Id_Edit()->set_text_silently(id);
  const T_Result r = User_Id_Entered();
  f_perms = std::move(kept);
  return r;
}

// An empty box passes, because loading a user never fills it and he must be able to keep it blank.
// The text is checked untrimmed, as Gather hands it on, so spaces count as part of the password.
T_Result TSecurity_Form::Password_Entered() {
  const std::string typed = Edit("PASSWORD")->text();
  if (typed.empty()) return 0;
  const T_Result r = check_new_password_rules(session_id(), Trim_Text(Id_Edit()->text()), typed);
  if (r != 0) Execute_Error(r);
  return r;
}

// Compares the two boxes exactly as typed; two empty boxes match.
T_Result TSecurity_Form::Confirmation_Entered() {
  if (Edit("VALID_PASSWORD")->text() == Edit("PASSWORD")->text()) return 0;
  Execute_Error(PASSWORD_NOT_MATCHED);
  return PASSWORD_NOT_MATCHED;
}

// Decides which sub-forms can be opened. A user has permissions of his own only as a normal user,
// while a group may have them for any type but administrator: choosing Super User disables the
// button for a user and leaves it enabled for a group. Choosing administrator ticks the
// configuration box, but no other type unticks it.
void TSecurity_Form::Type_Changed() {
  const T_User_Type type = Radio_Item_User_Type(f_type->item_index());
  Button("User_Perm_Btn")->set_enabled(f_group ? type != T_User_Type::utADMIN_USER : type == T_User_Type::utNORMAL_USER);
  if (type == T_User_Type::utADMIN_USER) f_has_config->set_checked(true);
  Button("Advanced_Btn")->set_enabled(f_has_config->checked());
}

// Edits the menu permissions of one module in memory; they reach the database with the next save,
// through the pointer Gather passes on.
T_Result TSecurity_Form::Fire_Permission() {
  const std::string id = Trim_Text(Id_Edit()->text());
  if (id.empty()) return 0;
  const std::string module = Module_Id();
  // There is one list per module, made the first time it is needed and owned by f_perms. The
  // editor works directly on it, so coming back to a module finds the earlier edits.
  O_main_Menu_Perm* list = f_perms->Get_by_module_id(module);
  if (list == nullptr) list = f_perms->Add(std::make_unique<O_main_Menu_Perm>(module));
  auto* editor = new TPermission_Form(this);
  editor->session_id(session_id());
  editor->Language(Language());
  editor->f_obj_type = f_group ? "G" : "U";
  editor->f_user_id = id;
  editor->f_user_aname = Edit("ANAME")->text();
  editor->f_user_lname = Edit("LNAME")->text();
  editor->f_module_id = module;
  editor->f_main_menu_perm = list;
  // True for the first module in the box, and also when none is selected, where Module_Id falls
  // back to the first as well.
  T_Result r = editor->Load_Tree(f_modules->item_index() <= 0);
  if (r == 0)
    editor->show_modal();
  else
    Execute_Error(r);
  // The editor lives for one showing only, so a second opening starts with a new one and the list
  // kept above.
  delete editor;
  return r;
}

// The configuration form is opened by its registered id, not by its class, so a program that does
// not register it gets a message instead.
void TSecurity_Form::Fire_Config() {
  if (Trim_Text(Id_Edit()->text()).empty()) return;
  if (!Form_Class_Registered("CONFIG_FORM")) {
    Show_Not_Available(*this);
    return;
  }
  Open_Form_By_Id("CONFIG_FORM", LOGIC_TRUE, Language());
}

// Reads the controls without checking them. Names and ids are trimmed, but the password and its
// confirmation are not, as a space may belong to them. The result points into this form for
// permissions and levels, so it should be used before the form is cleared or gathered from again.
T_User_Edit TSecurity_Form::Gather() const {
  T_User_Edit edit;
  edit.id = Trim_Text(Id_Edit()->text());
  edit.aname = Trim_Text(Edit("ANAME")->text());
  edit.lname = Trim_Text(Edit("LNAME")->text());
  edit.password = Edit("PASSWORD")->text();
  edit.confirmation = Edit("VALID_PASSWORD")->text();
  edit.site_id = Trim_Text(Edit("SITE_ID")->text());
  edit.type = Radio_Item_User_Type(f_type->item_index());
  edit.language = f_lang->item_index() == 1 ? T_Language::LATIN : T_Language::ARABIC;
  edit.held = Boolean2Logic(f_held->checked());
  edit.password_expires = Boolean2Logic(f_expire->checked());
  edit.has_config = Boolean2Logic(f_has_config->checked());
  edit.check_alarm = Boolean2Logic(f_check_alarm->checked());
  edit.site_is_prefix = Boolean2Logic(f_site_is_prefix->checked());
  edit.module_id = Module_Id();
  edit.close_date = Trim_Text(Edit("CLOSE_DATE")->text());
  if (!f_group && f_style->item_index() >= 0)
    edit.style = f_style->items()[static_cast<std::size_t>(f_style->item_index())];
  // Grid rows count from 1. Blank rows are skipped, while an id entered twice is passed on twice.
  for (int r = 1; r <= f_groups->Row_Count(); ++r)
    if (const std::string g = Trim_Text(f_groups->astext(f_group ? "USER_ID" : "GROUP_ID", r)); !g.empty())
      edit.groups.push_back(g);
  // Borrowed: the form stays the owner of the list.
  edit.perms = f_perms.get();
  if (!f_group) {
    edit.picture = f_picture;
    edit.picture_changed = f_picture_changed;
  }
  // Only levels that were opened are passed on; otherwise the pointer keeps its default.
  if (f_levels_edited && f_levels_form != nullptr) {
    // Copied into a member because edit carries only a pointer, which has to stay valid after this
    // method returns.
    f_levels = f_levels_form->Levels();
    edit.levels = &f_levels;
  }
  return edit;
}

// Goes through Gather, so trimming and grid reading are written once. On this form the grid column
// is USER_ID, so the "groups" it collects are the members. The permission pointer outlives the
// local user, since it points to the form's own list.
T_Group_Edit TSecurity_Form::Gather_Group() const {
  const T_User_Edit user = Gather();
  T_Group_Edit edit;
  edit.id = user.id;
  edit.aname = user.aname;
  edit.lname = user.lname;
  edit.type = user.type;
  edit.language = user.language;
  edit.has_config = user.has_config;
  edit.for_all_users = Boolean2Logic(f_for_all->checked());
  edit.module_id = user.module_id;
  edit.members = user.groups;
  edit.perms = user.perms;
  return edit;
}

// Closing the dialog without a choice is no error: it returns 0 and the picture stays.
T_Result TSecurity_Form::Choose_Picture() {
  platform::FileDialogRequest request;
  request.title = Language() == T_Language::ARABIC ? "صورة المستخدم" : "User Picture";
  request.filter = Language() == T_Language::ARABIC ? "الصور|*.jpg;*.jpeg;*.png;*.JPG;*.JPEG;*.PNG|كل الملفات|*.*"
                                                    : "Pictures|*.jpg;*.jpeg;*.png;*.JPG;*.JPEG;*.PNG|All files|*.*";
  request.initial_dir = get_session_path(session_id());
  std::string path;
  if (!platform::Application::instance().modal_host().open_file(request, path) || path.empty()) return 0;
  return Take_Picture_File(path);
}

T_Result TSecurity_Form::Take_Picture_File(const std::string& path) {
  // What the file holds decides, not its name: a text file called ".png" is refused.
  platform::Picture picture;
  T_Picture_Bytes bytes;
  // A file that cannot be loaded leaves bytes empty, so it goes through the same test as one of
  // the wrong kind. A refusal leaves the current picture and its changed mark as they were.
  if (picture.load_from_file(path)) bytes = picture.data();
  if (!Is_User_Picture(bytes)) {
    show_message("الملف المختار ليس صورة من نوع JPEG أو PNG", "The chosen file is not a JPEG or PNG picture");
    return NOT_A_USER_PICTURE;
  }
  f_picture = std::move(bytes);
  f_picture_changed = true;
  Show_Picture();
  return 0;
}

// With no picture there is nothing to mark, so the save is not told of a change. Otherwise it gets
// an empty picture together with the changed mark.
void TSecurity_Form::Remove_Picture() {
  if (f_picture.empty()) return;
  f_picture.clear();
  f_picture_changed = true;
  Show_Picture();
}

// Redraws the box from f_picture, so it has to follow every change to those bytes.
void TSecurity_Form::Show_Picture() {
  // The picture fitted into the box and cut to the ellipse inside it; an empty box shows the ellipse.
  platform::Bitmap shown(kPicture_Size, kPicture_Size);
  shown.clear_transparent();
  platform::Picture picture;
  if (!f_picture.empty() && picture.load_from_bytes(f_picture) && !picture.empty()) {
    // The larger of the two ratios makes the picture cover the whole square, with the excess cut
    // off evenly on both sides. At 384 by 192 the ratios are 0.25 and 0.5; 0.5 gives 192 by 96,
    // drawn from left = (96 - 192) / 2 = -48.
    const double scale = std::max(static_cast<double>(kPicture_Size) / picture.width(),
                                  static_cast<double>(kPicture_Size) / picture.height());
    const int w = std::max(1, static_cast<int>(picture.width() * scale));
    const int h = std::max(1, static_cast<int>(picture.height() * scale));
    shown.canvas().stretch_draw(
        platform::Rect::from_bounds((kPicture_Size - w) / 2, (kPicture_Size - h) / 2, w, h), picture);
    const double r = kPicture_Size / 2.0;
    for (int y = 0; y < kPicture_Size; ++y)
      for (int x = 0; x < kPicture_Size; ++x) {
        // Measures from the centre of the pixel, scaled so that the edge of the ellipse is 1.
        // Pixel (0, 0) gives about -0.99 both ways, a sum of 1.96, and becomes transparent; (48,
        // 0) gives about 0.98 and stays.
        const double dx = (x + 0.5 - r) / r, dy = (y + 0.5 - r) / r;
        if (dx * dx + dy * dy > 1.0) shown.set_argb(x, y, 0);
      }
  }
  // The outline comes after the cut, so that it is not cut away itself, and with a clear brush, so
  // that it does not fill over the picture.
  platform::Canvas& canvas = shown.canvas();
  canvas.brush().style = platform::BrushStyle::bsClear;
  canvas.pen().color = platform::clGray;
  canvas.ellipse(platform::Rect::from_bounds(0, 0, kPicture_Size, kPicture_Size));
  platform::Picture ellipse;
  // PNG keeps the transparent corners on the way from bitmap to picture; JPEG has no transparency.
  ellipse.load_from_bytes(shown.save_to_bytes("PNG"));
  f_picture_box->set_picture(ellipse);
}

// Serves both the button and F2. A failed save leaves everything typed on the form for another
// try, and only a successful one clears it.
T_Result TSecurity_Form::Save_User_Click() {
  // F2 saves without leaving the date box, so its exit check may not have run yet.
  if (!f_group)
    if (const T_Result r = Close_Date_Entered(); r != 0) return r;
  // Kept in a variable because the style is needed after the save. For a group it stays empty and
  // Gather_Group supplies the data.
  const T_User_Edit user = f_group ? T_User_Edit{} : Gather();
  const T_Result r = f_group ? Save_Group(session_id(), Gather_Group()) : Save_User(session_id(), user);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  // The administrator who chose a style for himself sees it at once.
  if (!f_group && !user.style.empty() && user.id == get_session_user_id(session_id())) Set_Active_Style(user.style);
  Execute_Error(-2001);  // "Data is saved ."
  Clear_User();
  return 0;
}

// Deletes by the id standing in the box, whether or not it was loaded. If the service refuses, the
// error is shown and the form keeps its contents.
T_Result TSecurity_Form::Delete_User_Click() {
  const std::string id = Trim_Text(Id_Edit()->text());
  if (id.empty()) return 0;
  const T_Result r = f_group ? Delete_Group(session_id(), id) : Delete_User(session_id(), id);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  Clear_User();
  return 0;
}

}  // namespace zyl
