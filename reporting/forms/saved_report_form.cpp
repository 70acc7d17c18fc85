/*
 * Looks up a stored report by its number, shows its details, and opens or deletes it. A typed
 * number goes through Read_Report_Row, which rewrites it with five digits and fills the display
 * controls from the row. Those controls then serve as state: a blank REP_FILE means no report is
 * shown, and "IMG" there selects page pictures. Print and Delete validate the number again before
 * they act, while a file picked from disk bypasses the table. Delete_Saved_Report does its work
 * without the form, so the permission rule holds for any caller.
 */
#include "reporting/forms/saved_report_form.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/dict_edit.h"
#include "database/data_table.h"
#include "database/records.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "reporting/forms/ro_form.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr std::string_view kSaved_Reports_Table = "S_SAVED_REPORTS";
// Shown to the user in place of DATA_NOT_EXIST; other read errors are shown under their own code.
constexpr T_Result kRecord_Not_Exist = -1038;  // "Record is not exist"

// Built once, at the first call, and shared by every form of this kind. The ids must stay in step
// with kShown and with the literals that the methods pass to Ctrl.
const T_Form_Decl& Saved_Report_Decl() {
  static const T_Form_Decl decl{
      .Id = "SAVED_REPORT_FORM",
      .ACaption = "التقارير المحفوظة",
      .LCaption = "The Saved Reports",
      .Width = 560,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "REP_ID", .Kind = dkCode, .Dict_Fld = "S_SAVED_REP", .ACaption = "رقم التقرير", .LCaption = "Report ID"},
          {.Id = "REP_FILE", .ACaption = "نوع الحفظ", .LCaption = "Saved As", .Row = 0, .Col = 1},
          {.Id = "REP_NAME", .ACaption = "إسم التقرير", .LCaption = "Report Name", .Row = 1, .Span = 2},
          {.Id = "USER_ID_CTRL", .ACaption = "رقم المستخدم", .LCaption = "User ID", .Row = 2},
          {.Id = "USER_NAME_CTRL", .ACaption = "إسم المستخدم", .LCaption = "User Name", .Row = 2, .Col = 1},
          {.Id = "REP_DATE", .ACaption = "تاريخ التقرير", .LCaption = "Report Date", .Row = 3},
          {.Id = "REP_TIME", .ACaption = "الوقت", .LCaption = "Report Time", .Row = 3, .Col = 1},
          {.Id = "LOAD_FROM_FILE", .Kind = dkCheck, .ACaption = "تحميل من ملف", .LCaption = "Load From File", .Row = 4},
          {.Id = "O_UserBtn1", .Kind = dkButton, .ACaption = "...", .LCaption = "...", .Row = 4, .Col = 1},
          {.Id = "FILE_NAME", .ACaption = "إسم الملف", .LCaption = "File Name", .Row = 5, .Span = 2},
      }};
  return decl;
}

// The controls filled from a stored row, cleared together whenever the number stops describing
// them. REP_ID, LOAD_FROM_FILE and FILE_NAME are left out because they are the user's input.
constexpr const char* kShown[] = {"REP_FILE", "REP_NAME", "USER_ID_CTRL", "USER_NAME_CTRL", "REP_DATE", "REP_TIME"};

// "YYYY-MM-DD" shown day first.
std::string Day_First(const std::string& date) {
  // Only the length and the two dashes are checked; text of another shape comes back unchanged.
  // "2024-03-09" becomes "09-03-2024".
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return date;
  return date.substr(8, 2) + "-" + date.substr(5, 2) + "-" + date.substr(0, 4);
}

// The company is always part of the key. The module joins only when one is given, so a form
// without a module finds the company's reports whatever their module.
void Saved_Report_Key(O_Flds& key, std::string_view session_id, std::string_view module_id, std::string_view number) {
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("REPORT_ID", std::string(number));
  if (!module_id.empty()) key.Add_Text_Fld("MODULE_ID", std::string(module_id));
}

}  // namespace

std::string Saved_Report_Date_Text(std::string_view stored) {
  const std::string date = Trim_Text(stored);
  // Text that is no Gregorian date, and the empty date, are returned trimmed but otherwise as
  // stored, so neither reaches the calendar conversion.
  if (!Is_Normal_Date_Text(date, T_Date_Type::GREGORIAN) || date == Empty_Date_Text) return date;
  // The conversion must come before the reordering, since Greg2Hej_Date_Text is given the stored
  // year-first text.
  return Day_First(O_Main_Data().Date_Type == T_Date_Type::HEJRY ? Greg2Hej_Date_Text(date) : date);
}

// The row is read before anything is removed, because its USER_ID decides the permission and its
// REP_FILE tells which files belong to it, and neither can be read once the row is gone.
T_Result Delete_Saved_Report(std::string_view session_id, std::string_view module_id, std::string_view number) {
  const std::string sid(session_id);
  O_Flds key;
  Saved_Report_Key(key, sid, Trim_Text(module_id), Trim_Text(number));
  O_Flds row;
  if (const T_Result r = Read_Rec_Cond(sid, kSaved_Reports_Table, &key, "", "", &row); r != 0) return r;
  // Stored reports are the company's: one goes only by the hand of whoever stored it, or an administrator.
  if (Current_User().Is_Admin() != LOGIC_TRUE &&
      Key_Text(row.Name_AsText("USER_ID")) != Key_Text(get_session_user_id(sid)))
    return LOGIN_NO_PERMISSION;
  // The row goes before the files: if this fails, the report is still listed and its files are
  // untouched.
  if (const T_Result r = Delete_Rec(sid, kSaved_Reports_Table, &key); r != 0) return r;
  const std::string path = get_session_path(sid), comp = get_session_comp_id(sid), id = Trim_Text(number);
  // With the row already deleted, a file that is missing or cannot be removed does not change the
  // result, which stays 0.
  std::error_code ignored;
  if (row.Name_AsText_trim("REP_FILE") == "IMG") {
    // The page pictures: "<stem>_<n>.PNG".
    const std::filesystem::path stem(Saved_Report_Img_Name(path, comp, id));
    // The underscore and the digits-only test keep other files out: for a stem "X", "X_12.PNG"
    // matches, but "X_.PNG", "X_a.PNG" and "X1_2.PNG" do not.
    const std::string prefix = stem.filename().string() + "_";
    // Collected first and removed after the loop, so the folder does not change while it is being
    // walked.
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(stem.parent_path(), ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
          name.substr(prefix.size(), name.size() - prefix.size() - 4).find_first_not_of("0123456789") ==
              std::string::npos &&
          name.substr(name.size() - 4) == ".PNG")
        pages.push_back(entry.path());
    }
    for (const auto& page : pages) std::filesystem::remove(page, ignored);
  } else {
    std::filesystem::remove(Saved_Report_File_Name(path, comp, id), ignored);
  }
  return 0;
}

// Build_Form_Decl makes the controls, so the lookups by id must follow it.
TSaved_Report_Form::TSaved_Report_Form(platform::Component* owner) : O_PForm(owner) {
  set_name("SAVED_REPORT_FORM");
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("طباعة", "Print");
  prop->OnDoIt = [this](platform::Component*) { Show_Saved_Report(); };
  Build_Form_Decl(*this, Saved_Report_Decl(), O_Custom_Bar::kHeight);
  // The number is all the code box shows: the report's name has its own row, and the name part a
  // code box keeps beside its code left too little room for the five digits.
  if (auto* number = dynamic_cast<o_id_edit*>(Ctrl("REP_ID"))) number->Set_Name_Width(0);
  for (const char* id : kShown)
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  Register_Controls();
}

// Null when the id is unknown or names a component that is not an O_Control.
O_Control* TSaved_Report_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TSaved_Report_Form*>(this)->Get_Control(id));
}

O_Svd_ROForm* TSaved_Report_Form::Shown_Report() const { return f_shown.get(); }

// A blank owner module becomes empty text, which the key and the search filter take as "no module
// condition".
std::string TSaved_Report_Form::Module_Id() const { return Trim_Text(Owner_Module_Id()); }

void TSaved_Report_Form::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // Nothing is stored from here: the reports are stored by their report forms.
  Hide_Button("SYS_BTN_SAVE");
  OnDoIt([this](platform::Component&) { Show_Saved_Report(); });
  // A stored report that is no longer wanted goes from here, with its file.
  if (Panel() != nullptr && Panel()->Button("SYS_BTN_DELETE") == nullptr) {
    // Added only when the panel lacks it, so running the defaults again makes no second button.
    Panel()->Add_Def_Btn("SYS_BTN_DELETE", {}, -1, [this](platform::Component&) { Delete_Report(); });
    Panel()->Arrange_Ctrls();
  }
  if (O_Control* id = Ctrl("REP_ID")) {
    id->OnValidate = [this](O_Control&, T_Logic& ok) { ok = Valid_Report_Id(); };
    id->F_Search_Query_Filter_Event = [this](O_CustomControl&, O_Flds& filter) {
      REP_IDSearch_Query_Filter_Event(filter);
    };
  }
  if (O_Control* load = Ctrl("LOAD_FROM_FILE")) load->OnChangeValue = [this](O_Control&) { Load_from_fileChangeValue(); };
  // The box stays locked until Load_from_fileChangeValue opens it for a ticked LOAD_FROM_FILE.
  if (O_Control* file = Ctrl("FILE_NAME")) file->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  if (auto* browse = dynamic_cast<o_button*>(find_component("O_UserBtn1")))
    browse->on_click = [this](platform::Component&) { Browse_File(); };
}

void TSaved_Report_Form::Set_Record_Buttons() {
  O_PForm::Set_Record_Buttons();
  O_Control* kind = Ctrl("REP_FILE");
  // REP_FILE is cleared at the start of each reading and filled only by a successful one, so text
  // in it means a stored row is on show.
  const bool shown = kind != nullptr && !Trim_Text(kind->AsText()).empty();
  Set_Button_Status("SYS_BTN_DELETE", shown ? get_perm_item(T_Perm_Type::ptDEL_PERM) : LOGIC_FALSE);
}

// The buttons are refreshed on failure too: a refused number has cleared REP_FILE, and Delete must
// go off with it.
T_Logic TSaved_Report_Form::Valid_Report_Id() {
  const T_Logic valid = Read_Report_Row();
  Set_Record_Buttons();
  return valid;
}

// The shown controls are cleared first, so a refused number never stands beside the details of the
// previous report.
T_Logic TSaved_Report_Form::Read_Report_Row() {
  O_Control* id = Ctrl("REP_ID");
  for (const char* shown : kShown)
    if (O_Control* c = Ctrl(shown)) c->AsText("");
  const std::string typed = Trim_Text(id->AsText());
  // An empty number counts as valid, so the user can leave the box; Print and Delete test for it
  // themselves.
  if (typed.empty()) return LOGIC_TRUE;
  // Signs, letters and more than nine digits are refused as a missing record, without reading the
  // table.
  if (typed.find_first_not_of("0123456789") != std::string::npos || typed.size() > 9) {
    Execute_Error(kRecord_Not_Exist);
    return LOGIC_FALSE;
  }
  // Going through a number drops surplus zeros before padding: "42" and "0000042" both become
  // "00042".
  const std::string number = Pad_Left(std::to_string(std::atoll(typed.c_str())), U'0', 5);
  id->AsText(number);
  const std::string sid = session_id();
  O_Flds key;
  Saved_Report_Key(key, sid, Module_Id(), number);
  O_Flds row;
  const T_Result r = Read_Rec_Cond(sid, kSaved_Reports_Table, &key, "", "", &row);
  if (r != 0) {
    Execute_Error(r == DATA_NOT_EXIST ? kRecord_Not_Exist : r);
    return LOGIC_FALSE;
  }
  const bool arabic = Language() == T_Language::ARABIC;
  Ctrl("REP_NAME")->AsText(row.Name_AsText_trim(arabic ? "REP_ANAME" : "REP_LNAME"));
  Ctrl("USER_ID_CTRL")->AsText(row.Name_AsText_trim("USER_ID"));
  O_Flds user_key, user;
  user_key.Add_Text_Fld("USER_ID", row.Name_AsText_trim("USER_ID"));
  // A user who can't be read leaves only the name blank; the report is still valid.
  if (Read_Rec_Cond(sid, "S_USER_TBL", &user_key, "", "", &user) == 0)
    Ctrl("USER_NAME_CTRL")->AsText(user.Name_AsText_trim(arabic ? "ANAME" : "LNAME"));
  Ctrl("REP_DATE")->AsText(Saved_Report_Date_Text(row.Name_AsText_trim("REP_DATE")));
  Ctrl("REP_TIME")->AsText(row.Name_AsText_trim("REP_TIME"));
  Ctrl("REP_FILE")->AsText(row.Name_AsText_trim("REP_FILE"));
  return LOGIC_TRUE;
}

// Applies the same company and module conditions as Saved_Report_Key, so the search offers numbers
// that validation will find.
void TSaved_Report_Form::REP_IDSearch_Query_Filter_Event(O_Flds& filter) const {
  filter.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
  if (!Module_Id().empty()) filter.Add_Text_Fld("MODULE_ID", Module_Id());
}

void TSaved_Report_Form::Load_from_fileChangeValue() {
  O_Control* load = Ctrl("LOAD_FROM_FILE");
  const bool from_file = load && load->AsLogic() == LOGIC_TRUE;
  if (O_Control* file = Ctrl("FILE_NAME"))
    file->Ctrl_Mode(from_file ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED);
  // Ticking drops the stored report on show, since the two sources exclude each other. Unticking
  // only locks the file name box and keeps its text.
  if (from_file) {
    Ctrl("REP_ID")->AsText("");
    for (const char* shown : kShown)
      if (O_Control* c = Ctrl(shown)) c->AsText("");
    // REP_FILE was just emptied here, so Delete has to be switched off.
    Set_Record_Buttons();
  }
}

// Does nothing unless LOAD_FROM_FILE is ticked; a cancelled dialog keeps the earlier file name.
void TSaved_Report_Form::Browse_File() {
  O_Control* load = Ctrl("LOAD_FROM_FILE");
  if (!load || load->AsLogic() != LOGIC_TRUE) return;
  platform::FileDialogRequest request;
  request.title = Language() == T_Language::ARABIC ? "تحميل من ملف" : "Load From File";
  request.filter = "Rpt|*.rpt";
  request.initial_dir = get_session_path(session_id());
  std::string file;
  if (platform::Application::instance().modal_host().open_file(request, file) && !Trim_Text(file).empty())
    Ctrl("FILE_NAME")->AsText(file);
}

T_Result TSaved_Report_Form::Delete_Report() {
  O_Control* load = Ctrl("LOAD_FROM_FILE");
  const std::string number = Trim_Text(Ctrl("REP_ID")->AsText());
  // A file picked from disk is no stored report: nothing to delete here.
  if ((load && load->AsLogic() == LOGIC_TRUE) || number.empty()) {
    Execute_Error(-1235);  // "Data is empty"
    return -1235;
  }
  // Valid_Report_Id has already shown the error, so none is shown here.
  if (Valid_Report_Id() != LOGIC_TRUE) return kRecord_Not_Exist;
  // Declining the question returns 0, just as a completed deletion does.
  if (Confirm_Delete() != LOGIC_TRUE) return 0;
  const T_Result r = Delete_Saved_Report(session_id(), Module_Id(), number);
  if (r != 0) {
    Execute_Error(r == DATA_NOT_EXIST ? kRecord_Not_Exist : r);
    return r;
  }
  Ctrl("REP_ID")->AsText("");
  for (const char* shown : kShown)
    if (O_Control* c = Ctrl(shown)) c->AsText("");
  Set_Record_Buttons();
  return 0;
}

O_Svd_ROForm* TSaved_Report_Form::Show_Saved_Report() {
  O_Control* load = Ctrl("LOAD_FROM_FILE");
  const bool from_file = load && load->AsLogic() == LOGIC_TRUE;
  const std::string number = Trim_Text(Ctrl("REP_ID")->AsText());
  const std::string file = Trim_Text(Ctrl("FILE_NAME")->AsText());
  // Only the source in use has to be filled: the file name when loading from a file, else the
  // number.
  if (from_file ? file.empty() : number.empty()) {
    Execute_Error(-1235);  // "Data is empty"
    return nullptr;
  }
  if (!from_file && Valid_Report_Id() != LOGIC_TRUE) return nullptr;
  // Read after validation, which has just refilled REP_FILE from the row; it matters only for a
  // stored report.
  const bool pictures = Trim_Text(Ctrl("REP_FILE")->AsText()) == "IMG";
  // Owned by the application rather than by this form, so closing this form does not take the
  // shown report with it.
  auto* shown = new O_Svd_ROForm(&platform::Application::instance());
  // The form may already be gone when loading fails; the reference is then empty, and the check
  // before the delete prevents freeing it twice.
  platform::ComponentRef<O_Svd_ROForm> alive(shown);
  shown->session_id(session_id());
  shown->Owner_Module_Id(Owner_Module_Id());
  shown->Complete_Creation();
  shown->set_full_permission();
  shown->release_On_Close(true);
  shown->Language(Language());
  const T_Logic loaded = from_file ? shown->Load_Report_From_File(file)
                                   : shown->Load_Report(number, pictures ? T_Printing_Device::pdImage
                                                                         : T_Printing_Device::pdScreen);
  if (loaded != LOGIC_TRUE) {
    if (alive) delete alive.get();
    return nullptr;
  }
  shown->Mark_Saved();
  // Shown as it was stored: it is not stored, exported, customised or sent again from there.
  for (std::string_view key : {"SYS_BTN_SAVE", "SYS_BTN_EXPORT", "SYS_BTN_CUSTOMIZE", "SYS_BTN_PRINTPREVIEW",
                               "SYS_BTN_PRINT_TO_FILE", "SYS_BTN_CANCELREPORT", "SYS_BTN_HTML",
                               "SYS_BTN_SEND_EMAIL"})
    shown->Hide_Button(key);
  // Laid out again after the hiding, so the remaining buttons take up the new arrangement.
  if (shown->Panel()) shown->Panel()->Arrange_Ctrls();
  shown->set_window_state(platform::WindowState::wsMaximized);
  shown->show();
  // Only the latest form is remembered; a report shown earlier stays open.
  f_shown = shown;
  return shown;
}

}  // namespace zyl
