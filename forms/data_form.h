#pragma once

// The data-entry form `O_Form`: one record at a time, a header made of the form's controls (stored in
// the master table) and detail rows held by its lines (grids), each stored through its own table.
//
// Save road (Do_Save): refused with -1190 while another write of the process runs or this form is
// already saving; the form then keeps what the user entered. Otherwise, in one session transaction:
// the before-save handler, required fields, open period, the header (an automatic number drawn for a
// new record; the row inserted against the master table's unique key, so a number another saver took
// first ends the save with -1117 and clears the key for the next try), the lines, the after-save
// handler, the dictionary-transaction records and the audit row ("10" add, "11" modify). Any failure,
// the audit row's included, rolls everything back and leaves the form as it was; success clears the
// form. The text export of a save runs only after a commit.
//
// Delete road (Do_Delete): the same frame around the header's and the lines' deletion and the audit
// row "15". Process road (Do_Process): the process handler and the audit row "16".
//
// Retrieval: validating the key control reads the master row by the key fields; a found row is
// copied to the controls and the lines read their rows. Navigation (first, previous, next, last)
// orders by the key fields; next on the last record gives -1103, previous on the first -1104. Values
// of a record never become SQL text: every read binds them.
//
// Held codes: a code whose row says HELD "1" is replaced by its S_ALTERNATE_ID, and the check runs
// again on the alternate; a chain of alternates that comes back to a code already seen stops with
// -1109 instead of running forever.
//
// Calculated controls: an operand without a value is absent (std::nullopt), never a magic number, so
// a real value of -999999 counts as a value.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "database/data_table.h"
#include "database/fields.h"
#include "dictionary/approvals.h"
#include "forms/form_lines.h"
#include "forms/med_form.h"

namespace zyl {

class o_ctrl_load_list;

namespace platform {
class Printer;
}

class O_Control;
class O_Dict;
class O_Grid_Host;
class O_Column;
class O_ComboBox;
class O_Custom_Grid;
class O_Fld_Transaction;
class O_Grid;

inline constexpr T_Result DB_IN_PROGRESS = -1190;
inline constexpr T_Result OP_VETOED = -1054;
inline constexpr T_Result OP_DB_ERROR = -1057;
inline constexpr T_Result KEY_NOT_GENERATED = -1117;
inline constexpr T_Result KEY_EMPTY = -1118;
inline constexpr T_Result FIELDS_EMPTY = -1170;
inline constexpr T_Result NO_MORE_NEXT = -1103;
inline constexpr T_Result NO_MORE_PREV = -1104;
inline constexpr T_Result AUTO_CODE_MISSING = -1106;
inline constexpr T_Result CODE_HELD = -1109;
inline constexpr T_Result DATA_SAVED = -2001;  // "Data is saved ."
inline constexpr T_Result CODE_SUMMARY = -1105;
inline constexpr T_Result CODE_SECURED = -1110;
inline constexpr T_Result CODE_NOT_DETAILED = -1212;
inline constexpr T_Result NO_MASTER_TABLE = -1173;
inline constexpr T_Result REC_POSTED = -1125;
inline constexpr T_Result DATE_SERIAL_MISMATCH = -1153;
inline constexpr T_Result DATE_CLOSED = -1185;
inline constexpr T_Result FATHER_NOT_EXIST = -1172;
inline constexpr T_Result FATHER_DETAILED = -1111;
inline constexpr T_Result SYSTEM_PREFIX_MISSING = -1163;
inline constexpr T_Result MASTER_COLUMN_EMPTY = -1140;
inline constexpr T_Result ASK_PRINT = -1187;

// The process-wide guard: "1" while some form of the process writes (a second write is refused).
T_Logic DB_On_Progress();
void DB_On_Progress(T_Logic on);

// Follows held codes to their alternates. `read` reads the row of a code (0, or its failure); the
// answer is 0 with `code` the usable code and `row` its row, -1109 when a code is held without an
// alternate or the alternates run in a circle, or the read's failure.
T_Result Resolve_Held_Code(std::string& code, O_Flds& row, T_Logic use_alternate,
                           const std::function<T_Result(const std::string& code, O_Flds& row)>& read);

// Operand values of a calculation: a value per operand id, absent when the operand has none.
using T_Operand_Value = std::function<std::optional<long double>(const std::string& operand)>;
// Evaluates "a+b-c*d"-style expressions of operand ids and numbers with the usual precedence and
// parentheses; nullopt when an operand that is not a number has no value or the text does not parse.
std::optional<long double> Calc_Num_Exp_Text(std::string_view expression, const T_Operand_Value& value_of);

// -1163 when a code of a dictionary that prefixes its automatic numbers with the system prefix (one
// level, at most one segment) equals that prefix or does not begin with it; 0 otherwise.
T_Result Check_Code_Prefix(std::string_view code, const O_Dict* dict);

// The registered schema of the table lists the column (a table without a registered schema is
// taken to have none of the optional columns).
bool Table_Schema_Has_Column(const O_Table_Info* table, std::string_view column);

class O_Form : public O_MedForm {
 public:
  explicit O_Form(platform::Component* owner, T_Access_Type access = T_Access_Type::READ_WRITE_ACCESS);
  ~O_Form() override;

  // --- record state
  T_Logic RecExist() const override { return F_RecExist; }
  virtual void RecExist(T_Logic exists);
  const std::string& Record_Key() const { return F_Record_Key; }
  // A snapshot brought back restores the serial of the record it held.
  void Record_Key(std::string_view key) { F_Record_Key = std::string(key); }
  const O_Flds& Current_Flds() const { return F_Current_Flds; }
  // The record as it was loaded (a parked record taken back keeps the load it was parked with, so
  // another user's change since then is found by the save).
  void Current_Flds(const O_Flds& loaded) {
    F_Current_Flds.clear_data();
    F_Current_Flds.Add_Flds(loaded);
  }

  // --- templates (the template form): a record marked a template keeps IS_TEMPLATE "1" in its
  // master row, written with its next save; a new record may start as a copy of one.
  T_Logic Is_Template() const { return F_Is_Template; }
  void Is_Template(T_Logic template_flag) { F_Is_Template = template_flag; }
  bool Loading_Template() const { return f_loading_template; }
  // The alias under which the key's search names the master table, for a form whose search joins
  // other tables ("B", or "B."): the template form's search then asks for B.IS_TEMPLATE. Empty: the
  // column unqualified.
  std::string F_Template_Alias;
  // The condition of the template form's search for templates only.
  std::string Template_Condition() const;
  // 0 when the master table holds the code (a template, with `templates_only`); -1106 otherwise, or
  // the read's failure.
  T_Result Template_Record_Check(std::string_view code, bool templates_only);
  // The record of the code brought onto the form through the key control, then made a new record
  // (no key, not posted, held or void) keeping the rest of its data; the after-template-load event
  // runs and the template flag is "0" again. 0, -1106 when the code is no such record, or the
  // load's failure.
  T_Result Load_From_Template(std::string_view code, bool templates_only);

  // --- saved contents (form_contents.cpp): the form's controls, grids and list boxes kept under a
  // caption among the company's rows of S_FORM_VALUES_TBL. An empty id is asked (the caption
  // dialog) or chosen (the saved-key chooser); none given does nothing (0).
  T_Result Save_Form_Contents(std::string save_id = {});
  T_Result Load_Saved_Form_Contents(std::string save_id = {});
  T_Form_Notify F_After_Template_Load;
  T_Result F_Op_Error = 0;
  int F_Default_Events = 1;
  // "1" while a caller that shows the outcome itself saves through the form (the grid view paints
  // each saved row): no notice per saved record interrupts the user typing a list.
  T_Logic F_Quiet_Save = LOGIC_FALSE;

  // --- events (taken from the data-entry property component)
  T_Form_Logic_Event F_BSv_Ev, F_ASv_Ev, F_BDel_Ev, F_ADel_Ev, F_Before_Clear_Form;
  T_Form_Notify F_Sv_Ev, F_Del_Ev, F_Clear_Ev, F_Process_Ev;
  T_Form_Notify F_before_db_trans, F_after_db_trans, F_After_Commit, F_After_Rollback;
  T_Form_Notify F_First_Ev, F_Last_Ev, F_Next_Ev, F_Prev_Ev;
  T_Form_Flds_Event F_Saved_Flds_Event;
  // Runs after a committed save when f_save_astext is "1" in place of the form-data text file.
  std::function<void(O_Form&)> Save_As_Text;

  // --- settings
  std::string F_Date_Ctrl_Id;
  // The level and "detailed" controls filled before every save (Fill_Level_Ctrls).
  std::string F_level_ctrl_id;
  std::string F_detailed_ctrl_id;
  // Posted records may be brought onto the form (shown read-only); with "0" they are refused (-1125).
  T_Logic F_Navigate_with_Posted = LOGIC_TRUE;
  // Posted records may be edited.
  T_Logic F_edit_with_Posted = LOGIC_FALSE;
  // System records (REC_OWNER) are shown read-only.
  T_Logic F_Check_System_Rec = LOGIC_TRUE;
  std::string Date_Ctrl_Id() const override { return F_Date_Ctrl_Id; }
  std::string F_Form_Param;
  T_Logic F_Not_Main_Dict_Form = LOGIC_FALSE;
  T_Logic F_Disp_Key_On_Save = LOGIC_TRUE;
  // "1": every committed save also writes the form-data text file (form_data_file.h).
  T_Logic f_save_astext = LOGIC_FALSE;
  T_Logic f_clear_after_process = LOGIC_FALSE;
  T_Form_state f_trans_log_prevent_state;
  std::string f_navigation_filter;

  // --- lines
  void Add_Form_Lines(I_Form_Lines* lines) { f_lines.push_back(lines); }
  // Every holder of the form's rows: those registered, and every data-bound grid of the form with a
  // table that none of them holds (each such grid takes part in the save, load and delete roads as
  // lines of its own, keyed by the header's key).
  const std::vector<I_Form_Lines*>& Form_Lines();

  // --- record state checks
  // Whether the key on the form is used: its code has sub-codes in its dictionary's table, or a
  // field transaction registered for the key's dictionary finds it. DELETE stays off while it is.
  virtual T_Logic Key_Has_Transaction();
  T_Logic F_Has_Transaction() const override { return f_has_transaction; }
  // Stores the answer and gives the controls that have a transaction mode that mode ("1") or their
  // initial mode back ("0").
  void Has_Transaction(T_Logic has);
  // -1185 when the document date is on or before the company's close date; 0 without a date control
  // or date.
  virtual T_Result Check_Module_Close_Date();
  // The record on the form cannot be changed (posted, closed, a system record, in use by another
  // user ...): SAVE, MODIFY and DELETE stay off, and the save and delete roads refuse it with the
  // code, until the form takes another record or is cleared.
  void Block_Record_Edit(T_Result reason);
  // For a loaded record: the stored master row (read again by its serial) must still hold what was
  // loaded, else another user changed it since: -1176 (also when the row is gone). 0 for a new record.
  virtual T_Result Check_Current_Record_Header();
  // The header, then every line holder's stored rows.
  T_Result Check_Current_Record();
  // Before an existing record is saved over, by the generic save or a form saving through its own
  // class: its stored level within the user's reach (-1127/-1128), then nothing changed by another
  // user since it was loaded (-1176). The business classes' writes keep the level rule themselves.
  T_Result Check_Stored_Before_Save();
  // A levelled key whose dictionary asks for a father: -1172 when the father (the code cut to the
  // level above) is missing or not one level up, -1111 when it is a detail code; 0 at level 1.
  T_Result Check_Summary_Father(O_Control& control);
  // The key dictionary's system prefix for automatic numbers: a new code of a one-level basic
  // dictionary must begin with it (and be more than it); a stored voucher number must begin with it.
  T_Result Check_System_Prefix(O_Control& control);
  // The bookkeeping columns of the record last loaded or saved (MODULE_ID, COMP_ID, S_SERIAL,
  // USER_ID, ADD_DATE, LAST_DATE, ADD_TIME, LAST_TIME); empty for a new record.
  const O_Flds& Rec_Info() const { return f_rec_info; }
  void Keep_Rec_Info(const O_Flds& record);
  void Clear_Rec_Info() { f_rec_info.clear_data(); }
  // The "detailed" control follows the level of the id control's code: at the format's last level
  // (or in a one-level format) it reads "1" and is locked; otherwise it is editable for a new record
  // and, for a stored one, locked while the key has transactions.
  void Set_Detailed(O_Control& id_control, O_Control& detailed);
  // Hooks of descendants for the data that only detail (or only summary) codes carry.
  virtual void Init_Extra_Info_Mode() {}
  virtual void Set_Extra_Info_Mode() {}
  T_Result Record_Edit_Block() const { return f_edit_block; }
  void Set_Button_Status(std::string_view key, T_Logic on_off) override;

  // --- save road
  // The SAVE and MODIFY command: the save, then the form cleared on success; every failure is shown
  // once. The answer is the save's code.
  T_Result Do_Save();
  T_Result do_Save_Form_Data();
  virtual T_Result Save_Data();
  virtual T_Result Do_Before_Save();
  virtual T_Result Before_Save_process();
  virtual T_Result Saved_Data_Empty();
  // --- the checks of a grid before a save (data_form_grid_checks.cpp)
  // A grid that must hold data and holds none, or filled rows with an empty cell in a required
  // column (forced default, or not to be saved empty): one Arabic and one Latin line each, listed
  // in one dialog of the grid; -1170. 0 otherwise, and always while the form is hidden.
  T_Result Saved_Data_Grid_Empty(O_Custom_Grid& grid);
  // The lines of those faults, without the dialog.
  static void Grid_Empty_Lines(O_Custom_Grid& grid, std::vector<std::string>& alines,
                               std::vector<std::string>& llines);
  // The focused data control (the grid, when the focus is inside one) validated when its value
  // changed ("1" when nothing is focused or nothing changed); the forced one validates it anyway.
  T_Logic Valid_current_Control();
  T_Logic force_Valid_current_Control() override;
  // Sub-dictionaries, bound when the form starts (after its parameters were assigned): a control whose
  // dictionary names a master dictionary, on a form with a filled control of that master dictionary,
  // is bound to the dictionary of its own id and that control's value ("ID-VALUE", else "ID_VALUE")
  // and reloads from it. Only an existing dictionary is taken.
  void Bind_Sub_Dicts();
  // The key control bound likewise to the dictionary of the main id and postfix; its value is kept.
  void Load_Dict_From_Main_Dict(std::string_view main_dict_id, O_Control& key, std::string_view postfix);
  // The forms the FORM command offers: entries "name;Arabic caption;Latin caption", each name once.
  void Add_Form2Forms_List(std::string_view form_name, std::string_view acaption, std::string_view lcaption);
  void Clear_Forms_List();
  const std::vector<std::string>& Forms_List() const { return F_Forms_list; }
  // The listed form at the index (0-based) made, started in this form's session and language and
  // shown; -1 for an index outside the list or a form no class is registered for.
  T_Result Open_Listed_Form(int index);
  // The grid-view definition file of the form to read: the session's data folder + "INI/" + the
  // form's name + "_DE_GRID.ini" (or where an earlier version kept it, get_session_ini_file); it is
  // written into "INI/".
  std::string Get_DE_Grid_Ini_File_Name() const;
  virtual T_Result Check_Open_Period();
  // -1153 when the date of an existing record numbered by year, period or day was changed so that its
  // number no longer carries the date's part; 0 otherwise.
  virtual T_Result Check_Date_Serial();
  // The master record written (the save handler, else the built-in header and lines); meanwhile the
  // footer says the save is running ("S_SAVE_PROCESS"), and the save road shows the record's state
  // again once the transaction has ended, whatever its outcome.
  virtual T_Result Do_Save_master_rec();
  virtual T_Result Save_Master_Rec();
  // The header, then the lines. A document form whose business class saves the whole document
  // overrides this to hand the form's contents to that class.
  virtual T_Result Save_Form2Disk();
  virtual T_Result Save_Header_Data();
  virtual T_Result Save_Grids_Data();
  virtual T_Result Do_After_Save();
  virtual T_Result Fill_Auto_Number_Controls();
  // Draws the next number of the key control's dictionary into the key control.
  virtual T_Result Get_Next_Auto_Number(O_Control& key);
  T_Logic Form_Key_Exists();
  // One field per key control under its field name, in key order.
  void Form_Key_Flds(O_Flds& key) const;
  // The saved controls of a table, their values under their field names: with no table the master
  // table's (controls not flagged for another table), else the controls flagged for another table
  // whose table is the one given.
  void Copy_Form2Table_Flds(O_Flds& record, const O_Table_Info* table = nullptr) const;
  // The tables of the header controls flagged for another table (each once; never the master table
  // or a grid's). Their rows are keyed by the form's key fields and saved, loaded and deleted with
  // the master row.
  std::vector<O_Table_Info*> Collect_Extra_Master_Tables() const;
  void Clear_Key_Control();
  virtual T_Result Log_Form_Operation(T_Form_Operation op);
  // One row of S_FORM_TRANS_LOG_TBL per header value the operation changed (a deletion: per value
  // it removes), under the audit row's serial; 0 or the first failure.
  T_Result Log_Form_Changes(std::string_view audit_serial, std::string_view key_text, std::string_view op_type);
  virtual void DoAfter_Commit(T_Result code);
  virtual void DoAfter_Rollback(T_Result code);
  void prevent_trans_log_state(T_Form_Operation op) { f_trans_log_prevent_state.include(op); }
  T_Result Write_Dict_Trans_Recs();
  // Before every save: the level control takes the level of the key's code (1 for a key still to be
  // numbered: automatic numbers are one-level codes), and a "detailed" control reading "0" becomes
  // "1" when the key's format has one level.
  virtual T_Result Fill_Level_Ctrls();
  // For a form whose dictionary is a basic one stored in the master table: the detailed and level
  // columns (when the table has them) are "1" for an automatically numbered key; otherwise they are
  // added when the form holds no value for them ("1" and the code's level).
  void Adjust_Saved_Flds(O_Flds& record) const;
  // After a new record's commit, with F_Disp_Key_On_Save "1": "Saved With No :" and the key, for a
  // key that is numbered automatically or has an automatic serial segment; true when shown.
  bool Show_Key_Value();
  // After a save's commit (not on a hidden form): the user is told that the record was saved. A new
  // record numbered by the save shows its number (Show_Key_Value); any other the catalogue's "Data
  // is saved ." (-2001) with the form's title and the record's key. An information, not a warning.
  virtual void Show_Saved_Notice();
  // The form's title in a language and the text of its key controls, as a question or a notice
  // names the record: "General Journal 01 000001".
  std::string Record_Subject(bool arabic);
  // The PRINT command: the before-print handler, the current control, the confirmation (-1187) when
  // the form asks for it, then the form's own print handler or its pre-printed layouts on the
  // printer through the reporting service, and the audit row "18". 0, or why nothing was printed.
  T_Result Do_Print_Form();
  // What a descendant prints when nothing else is set up; the form itself prints nothing.
  virtual void Do_Default_Print() {}
  // The form window as it shows now, on one page of the printer given (the program's printer when
  // none). 0; -1 when nothing could be printed (no window, no printer, the document not started).
  // (de_form_extras.cpp)
  T_Result Send_Form2Printer(platform::Printer* printer = nullptr);
  T_Form_Notify F_Prn_Ev, F_after_print_event;
  T_Form_Logic_Event F_before_print_event;

  // --- clearing
  void Do_Clear_Form(platform::Component* sender) override;
  virtual void Clear_Form();
  void Init_Form();
  virtual void Set_Record_Buttons();

  // --- the controls as a whole (data_form_ctrls.cpp)
  // Clears every control except the form's own controls that lie before the tab order given. With a
  // tab sheet given, controls not on a page, controls on earlier pages and controls on the same page
  // with a lower tab order keep their values; without one (null, or a parent that is no tab sheet),
  // only controls not on a page with a lower tab order do. Controls of sub-forms are always cleared.
  virtual void Clear_From_Control(int order, platform::WinControl* page);
  // Whether Clear_From_Control(order, page) keeps the control.
  bool Keeps_Control(const O_Control& control, int order, const platform::WinControl* page) const;
  // Validates, among the controls Clear_From_Control(order, page) clears, every one that is not empty;
  // "0" at the first that fails.
  T_Logic Valid_Filled_Control(int order, platform::WinControl* page);
  // Validates every control that took a default value; "0" at the first that fails.
  virtual T_Logic Valid_Controls_Has_Def_Values();
  // Empties (Clear_Control) or re-initialises with its defaults (Init_Control) the control of the id;
  // "0" when the form has none. clear_ctrl_by_name passes over a missing control.
  T_Logic Clear_Control(std::string_view id);
  T_Logic Init_Control(std::string_view id);
  void clear_ctrl_by_name(std::string_view id);
  // Puts the focus into the control, showing the page it sits on first; false when it cannot take it.
  bool Go_TO_Control(O_CustomControl& control);
  // The focus into the first key control that takes it (a shown-only key, such as a voucher's
  // type, is passed over); false when none does.
  bool Go_To_Key_Control();
  bool Go_Control_Id(std::string_view id);
  // The control's validation: "1" when it passed or the form has no such control.
  T_Logic Validate_Control(std::string_view id);
  // The same as a code: 0, or the code its validation refused with (-2 when silent).
  T_Result valid_ctrl_by_name(std::string_view id);
  // Validates the controls in list order; "0" at the first that fails, else "1".
  T_Logic Validate_Form();
  // "0" at the first key control that fails.
  T_Logic Validate_Key_Controls();
  // Sets the value, then validates the control as if it had changed, and answers the validation's code
  // (0, the form's refusal code, or -2). With only_if_empty "1" a control holding a value is left as it
  // is (0). A form without the control answers 0 and sets nothing.
  T_Result set_ctrl_value(std::string_view id, std::string_view value, T_Logic only_if_empty = LOGIC_FALSE);
  // The same with another control's value; nothing (0) when that control is empty.
  T_Result set_form_ctrl_value(std::string_view id, O_Control& source, T_Logic only_if_empty = LOGIC_FALSE);
  // Every control undoes its edit, swaps its value with the loaded one, or takes its value as loaded.
  void UnDo_Form();
  void Swap_Data();
  void Init_Swap_Data();
  // Every control takes the mode; the _org_ form stores it as the control's base mode and applies it.
  virtual void set_Controls_mode(T_Control_Mode mode);
  virtual void set_Controls_org_mode(T_Control_Mode mode);
  void Hide_Controls();
  // Every control hidden (or, Make_Form_Displayed, every control not hidden display-only, grids
  // included), and the edit buttons off.
  void Make_Form_Hidden();
  void Make_Form_Displayed();
  // Every control back to its base mode, and the edit buttons on (the record's rules still apply).
  void Init_Form_Mode();
  // SAVE, MODIFY and DELETE; Set_Edit_Buttons_Status adds CLEAR.
  void Set_Data_Entry_Buttons(T_Logic on_off);
  void Set_Edit_Buttons_Status(T_Logic on_off);
  // The first page of every page control of the form is shown.
  void Show_First_Pages();

  // --- main controls (data_form_ctrls.cpp)
  // A companion control stands on the screen for its hidden main control, which carries the
  // dictionary binding. The grids make their companion combo columns, which validate through the
  // form.
  void Create_Main_Controls();
  // The companion combo ("<name>_CLIENT") of a code control whose dictionary is shown as a choice
  // list: in the control's place, with its captions, dictionary and saving, its choices the codes of
  // the master table (detail codes of a levelled format) after "None", validating through the hidden
  // control. Nil when the control is always hidden or the form has the companion already.
  O_ComboBox* Create_Client_Combo(O_Control& control);
  // A companion takes its main control's field names and hands its value over; the grids' main
  // columns likewise.
  void Adjust_Main_Controls();
  // After a load: every companion takes its main control's value.
  void Copy_Main_Controls_Data();
  // Handlers of a companion: its text into the main control, then the main control's validation (or
  // pre-validation) is the answer. A control without a main control is left as it is.
  void Validate_Main_Ctrl(O_Control& control, T_Logic& ok);
  void PreValidate_Main_Ctrl(O_Control& control, T_Logic& ok);
  // The same for a companion column's cell of the row.
  void Validate_Main_Column(O_Column& column, int row, T_Logic& ok);
  void PreValidate_Main_Column(O_Column& column, int row, T_Logic& ok);

  // --- approval levels (data_form_approval.cpp)
  // The dictionary's number of levels (0: no approval rule), the loaded record's level and the
  // approval kind in force for it.
  int F_Max_Close_Level = 0;
  int F_record_Close_Level = 0;
  t_dict_approve_type f_org_dict_approve_type = t_dict_approve_type::datNone;
  t_dict_approve_type f_trans_dict_approve_type = t_dict_approve_type::datNone;
  t_approve_status f_approve_status = t_approve_status::asnone;
  bool f_rec_approved = false;
  bool has_approve_rule() const { return F_Max_Close_Level > 0; }
  // On activation: the number of levels and the dictionary's approval kind.
  void init_approve_data();
  // With an approval rule: "S_APPROVED" and "CLOSE_LEVEL" as the record saves them ("N" and "0"
  // for a new record, its status and level for an existing one; both empty while approval is
  // switched off for the record).
  void set_approve_flds(O_Flds& record) override;
  // set_approve_flds for a save, once the master table is known to hold the columns (looked up once
  // per form; a save changes no schema).
  void Add_Saved_Approve_Flds(O_Flds& record);
  // A loaded row's level (CLOSE_LEVEL) and status (S_APPROVED); for a dictionary whose approval is
  // switched per record, a row not approved yet puts the kind in force on, a row without a status off.
  virtual void fill_approve_status_from_flds(const O_Flds& row);
  // The kind in force; the footer follows, and the status is refreshed.
  void trans_dict_approve_type(t_dict_approve_type type);
  t_dict_approve_type trans_dict_approve_type() const { return f_trans_dict_approve_type; }
  t_dict_approve_type org_dict_approve_type() const { return f_org_dict_approve_type; }
  t_approve_status approve_status() const { return f_approve_status; }
  void approve_status(t_approve_status status) { f_approve_status = status; }
  // The highest level the session user may set on this record, and his approval type.
  int F_User_Close_Level = 0;
  t_user_approve_type F_User_approve_type = t_user_approve_type::uatNone;
  // Whether the master table has S_APPROVED: -1 not yet known, 0 no, 1 yes.
  int F_Approved_Fld_Exist = -1;
  // The record's owner (USER_ID of the loaded record).
  std::string Record_Owner() const;
  // On key validation: the user's level for this record's owner (the maximum for uatTrans).
  void Fill_User_Close_Level();
  // With the rule in force and a status not decided: "A" once the record's level reaches the
  // maximum, "N" below it; asnone otherwise.
  void Refresh_Approve_Status();
  // True without a rule, or with status asnone or asapproved.
  bool is_approved() const;
  static void add_approve_fld(t_approve_status status, O_Flds& record);
  static void add_close_level_fld(int level, O_Flds& record);
  // After a stored record is loaded and after each level change: PRINT only at the user's, the
  // record's and the maximum level all equal; a record above the user's level is read-only
  // (-1127 closed, -1128 not approved shown). False when it locked the record.
  bool Check_Approve_Lock();
  // From what is stored, for the write road: an update or delete of a record whose stored
  // CLOSE_LEVEL is above the session user's level for the record's owner is refused (-1127 at the
  // dictionary's highest level, -1128 below it; the check the business classes' writes run too).
  // 0 otherwise, and for a record not found (the write finds that itself).
  T_Result Check_Stored_Close_Level();
  // The loaded record's master row as it is stored now (by its serial, else by its loaded key).
  T_Result Read_Stored_Master(O_Flds& stored);
  // The dictionary whose approval levels the form's records carry: the form's, else its key's.
  std::string Approval_Dict_Id() const;
  // Writes the record's level and status on its master row and its grids' rows, and the approval
  // request, in one unit of work; on failure the form's level, status and fields go back to what is
  // stored and nothing is sent. 0 or the first failure.
  T_Result Save_User_Close_Level(int old_level, t_approve_status old_status);
  // Inside the level's unit of work: the stored level is still the loaded one and within the user's
  // reach (else -1176, or -1127/-1128 for a record approved above him meanwhile); the key then also
  // names the stored level, so the update itself finds no row after a change made since the read.
  T_Result Check_Stored_Level_Unchanged(int loaded_level, O_Flds& key);
  // The next level's users asked by internal mail (only with mail on, a status "N" below the maximum
  // and a key control).
  T_Result Send_Approval_Dureve();
  // Whether a level change asks the next level (mail on, a status "N" below the maximum, a key control).
  bool Approval_Request_Due();
  // The approval columns on the master table and the grids' tables, once per form (an installation
  // that replicates its data changes no schema). "1" when S_APPROVED exists afterwards.
  T_Logic Ensure_Approved_Fld();
  // Run with the result of a stored level change.
  std::function<void(O_Form*, T_Result)> F_After_Approve;

  // --- control loads (ctrl_load.h): the form's ".LOD" definitions, read at every start
  const o_ctrl_load_list* Ctrl_Load_List() const { return f_ctrl_load_list.get(); }
  void Ctrl_Load_List(std::unique_ptr<o_ctrl_load_list> list);
  // The footer label of a definition form: the record's state (new or existing) and its levels.
  virtual void Show_Record_State();

  // --- retrieval and navigation
  virtual T_Result Valid_Form_Id(O_Control& key, std::string_view filter);
  // The header controls (and the controls filled from their codes' rows), then the lines, read for
  // the record; the record becomes the one loaded. The lines' result.
  virtual T_Result Copy_Flds2Form(const O_Flds& record);
  // The slave controls cleared, the record's approval level and status taken, every header control
  // of a field of the record filled (and the controls filled from its code's row); every control's
  // loaded value is then the value it shows.
  virtual void Copy_Flds2Form_Header(const O_Flds& record);
  // Every control filled from another control's row (a master-control id) cleared.
  void Init_slave_controls();
  // The data on the form becomes a new record: no record exists (nor its serial), and every grid's
  // rows are new rows with no stored key, none of them recorded as deleted, so the next save inserts
  // them all and touches nothing of the record they were loaded from.
  void Init_New_Form_data();
  // Every line holder reads its rows for the form's key and record serial; the first failure ends it.
  T_Result Fill_Grids();
  // The first master row the filter selects onto the form (its serial kept, the record existing); no
  // row: the form holds a new record and the answer is 0. -1173 without a master table. The filter is
  // the program's own condition text.
  T_Result Valid_Form_by_filter(std::string_view filter);
  // The same with the form's key fields as bound conditions beside the filter.
  T_Result Valid_Form_Key(std::string_view filter);
  // For a loaded record: its master row read again by its serial and copied to the form.
  virtual T_Result Copy_Disk2Form();
  T_Result Disk2Form();
  // The master row of the key fields handed over: found (0) it becomes the record of the form
  // (serial kept, existing); -1225 when none, -1173 without a master table.
  T_Result Load_Rec_By_Key_Flds(const O_Flds& record);
  // Load_Rec_By_Key_Flds, then Copy_Disk2Form.
  virtual T_Result Disk2Form_By_Flds(const O_Flds& record);
  // The key controls take the record's values with their related controls, as loaded (no old value).
  void Copy_Disk2Key_Controls(const O_Flds& record);
  // One field per ";"-separated control id (ids of no control give none), under the id, holding the
  // control's value in the form's language.
  void Get_Controls_as_Flds(std::string_view ids, O_Flds& record) const;
  // The key control of the key order; nil when none.
  O_Control* Get_Key_Control(int order) const;
  // "1" for the form's key control (the last key control) only.
  T_Logic Is_Key_Control(const O_CustomControl& control) const override;
  // The document-date control; nil when the form names none or lacks it.
  O_Control* Get_Date_Ctrl() const;
  // 0 when the master table holds a row of the form's key fields (or there are no key fields or no
  // master table), -1225 when not.
  T_Result Check_Form_Key_Is_Exist();
  // "1" when the key control is empty and not numbered automatically.
  T_Logic Empty_Key() const;
  // "1" at the first key control, in key order, that is empty and not numbered automatically.
  T_Logic Form_Keys_Empty() const;
  T_Result Do_First();
  T_Result Do_Last();
  T_Result Do_Next();
  T_Result Do_Prev();
  T_Result First_Record(std::string_view extra = {});
  T_Result Last_Record(std::string_view extra = {});
  T_Result Next_Record(std::string_view extra = {});
  T_Result Prev_Record(std::string_view extra = {});
  // The name;value pairs of F_Form_Param into the controls of those field names (an unpaired last
  // entry is ignored).
  void Assign_Form_Params();
  std::string Get_Value_From_Param(std::string_view name) const;

  // --- validation
  // The foreign-code check of a control: the code's row (held codes replaced by their alternates),
  // then -1110 for a code secured from the user, -1212 for a summary code on a detail-only control
  // and, unless summary codes are accepted (by the argument, the dictionary or the control), -1105
  // for a code with sub-codes or marked not detailed. On success the related controls are filled
  // from the row; an empty control that need not exist clears them.
  T_Result Valid_Foreign_Key_Id(O_CustomControl& control, T_Logic must_exist, T_Logic use_alternate,
                                O_Flds* record, std::string_view filter,
                                T_Logic include_summary = LOGIC_FALSE);
  T_Result Valid_Foreign_Id(O_CustomControl& control, T_Logic must_exist, O_Flds* record) override;
  T_Result Valid_Id(O_CustomControl& control) override;
  // The code of a dictionary in a grid cell (the cell twin of Valid_Foreign_Key_Id): held codes, a
  // secured code (-1110), and with the column's flags a summary code (-1212 detail-only, -1105).
  T_Result Valid_Cell_Code(O_Dict* dict, std::string& code, O_Flds& row, T_Logic use_alternate,
                           const O_CustomControl* column = nullptr);
  // A grid cell's code (Valid_Cell_Code with alternates): a corrected code is put back into the
  // cell, the row's related cells are filled from the code's row, and that row must have passed its
  // approval levels.
  T_Result Valid_Cell_Id(O_CustomControl& column, int row) override;

  // --- report criteria
  // The code of a criterion control: 0 without dictionary; else its own row (read with the control's
  // filter and prefix rule) into the record, and -1110 for a code secured from the user.
  T_Result Valid_Control_ID(O_CustomControl& control, O_Flds& record);
  // An empty control that need not exist clears its related controls; otherwise Valid_Control_ID,
  // and the related controls filled from the row.
  T_Result Valid_Rep_Id(O_CustomControl& control, T_Logic must_exist);
  // The "from" and "to" codes of a range: an empty one that must exist takes the first (last) code
  // of its dictionary's table under the dictionary's filter; a typed one goes to Valid_Rep_Id.
  T_Result Valid_first_Id(O_CustomControl& control, T_Logic must_exist) override;
  T_Result Valid_last_Id(O_CustomControl& control, T_Logic must_exist) override;
  // The same with detail codes only (DETAILED "1" for a levelled format).
  T_Result Get_first_Detail(O_CustomControl& control, T_Logic must_exist);
  T_Result Get_last_Detail(O_CustomControl& control, T_Logic must_exist);
  // -1140 when the row's cell of the master column is empty while this column's cell is not.
  T_Result Allow_Col_Data(O_Custom_Grid& grid, std::string_view column_id, std::string_view master_column_id,
                          int row);

  // --- related and slave controls
  // Adds every control whose master-control id names a basic control of the form to that control's
  // slave list (once); run when the form is activated.
  void Adjust_Slave_Ctrls();
  // Fills the slave controls of the control from the record (cleared without one), and theirs in
  // turn from their own rows; a chain that comes back to a control already being filled stops.
  T_Result Fill_Related_Controls(O_CustomControl& control, const O_Flds* record);
  // Reads the control's own row and fills its related controls from it (cleared when none).
  T_Result Fill_Controls_By_Master_Control(O_Control& control);
  // A slave control takes its value from its master control's row (cleared when the master is empty).
  T_Result Fill_Slave_Control_By_Master_Control(O_Control& control);
  // The other columns of the grid whose master column is this one take the row's fields.
  void Fill_Related_Cells(O_Custom_Grid& grid, O_CustomControl& column, int row, const O_Flds* record);

  // What the form's grids ask of it (the cell check with held codes, data changed, the focus leaving
  // the grid); a grid of the form takes it as its host.
  O_Grid_Host& Grid_Host();

  // --- calculated controls
  // Registers an expression of a control (ids of other controls and numbers).
  void Set_Ctrl_Expression(std::string_view control_id, std::string_view expression);
  // A numeric edit or numeric column marked calculated parses its expression again and, when it has
  // one, registers it under its id (data_form_load.cpp).
  void Set_Ctrl_Parse_Exp(O_CustomControl& control);
  // Every control and grid column of the form, as when the controls are adjusted.
  void Set_Ctrls_Parse_Exp();
  // The value of an operand: a control's number, else a registered column total; nullopt when none.
  virtual std::optional<long double> Operand_Value(const std::string& operand_id) const;
  // Recomputes every control that depends on the control, each once; -1 when none depends on it.
  int Calc_Exp_Ctrl(O_CustomControl& control, int row) override;
  int Calc_Exp_Ctrl_Id(std::string_view control_id);
  // A calculated numeric column: its expression evaluated per row (every row but empty ones for row
  // 0 or less), an
  // operand being a numeric control of the form or the same row's cell of a numeric column of the
  // grid. -1 without an expression, or when an operand is neither and no number (cells left as
  // they were from that row on); else 0.
  int Calc_Main_Calc_Col(O_Column& column, int row);
  // Every calculated control (form control or grid column, all rows for row 0 or less) computed
  // again, as after a record is loaded.
  void Refresh_Calc_Ctrls(int row);
  // A slave column's cell of the row from its master column's row (emptied when there is none).
  void Fill_Slave_Column(O_Column& column, int row);
  std::function<std::optional<long double>(const std::string& operand_id)> Column_Total;

  // --- delete road
  T_Result Do_Delete();
  T_Logic Delete_Form_Data();
  virtual T_Logic Confirm_Delete();
  virtual T_Result Del_Master_Rec();
  virtual T_Result Delete_Header_Data();
  // The key fields of the record loaded (as read, whatever the key controls show now).
  void Loaded_Key_Flds(O_Flds& key) const;
  T_Result Delete_Grids_Data();

  // --- process road
  T_Result Do_Process();

  T_Result Activate_Form() override;
  T_Result Release_Record_Lock(std::string_view dict_id) override;

  // --- the form's controls written down, the rows of grid forms, distribution values and the
  // posted flag (form_docs.cpp, form_rows.cpp)
  // The control documentation (Ctrl+Shift+F9): the form dictionary's S_DICT_TABLE_FIELDS_TBL rows
  // replaced, in one transaction, by a row per stored field the form shows (header controls under
  // grid alias "NO", a grid's columns under its table's id), each with its table, captions, type,
  // mode, width and tab path. Administrators only, asked on every use (-1088); 0 without a master
  // table or without the documentation table.
  T_Result Save_Ctrls_Documentation();
  // Gives the grid a hidden column for every data control of the form that has no column of its id
  // (captions, saved flag, field names, single-value flag, name and id copied).
  void Add_Form2Grid_Columns(O_Custom_Grid& grid);
  // The controls' values into the row's cells of the same id, both languages; and back.
  void Form2Grid_Row(O_Custom_Grid& grid, int row);
  void Grid_Row2Form(O_Custom_Grid& grid, int row);
  // The row edited on this form: the grid's language, the row onto the form, the form shown modally,
  // the form back into the row. The modal answer.
  int Fire_Grid_Form(O_Custom_Grid& grid, int row);
  // One field per distribution dictionary of the form's module, named by its distribution field
  // ("DA_" + id), holding the value of the form's control of that field; dictionaries without such a
  // control give no field. The form's lines take these values into their empty distribution cells.
  virtual void Get_Distr_As_Flds(O_Flds& record);
  // The empty form controls of the distribution fields take the record's values of those fields (a
  // code's row names the cost centre, project ... it is kept under).
  virtual void Fill_Distr_Form_Flds(const O_Flds& record);
  // The values of the header controls stored on every row of the lines' tables (saved-with-table
  // flag "1"), under their field name of the form's language; the lines take them at each save.
  void Flds_Saved_With_Table(O_Flds& record);
  // The posted flag of a loaded record as its key dictionary keeps it, written into the row's POSTED
  // field (added when missing) so the record's checks see it; nothing when the dictionary keeps none.
  void Read_Dict_Posted_Flag(O_Control& key, O_Flds& row);

 protected:
  void Set_Form_Defaults() override;
  // The master-row fields of controls the form keeps outside its control list (a key's segment
  // controls); Copy_Form2Table_Flds adds them after the form's own, never over a field it holds.
  virtual void Add_Sub_Form_Flds(O_Flds& record) const {}
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;
  // Ends the operation's transaction: records a failure, commits or rolls back, shows a failure
  // once; answers the operation's final code (a refused commit included).
  T_Result End_Operation_Transaction(T_Result result);
  // A value the database refused (-1108) named where the user typed it: the box or grid column of
  // the refused field and its limit after the catalogue text, and the focus there (the first row
  // that holds too long a text). False when no box of the form holds that field.
  bool Show_Value_Refusal();
  // The focus into the box (or cell) Show_Value_Refusal named, once the refused write has ended.
  void Focus_Refused_Value();
  platform::ComponentRef<O_CustomControl> f_refused_at;
  int f_refused_row = 0;
  // The frame of every write: the before-transaction event, the process-wide guard, one session
  // transaction with the timers paused (an exception is -1057); answers the operation's final code.
  T_Result Write_Frame(const std::function<T_Result()>& body);
  T_Result Read_Nav_Rec(int direction, std::string_view extra, O_Flds& row);
  T_Result Move_Record(int direction, std::string_view extra);
  bool f_error_shown = false;

 private:
  std::string F_Record_Key;
  T_Logic F_RecExist = LOGIC_FALSE;
  T_Logic F_Is_Template = LOGIC_FALSE;
  bool f_loading_template = false;
  O_Flds F_Current_Flds;
  std::unique_ptr<o_ctrl_load_list> f_ctrl_load_list;
  std::vector<I_Form_Lines*> f_lines;
  std::vector<std::unique_ptr<I_Form_Lines>> f_own_lines;
  std::vector<std::string> F_Forms_list;
  // "#" + calculated id + ";" + operand id, upper-cased, each once.
  std::vector<std::string> F_Calc_Ctrl_List;
  std::vector<std::pair<std::string, std::string>> f_expressions;
  // Set while the calculated controls are being computed: a computed control's own change event
  // must not start a second pass from inside the first.
  bool f_calculating = false;
  std::unique_ptr<O_Grid_Host> f_grid_host;
  T_Logic f_has_transaction = LOGIC_FALSE;
  T_Result f_edit_block = 0;
  // Whether the record being committed existed before its save (print on adding or on modifying).
  T_Logic f_existed_before_save = LOGIC_FALSE;
  // The field transactions of the key's dictionary, copied once with the session's company.
  std::vector<std::unique_ptr<O_Fld_Transaction>> f_trans_tables;
  bool f_trans_tables_loaded = false;
  // The checks of a loaded record that leave it on the form read-only; the refusal code for a
  // posted record that may not be brought onto the form, else 0.
  T_Result Check_Loaded_Record(const O_Flds& row);
  // A row found by a filter or key becomes the form's record and is copied to it.
  T_Result Load_Found_Row(const O_Flds& row);
  // The checks of a code's row after the held-code step (see Valid_Foreign_Key_Id).
  T_Result Check_Code_Row(O_Dict* dict, const std::string& code, const O_Flds& row, const O_CustomControl* ctrl,
                          T_Logic include_summary, bool by_next_row);
  // The own row of a control's code in its dictionary's table; false when none.
  bool Read_Own_Row(O_Control& control, O_Flds& row);
  std::set<const O_CustomControl*> f_filling;
  O_Flds f_rec_info;
  // The first or last code of a range control's dictionary into the control (see Valid_first_Id).
  T_Result Range_End_Id(O_CustomControl& control, T_Logic must_exist, bool last, bool detail_only);
  // The distribution fields of the module's dictionaries, read once per form.
  std::vector<std::string> f_distr_flds;
  bool f_distr_is_loaded = false;
  const std::vector<std::string>& Distr_Flds();
};

}  // namespace zyl
