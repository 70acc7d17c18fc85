#pragma once

// The common form `o_preForm`: the base of every form a user opens (data entry, process, search,
// report criteria and output, and the main window). On top of the roots it adds the toolbar, the
// popup menu, the permission set, the start and end of a form with the start and close events of its
// property component, the close confirmations, the standard ways of showing result codes and
// questions, the keyboard dispatch to toolbar buttons, and, process-wide, the forms by id (an open
// form of that name is reused) and the list of forms open beside the main window.
//
// Start events fire once per activation, in this order: before_Start_form, the activation,
// after_Start_Form, OnStartForm. A second Start_Form does nothing until force_Start_Form or
// DeActivate_Form marked the form inactive.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/abs_form.h"
#include "forms/form_props.h"
#include "forms/popup_menu.h"
#include "forms/toolbars.h"
#include "foundation/enums.h"
#include "foundation/message_box.h"

namespace zyl {

class O_Basic_ToolBar;
class O_Form_PopupMenu;
class o_form_popup_item;
class O_Perms;

class o_preForm : public O_Init_Form {
 public:
  // The access type is the form kind's: READ_WRITE_ACCESS for data entry, PROCESS_ACCESS for processes.
  explicit o_preForm(platform::Component* owner, T_Access_Type access = T_Access_Type::PROCESS_ACCESS);
  ~o_preForm() override;

  // --- toolbar and popup menu
  O_Basic_ToolBar* Panel() const { return FPan.get(); }
  // Escape belongs to the toolbar's close button (which may ask first); a modal form without one
  // ends its showing with Cancel on an Escape nothing took, as its title bar's close would: without a
  // window manager there is no other way out.
  bool escape_cancels_modal() const override;
  // Takes a toolbar made with this form as owner and parents it in the form.
  void Set_ToolBar(O_Basic_ToolBar* bar);
  O_Form_PopupMenu* APopupMenu() const { return FPopupMenu.get(); }

  // --- life cycle
  using O_Init_Form::Start_Form;
  void Start_Form(platform::Component* sender) override;
  virtual void force_Start_Form();
  void End_Form();
  void Form_Close(platform::Component* sender) { close(); }
  virtual T_Result Activate_Form();
  virtual void DeActivate_Form();
  // The toolbar, then every data control of the form depth first in child order, then the controls
  // of sub-forms: each once.
  virtual void Notify_On_Activate();
  virtual void Notify_After_Activate();
  // Each grid the form owns starts: its layout, its start event and the user's control security.
  virtual void Activate_Grids();
  virtual void Do_Clear_Form(platform::Component* sender) {}
  T_Form_Notify OnStartForm, before_Start_Form, after_Start_Form, OnCloseForm;
  // The form's own close handlers are the platform's on_close_query and on_close; they run first.

  using O_Init_Form::Owner_Module_Id;

  // --- flags
  T_Logic DataChanged() const override { return form_data().Data_Changed; }
  // "1" written while a validation runs is stored as "0".
  void DataChanged(T_Logic v) override;
  T_Logic Confirm_Close() const { return F_Confirm_Close; }
  void Confirm_Close(T_Logic v) { F_Confirm_Close = v; }
  T_Logic Confirm_Flag_Data_Changed() const { return F_Confirm_Flag_Data_Changed; }
  void Confirm_Flag_Data_Changed(T_Logic v) { F_Confirm_Flag_Data_Changed = v; }
  T_Logic Displayed_Only() const { return F_Displayed_Only; }
  void Displayed_Only(T_Logic v) { F_Displayed_Only = v; }
  const std::string& Main_Menu_Id() const { return FMenu_Id; }
  bool Caption_From_Menu() const { return F_Caption_from_Menu; }
  o_preForm* Form_Parent() const { return F_Form_Parent.get(); }
  void Form_Parent(o_preForm* f) { F_Form_Parent = f; }
  virtual std::string Comp_Id() const;
  std::string Owner_Module_Id() const override;

  // --- messages and questions, in the form's language (nothing shown in the hidden state)
  T_Logic Execute_Error(T_Result code) override;
  T_Logic execute_text_Error(T_Result code, std::string_view atext, std::string_view ltext);
  T_Logic show_message(std::string_view atext, std::string_view ltext);
  // A question; `risk` crDestructive before an act that cannot be undone (it opens on Cancel).
  T_Logic confirm_msg(std::string_view atext, std::string_view ltext,
                      T_Confirm_Risk risk = T_Confirm_Risk::crPlain);
  T_Logic confirm_err(T_Result code);
  T_Logic Confirm_Exit();
  T_Logic Confirm_Form_Data_Changed();

  // --- toolbar pass-throughs (nothing in the hidden state or without a toolbar)
  void Hide_All_Buttons();
  void Show_Button(std::string_view key);
  void Hide_Button(std::string_view key);
  void Set_Button_caption(std::string_view key, std::string_view atext, std::string_view ltext);
  // Displayed_Only keeps every button disabled; the popup item of the same name follows.
  virtual void Set_Button_Status(std::string_view key, T_Logic on_off);
  void Assign_Btn_Event(std::string_view key, std::function<void(platform::Component&)> handler);
  void Set_Button_Visible(std::string_view key, bool on);
  void adjust_panel();

  // --- permissions
  O_Perms& Perms() { return *FPerm; }
  std::string perm_astext() const;
  void perm_astext(std::string_view letters);
  T_Logic get_perm_item(T_Perm_Type kind) const;
  void set_perm_item(T_Perm_Type kind, T_Logic value);
  virtual void assign_perm(const O_Perms& perms);
  void set_full_permission();
  virtual void set_no_permission();
  virtual void Perm_Changed() {}

  // --- popup entries (nil with no_popup_menu); the captions come from the caption catalogue
  o_form_popup_item* Add_Popup_Menu(std::string_view id, std::string_view caption_id,
                                    std::function<void(platform::Component&)> handler, T_Logic secured,
                                    T_Logic admin_only, std::string_view lcaption, std::string_view acaption);
  o_form_popup_item* Add_Popup_separator(std::string_view id);
  // Shows the popup menu below the middle of the clicked control.
  void Show_Popup_Menu(platform::Control* at);

  // --- opening
  // Modeless while a main window exists: becomes the current open form; else shows itself.
  T_Result Open_Form(T_Logic modal, T_Logic with_start);
  T_Result Open_Started_Form(T_Logic modal) { return Open_Form(modal, LOGIC_TRUE); }
  T_Result Close_Other_Instances(std::string_view name);
  // The help file of the form: the first file named after the form in the program's "HELP/" folder,
  // opened with the desktop's default program from an argument vector.
  T_Logic fire_help_file();
  // When forms go on tabs (the session's assign_form2tab) and the main window has its page control:
  // a form without a parent gets a new tab sheet (its tag the new page count); a form on its sheet
  // is fitted into it, centred, and its page made active.
  void Assign_Form_To_Tab();

  // --- keyboard
  virtual void Do_Key_Action(std::uint16_t& key, T_Key_Action action) {}
  // Clicks the first enabled button (in child order) whose shortcut is key + shift; Esc of the main
  // window goes to the current open form's cancel button.
  virtual bool Click_Shortcut_Button(platform::Control* control, std::uint16_t key,
                                     platform::ShiftState shift);

  bool close_query() override;

  // The popup entries and keys (F11, F12) of the calculator and the calendar.
  static constexpr std::string_view kCalculator_Item = "SYS_CALCULATOR";
  static constexpr std::string_view kCalendar_Item = "SYS_CALENDAR";
  static constexpr std::string_view kWindow_Separator = "SYS_WINDOW_SEP";
  // Puts the calculator and calendar entries (after a separator) at the end of the popup menu.
  void Add_Window_Command_Items();

 protected:
  void Set_Form_Defaults() override;
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;
  void do_close(platform::CloseAction& action) override;

 private:
  void Form_Closed(platform::CloseAction& action);

  platform::ComponentRef<O_Basic_ToolBar> FPan;
  std::string FMenu_Id;
  bool f_print_on_change = true;
  T_Logic F_Confirm_Close = LOGIC_FALSE;
  bool F_Caption_from_Menu = false;
  T_Logic F_Displayed_Only = LOGIC_FALSE;
  T_Logic F_Confirm_Flag_Data_Changed = LOGIC_TRUE;
  platform::ComponentRef<o_preForm> F_Form_Parent;
  platform::ComponentRef<O_Form_PopupMenu> FPopupMenu;
  T_Access_Type FAType;
  std::unique_ptr<O_Perms> FPerm;
};

// --- forms by id (process-wide)

platform::Form* Find_Screen_Form(std::string_view name);
o_preForm* Find_Screen_PreForm(std::string_view name);
o_preForm* Find_Open_Form(std::string_view name);
// An open form of that name (trimmed, upper-cased, either id kind) is reused; else a new one is made.
o_preForm* Get_Form_By_Id(std::string_view form_id);
// An open form of that id (either kind, read from its property component, so a form that renamed
// itself still counts) that was given that form parameter; nil when none. A form that serves one
// parameter at a time (the voucher form of one JV type) is found by it whatever its name became.
o_preForm* Find_Open_Form_With_Param(std::string_view form_id, std::string_view param);
o_preForm* Open_Form_By_Id(std::string_view form_id, T_Logic modal, T_Language language);
o_preForm* Holding_PreForm(const platform::Control* c);
// The background picture of the common form holding a control (edits draw over it); nil when none.
const platform::Picture* Get_Control_Form_Bitmap(const platform::Control* c);
U_Abs_form* Holding_Main_Form(const platform::Control* c);

// --- the forms open beside the main window (not owned)

o_preForm* Get_Current_Open_Form();
void Add_Open_Form(o_preForm* f);
void Remove_Open_Form(o_preForm* f);
int Open_Form_Index(const o_preForm* f);
int Open_Forms_Count();
// The open form at the position (from 0); nil outside the list.
o_preForm* Get_Open_Form(int index);
void Activate_Open_Form(o_preForm* main_form, o_preForm* f);
void Update_Open_Forms_Buttons(o_preForm* main_form);
// From the last to the first; -1 when some form refused to close.
T_Result Close_Open_Forms();
// The main window, when it is a common form.
o_preForm* Main_PreForm();

}  // namespace zyl
