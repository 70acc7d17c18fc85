/*
 * Carries a definition form through the life of one record. Starting the form prepares its
 * buttons, sub-forms and context menu; validating a key looks the record up, takes its lock and
 * then brings segments and approval up to date; clearing or destroying the form gives the locks
 * back. Toolbar buttons and menu entries end in the same commands, and Set_Button_Status narrows
 * what may be pressed from RecExist and the user's permissions. Administrator commands ask for the
 * right again when they run, because a menu can outlive a change of rights.
 */
#include "forms/de_form.h"
#include "forms/additional_data.h"
#include "forms/distr_header.h"


#include "controls/ctrl_attributes.h"
#include "controls/data_control.h"
#include "controls/pre_edit.h"
#include "dictionary/dict_lists.h"
#include "forms/dict_search_ctrls_form.h"
#include "forms/form_snapshots.h"
#include "forms/record_locks.h"
#include "forms/toolbars.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// A function-local static is built on first use, so the hook can be installed at any point of
// start-up. It stays empty, and tests false, until then.
T_Data_Changes_Log_Opener& Changes_Log_Opener() {
  static T_Data_Changes_Log_Opener opener;
  return opener;
}

}  // namespace

void Set_Data_Changes_Log_Opener(T_Data_Changes_Log_Opener opener) { Changes_Log_Opener() = std::move(opener); }

bool O_DEForm::Data_Changes_Logged() const {
  return F_Save_changes != 0 || get_session_params(session_id()).Form_Trans_Log() == LOGIC_TRUE;
}

T_Result O_DEForm::Fire_Data_Changes_Log_Rep() {
  // The menu may have been built before the user's rights changed.
  if (!Current_User_Is_Admin(session_id())) {
    Execute_Error(Err_Not_Admin);
    return Err_Not_Admin;
  }
  // Without logging the report has nothing new to show: the user is told where logging is switched
  // on, and still sees what was recorded while it was on.
  if (!Data_Changes_Logged())
    show_message("تغييرات البيانات لا تسجل الآن. لتسجيلها: وسائل النظام ← المواصفات العامة ← المواصفات "
                 "العامة للنظام، صفحة \"مواصفات عامة\"، \"حفظ تغييرات البيانات\".",
                 "Data changes are not being recorded. To record them: System Tools → General Configuration → "
                 "General System Configuration, page \"Gen. Parameters\", \"Save Data Entry Changes\".");
  if (Changes_Log_Opener()) return Changes_Log_Opener()(*this);
  Show_Not_Available(*this);
  return FORM_ENTRY_NOT_AVAILABLE;
}

// The toolbar is set before the new-key button is hidden, since that button belongs to it.
O_DEForm::O_DEForm(platform::Component* owner) : O_Form(owner, T_Access_Type::READ_WRITE_ACCESS) {
  form_data().Form_Type = T_Form_Type::ftDE_Form;
  Set_ToolBar(new O_DEForm_ToolBar(this));
  Hide_New_Key_Btn();
}

// The O_Form part still exists while this body runs, so Release_Locks can read the session id and
// form name. Leaving the cleanup to the base destructor would be too late for the members declared
// here.
O_DEForm::~O_DEForm() {
  Free_Segments_Data_Form();
  Free_Data_Access_Form();
  Free_Images_Form();
  Free_Additional_Data();
  Free_Distr_Header();
  Release_Locks();
}

// The release names only the session and the form, not a dictionary or code, so it covers whatever
// this form name holds. Without a session id there is nothing to release by.
void O_DEForm::Release_Locks() {
  if (System_Form() != LOGIC_TRUE && !session_id().empty()) Release_Form_Locks(session_id(), Form_Name());
}

void O_DEForm::Set_Form_Defaults() {
  O_Form::Set_Form_Defaults();
  auto bind = [this](std::string_view key, std::function<void()> run) {
    Assign_Btn_Event(key, [run](platform::Component&) { run(); });
  };
  // SAVE and MODIFY run the same command; Set_Button_Status decides from RecExist which of the two
  // can be enabled.
  bind("SYS_BTN_SAVE", [this] { Do_Save(); });
  bind("SYS_BTN_MODIFY", [this] { Do_Save(); });
  bind("SYS_BTN_DELETE", [this] { Do_Delete(); });
  bind("SYS_BTN_CLEAR_FORM", [this] { Do_Clear_Form(this); });
  bind("SYS_BTN_FIRST", [this] { Do_First(); });
  bind("SYS_BTN_PREV", [this] { Do_Prev(); });
  bind("SYS_BTN_NEXT", [this] { Do_Next(); });
  bind("SYS_BTN_LAST", [this] { Do_Last(); });
  // The limit is strict: a result of -10 stays silent, while -11 is shown unless it equals
  // OP_VETOED.
  bind("SYS_BTN_PRINT", [this] {
    // Refusals and vetoes were shown (or are silent); a failed audit row is reported.
    if (const T_Result r = Do_Print_Form(); r < -10 && r != OP_VETOED) Execute_Error(r);
  });
  bind("SYS_BTN_USER_ACCESS", [this] { Show_Data_Access_Form(); });
  Bind_Extra_Buttons();
  if (System_Form() == LOGIC_TRUE) Hide_Button("SYS_BTN_USER_ACCESS");
}

T_Result O_DEForm::Create_Dict_Search() {
  // The menu may have been built before the user's rights changed: asked again on every use.
  if (!Current_User_Is_Admin(session_id())) {
    Execute_Error(Err_Not_Admin);
    return Err_Not_Admin;
  }
  return Show_Dict_Search_Ctrls_Form(*this);
}

// Works one way: LOGIC_TRUE hides the template button, but a later LOGIC_FALSE only changes the
// flag and does not show it again.
void O_DEForm::Ignore_Template(T_Logic v) {
  F_Ignore_Template = v;
  if (v == LOGIC_TRUE) Hide_Button("SYS_BTN_TEMPLATE");
}

// Starts from the requested state and can only lower it, so a request for off is never turned into
// on. For a stored record, asking for SAVE on gives SAVE off and leaves MODIFY as it was; asking
// for MODIFY on first puts SAVE off, then enables MODIFY if ptUPD_PERM is held. Both keys
// therefore have to be requested after the record state changes. Keys without a rule here go to
// the base unchanged.
void O_DEForm::Set_Button_Status(std::string_view key, T_Logic on_off) {
  if (!Panel()) return;
  const bool exists = RecExist() == LOGIC_TRUE;
  T_Logic s = on_off;
  if (key == "SYS_BTN_DELETE") {
    if (!exists || get_perm_item(T_Perm_Type::ptDEL_PERM) != LOGIC_TRUE) s = LOGIC_FALSE;
  } else if (key == "SYS_BTN_SAVE") {
    if (!exists) {
      // Calls the base directly: switching the counterpart off needs no permission rule.
      O_Form::Set_Button_Status("SYS_BTN_MODIFY", LOGIC_FALSE);
      if (get_perm_item(T_Perm_Type::ptADD_PERM) != LOGIC_TRUE) s = LOGIC_FALSE;
    } else {
      s = LOGIC_FALSE;
    }
  } else if (key == "SYS_BTN_MODIFY") {
    if (!exists) {
      s = LOGIC_FALSE;
    } else {
      O_Form::Set_Button_Status("SYS_BTN_SAVE", LOGIC_FALSE);
      if (get_perm_item(T_Perm_Type::ptUPD_PERM) != LOGIC_TRUE) s = LOGIC_FALSE;
    }
  } else if (key == "SYS_BTN_PRINT") {
    if (!exists || get_perm_item(T_Perm_Type::ptPRN_PERM) != LOGIC_TRUE) s = LOGIC_FALSE;
  } else if (key == "SYS_BTN_CUSTOMIZE") {
    if (get_perm_item(T_Perm_Type::ptCustomize_Report_Perm) != LOGIC_TRUE) s = LOGIC_FALSE;
  } else if (key == "SYS_BTN_PROCESS") {
    if (get_perm_item(T_Perm_Type::ptACCESS_PERM) != LOGIC_TRUE) s = LOGIC_FALSE;
  }
  O_Form::Set_Button_Status(key, s);
}

// The look-up runs first because the refusal depends on RecExist. Its result is kept in found and
// returned at the end, so the lock steps replace it only when they refuse or fail.
T_Result O_DEForm::Valid_Form_Id(O_Control& key, std::string_view filter) {
  const T_Result found = O_Form::Valid_Form_Id(key, filter);
  // The form's own dictionary wins; the key control's is used only when the form has none. The
  // lock is checked and taken under this same pair of dictionary and code.
  const std::string dict = !Dict_ID().empty() ? Dict_ID() : key.Dict_ID();
  const std::string code = key.AsText();
  // Shared by the early check and the failed take, so both give the same answer: -2 for a new
  // record, or the look-up's result with editing blocked for a stored one.
  auto refuse = [&](T_Result code_in_use) -> T_Result {
    Execute_Error(code_in_use);
    if (RecExist() != LOGIC_TRUE) return -2;
    Block_Record_Edit(code_in_use);
    return found;
  };
  if (const T_Result in_use = Check_Rec_In_Use(session_id(), dict, code); in_use != 0) return refuse(in_use);
  // Must come before the new lock is taken. The release goes by session and form name, so running
  // it afterwards would drop the new lock too.
  if (System_Form() != LOGIC_TRUE) Release_Form_Locks(session_id(), Form_Name());
  // A failed look-up or an empty key takes no lock.
  if (found == 0 && key.Empty_Data() != LOGIC_TRUE) {
    // The take is one insert against the lock's unique key: a user who took the record since the
    // check above is found here.
    const T_Result taken = Set_Rec_Lock(session_id(), Owner_Module_Id(), dict, code, Form_Name());
    if (taken == REC_IN_USE) return refuse(taken);
    // Any other failure of the take ends the validation here, before the segments and approval
    // state are touched.
    if (taken != 0) return taken;
  }
  if (found == 0) Segments_Key_Validated();
  if (found == 0) Approval_Record_Loaded(RecExist() == LOGIC_TRUE);
  return found;
}

// The sub-forms are reached through references that are null before creation or after freeing, so
// either may be absent. The user's level goes back to 0 before the approval buttons are set, so
// they are not worked out from the previous record's level.
void O_DEForm::Clear_Form() {
  O_Form::Clear_Form();
  if (TAdditional_Data* extra = F_Additional_Data.get()) extra->Clear_Values();
  if (TDict_Distr_Header_Trans* distr = F_Distr_Header.get()) distr->Clear_Values();
  Release_Locks();
  F_User_Close_Level = 0;
  Set_close_level_Btn(T_Form_Operation::foClear);
  Set_Approve_Level_Btn();
  Approve_Type_Caption();
}

// Narrower than Release_Locks: it gives back the lock of one dictionary. A system form answers 0
// without releasing anything.
T_Result O_DEForm::Release_Record_Lock(std::string_view dict_id) {
  if (System_Form() == LOGIC_TRUE) return 0;
  return Release_User_Lock(session_id(), dict_id, Form_Name());
}

// The base's result is returned at the end, but the later steps run whatever it was.
T_Result O_DEForm::Activate_Form() {
  const T_Result r = O_Form::Activate_Form();
  Set_Activation_Buttons();
  Check_close_level_Btn();
  Bind_Ctrl_Concurency();
  Activate_Segments_Data_Form();
  Bind_Record_Picture();
  Create_Additional_Data();
  Create_Distr_Header();
  // Stays after the steps that show or hide buttons, because the menu leaves out entries whose
  // button is not visible at this moment.
  Fill_Popup_Menu();
  Tell_Frm_Refusals();
  return r;
}

void O_DEForm::Fill_Popup_Menu() {
  if (no_popup_menu() || !APopupMenu() || !Panel()) return;
  struct Entry {
    std::string_view key, acaption, lcaption;
  };
  // Each entry carries its button's key, so the button's state reaches it whenever it changes.
  static constexpr Entry kEdit[] = {{"SYS_BTN_SAVE", "حفظ إضافة", "Save Add"},
                                    {"SYS_BTN_MODIFY", "حفظ التعديلات", "Save Changes"},
                                    {"SYS_BTN_DELETE", "حذف", "Delete"}};
  static constexpr Entry kNav[] = {{"SYS_BTN_FIRST", "السجل الأول", "First Record"},
                                   {"SYS_BTN_PREV", "السجل السابق", "Prev. Record"},
                                   {"SYS_BTN_LAST", "آخر سجل", "Last Record"},
                                   {"SYS_BTN_NEXT", "السجل التالي", "Next Record"}};
  // Adds an entry only for a button that is visible now. The click looks the button up again by
  // its key and presses it only if it is enabled then, so the entry cannot reach a command its
  // button refuses.
  auto add = [this](const Entry& e) {
    O_Bar_Btn* b = Panel()->Button(e.key);
    if (!b || !b->visible()) return;
    const std::string key(e.key);
    if (o_form_popup_item* it = Add_Popup_Menu(key, "", [this, key](platform::Component&) {
          if (O_Bar_Btn* btn = Panel()->Button(key); btn && btn->enabled()) btn->click();
        }, LOGIC_TRUE, LOGIC_FALSE, e.lcaption, e.acaption))
      it->menu_enable(b->enabled());
  };
  // A form fired as a slave gets no clear entry.
  if (Fire_Mode() != T_Form_Fire_Mode::ffmSlave) {
    if (O_Bar_Btn* clear = Panel()->Button("SYS_BTN_CLEAR_FORM"); clear && clear->visible())
      if (o_form_popup_item* it = Add_Popup_Menu("SYS_BTN_CLEAR_FORM", "S_MENU_DEL_DATA",
                                                 [this](platform::Component&) { Do_Clear_Form(this); }, LOGIC_TRUE,
                                                 LOGIC_FALSE, "Clear Form", "مسح الشاشة"))
        it->menu_enable(clear->enabled());
  }
  for (const Entry& e : kEdit) add(e);
  Add_Popup_separator("SEPARATOR_DE_02");
  // The administrators' definitions around the form and its dictionary: each is asked again for
  // the user's rights when chosen and opens through the program's definition forms.
  auto admin = [this](std::string_view id, std::string_view lcaption, std::string_view acaption) {
    // An owned copy, because the handler runs long after the view passed in may have ended.
    const std::string key(id);
    Add_Popup_Menu(key, "", [this, key](platform::Component&) { Open_Form_Admin_Entry(*this, key); }, LOGIC_FALSE,
                   LOGIC_TRUE, lcaption, acaption);
  };
  Add_Popup_Menu("DICT_SEARCH_CTRLS", "", [this](platform::Component&) { Create_Dict_Search(); }, LOGIC_FALSE,
                 LOGIC_TRUE, "Create Search", "عمل شاشة بحث");
  admin("FORM_REP_CTRLS", "Create Report", "عمل تقرير");
  Add_Popup_separator("SEPARATOR_DE_04");
  // Offered whether or not changes are logged: a new location logs none, and the entry says where
  // logging is switched on.
  if (Current_User_Is_Admin(session_id())) {
    Add_Popup_Menu("DATA_CHANGES_LOG_REP", "", [this](platform::Component&) { Fire_Data_Changes_Log_Rep(); },
                   LOGIC_FALSE, LOGIC_TRUE, "Data Changes Log Rep.", "تقرير التغير في البيانات");
    Add_Popup_separator("SEPARATOR_DE_03");
  }
  if (O_Bar_Btn* mail = Panel()->Button("SYS_BTN_SEND_EMAIL"); mail && mail->visible())
    Add_Popup_Menu("SYS_BTN_SEND_EMAIL", "", [this](platform::Component&) {
      if (O_Bar_Btn* btn = Panel()->Button("SYS_BTN_SEND_EMAIL"); btn && btn->enabled()) btn->click();
    }, LOGIC_TRUE, LOGIC_FALSE, "Send Outlook EMail", "إرسال بريد إلكتروني");
  // These entries need a dictionary that the session knows, not just a filled id.
  if (!Dict_ID().empty() && get_session_dict(session_id(), Dict_ID())) {
    admin("DICT_ID_FORMAT", "Code formating", "تعريف شكل الكود");
    admin("DICT_ATTR", "Object Attributes", "مواصفات العنصر");
    admin("DICT_ADD", "Additional Data", "بيانات إضافية");
    Add_Popup_separator("SEPARATOR_DICT_11");
  }
  for (const Entry& e : kNav) add(e);
  Add_Grid_Ini_Menu();
  Add_Form_Admin_Items();
  // The calculator and the calendar stay last.
  Add_Window_Command_Items();
  APopupMenu()->Language(Language());
}

// The session and module are filled in before Complete_Creation, the language and record values
// after it. The values are a copy of the moment, loaded once from the current fields.
std::unique_ptr<TO_Rec_Data_Form> O_DEForm::Make_Record_Data_Form() {
  if (Current_Flds().count() == 0) return nullptr;
  auto form = std::make_unique<TO_Rec_Data_Form>(&platform::Application::instance());
  form->form_data().session_id = session_id();
  form->form_data().owner_module_id = Owner_Module_Id();
  form->Complete_Creation();
  form->Language(Language());
  form->load_from_flds(Current_Flds(), F_Max_Close_Level, Approve_Status2Text(approve_status()));
  return form;
}

int O_DEForm::Show_Record_Data() {
  std::unique_ptr<TO_Rec_Data_Form> form = Make_Record_Data_Form();
  if (!form) return -1;
  form->show_modal();
  return 0;
}

// Made on first use and then shared by saving and retrieving, so a snapshot parked earlier can be
// found again. Clear_Form does not touch it.
O_Forms_data_Image& O_DEForm::Form_Data_Images() {
  if (!F_Form_data_Images) F_Form_data_Images = std::make_unique<O_Forms_data_Image>();
  return *F_Form_data_Images;
}

void O_DEForm::Save_Form_Data_Image() { Save_Form_Data_Snapshot(*this, Form_Data_Images()); }

// A snapshot can change what record the form shows, so the buttons and state display are refreshed
// afterwards, whatever the choice was.
void O_DEForm::Retrieve_Form_Data_Image() {
  Choose_Form_Data_Snapshot(*this, Form_Data_Images());
  Set_Record_Buttons();
  Show_Record_State();
}

// Shift states are compared for equality, so Ctrl+Shift+S is not taken as Ctrl+S and goes on to
// the base. A handled key is set to 0 and returns before the base sees it.
void O_DEForm::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  using platform::Shift;
  if (shift.keys() == platform::ShiftState(Shift::ssCtrl) && (key == 'S' || key == 'R')) {
    if (key == 'S')
      Save_Form_Data_Image();
    else
      Retrieve_Form_Data_Image();
    key = 0;
    return;
  }
  if (shift.keys() == (Shift::ssCtrl | Shift::ssShift) && key == platform::vk::f(11)) {
    // Without a loaded record the window is not opened, but the key is still consumed.
    if (Current_Flds().count() > 0) Show_Record_Data();
    key = 0;
    return;
  }
  O_Form::KeysHandling(key, shift);
}

}  // namespace zyl
