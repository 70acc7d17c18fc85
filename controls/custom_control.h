#pragma once

// O_CustomControl binds a data control to a data dictionary entry through its dictionary id. From
// the entry the control takes its data type, size, decimals, code format, caption, mode and field
// names; through it the control finds its tables, its company and its forms. It also keeps the
// control's mode (T_Control_Mode) and the rules by which the dictionary, the form, the designer and
// the user's attributes set it. Grid columns derive from this class too.
//
// Modes. F_Mode is the current mode, F_Org_Ctrl_Mode the one `Init_Mode` restores (forms call it
// whenever they clear or load a record). The designed mode becomes both at `loaded`; binding may
// change the original mode from the dictionary. The three ALWAYS modes refuse every later write;
// a forced mode (`Force_Mode`) ignores the dictionary from then on.
//
// The value operations (`asValue`, `Fill_From_Flds`, `DoValidate` ...) have neutral answers here;
// the value layer (O_MedControl, O_Control) gives them their meaning.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/pre_control.h"
#include "foundation/code_format.h"
#include "foundation/enums.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

class O_Dict;
class O_Flds;
class O_Table_Info;
class O_Tables_Info;

// Mode classes.
bool Is_Editable_Mode(T_Control_Mode mode);
bool Is_Hidden_Mode(T_Control_Mode mode);
bool Is_Tab_Stop_Mode(T_Control_Mode mode);
// The ALWAYS modes: a mode change is refused.
bool Is_Fixed_Mode(T_Control_Mode mode);
// The modes a control takes over from its dictionary entry.
bool Is_Dict_Taken_Mode(T_Control_Mode mode);

class O_CustomControl : public O_PreControl {
 public:
  using Control_Event = std::function<void(O_CustomControl& control)>;
  using Search_Filter_Event = std::function<void(O_Flds& filter)>;
  using Search_Query_Filter_Event = std::function<void(O_CustomControl& control, O_Flds& filter)>;
  using Search_Logic_Event = std::function<void(O_Flds& record, T_Logic& accept)>;
  using Search_SQL_Event = std::function<void(O_CustomControl& control, T_Strings& sql)>;

  explicit O_CustomControl(platform::Component* owner);
  ~O_CustomControl() override;

  // --- plain settings the forms, grids and search read
  std::int32_t F_Help_ID = 0;
  bool F_Saved2Disk = false;           // the value is saved with the record
  std::int32_t F_Key_Order = 0;        // position among the form's key controls; 0 for none
  std::string F_Master_FldName_Latin;  // stored upper-cased through the writers below
  std::string F_Master_FldName_Arab;
  bool F_Must_Has_Father = false;
  Search_Filter_Event F_Search_Filter_Event;
  Search_Query_Filter_Event F_Search_Query_Filter_Event;
  Search_Logic_Event F_Search_Logic_Event;
  Search_SQL_Event F_Search_SQL_Event;
  std::string F_SQL_Where;
  T_Strings F_SQL_Where_Filter;
  std::string F_Search_Hidden_Ctrls;
  std::string F_Search_Visible_Ctrls;
  std::string F_Table_Letter;
  std::int32_t FPrn_Order = 0;
  std::string F_valid_Filter;
  Control_Event F_valid_Filter_Event;
  T_Logic F_Dont_Fire_Form = LOGIC_FALSE;
  T_Logic F_Disable_Prefix = LOGIC_FALSE;
  T_Logic F_Validate_On_Change_Only = LOGIC_FALSE;
  std::string F_First_Key_Value;
  std::string F_Temp_Buffer;
  T_Logic F_Search_Where_Detailed = LOGIC_FALSE;
  T_Logic F_search_not_held = LOGIC_FALSE;
  T_Control_Mode F_develop_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  T_Control_Mode F_Has_Trans_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  T_Logic f_Summary_Accept_Trans = LOGIC_FALSE;
  T_Logic f_detail_only = LOGIC_FALSE;
  std::string F_Form_ID;
  std::string F_Search_ID;
  std::string f_last_value;  // the text at the last validation
  T_Logic F_Save2Dict_Trans = LOGIC_FALSE;
  T_Logic F_Disable_On_Has_Trans = LOGIC_FALSE;
  T_Logic F_Dont_Adjust_Ctrl_Value = LOGIC_FALSE;
  bool F_Thousand_Separator = false;
  T_Logic F_Force_Dict_Default = LOGIC_TRUE;
  T_Logic F_Save_changes = LOGIC_FALSE;
  platform::Color f_edit_color_forced = static_cast<platform::Color>(CL_NONE);
  T_Logic F_Validate_Foreign = LOGIC_FALSE;
  T_ctrl_valid_Type f_valid_type = T_ctrl_valid_Type::cvtnone;
  T_Logic F_Validate_key = LOGIC_FALSE;

  // --- virtual slots, in order after those of O_PreControl
  virtual void Adjust_Edit_Width();
  virtual void Set_Name_Width(int width);
  virtual void Put_Caption_Width(int width);
  virtual void Put_Edit_Width(int width);
  // The empty initial value of the control's type (adjusted to the format for text); owned here.
  virtual O_Value* Get_Init_Value();
  virtual void Dont_Fire_Form(T_Logic value) { F_Dont_Fire_Form = value; }
  int Edit_Width() const { return F_Edit_Width; }
  virtual void Edit_Width(int width);
  virtual O_Table_Info* Table_Info() const;
  virtual O_Table_Info* Table_Info_By_Name() const;
  virtual O_Table_Info* Master_Table_Info() const;
  virtual std::string Master_Table_Info_name() const;
  virtual std::string Table_Info_Name() const;
  virtual O_Dict* Dictionary() const { return F_Dict; }
  virtual O_Format& Format() const;
  virtual std::string Master_Module_Id() const;
  virtual std::string Master_Comp_Id() const;
  T_Control_Mode Ctrl_Mode() const { return F_Mode; }
  virtual void Ctrl_Mode(T_Control_Mode mode);
  int Decimals() const;
  virtual void Decimals(int decimals);
  // Whether an amount fits the number column the control writes at the control's decimals: the width
  // its table declares for its field, else the width of every amount column (AMOUNT_COLUMN_DIGITS).
  bool Amount_Fits_Column(long double n) const;
  int SizeInChar() const;
  virtual void SizeInChar(int size);
  // The buffer of the control's language; null here.
  virtual O_Value* asValue() const { return nullptr; }
  virtual O_Value* Get_Buffer(T_Language language) const { return nullptr; }
  virtual O_Value* AValue() const { return nullptr; }
  virtual O_Value* LValue() const { return nullptr; }
  T_Data_Type Data_Type() const { return F_Data_Type; }
  virtual void Data_Type(T_Data_Type type);
  const std::string& Dict_ID() const { return F_DictID; }
  virtual void Dict_ID(std::string_view id);
  // Recalculates the controls whose expressions use this control: the form's answer, -1 when no
  // calculation uses it, 0 off a data form.
  virtual int Calc_Dependants(int row);
  bool External_Ctrl() const { return F_External_Ctrl; }
  virtual void External_Ctrl(bool external);
  virtual O_Dict* Master_Dictionary() const;
  T_Logic Single_Value() const { return F_Single_Value; }
  void Single_Value(T_Logic value) { F_Single_Value = value; }
  // A control inside a grid takes the grid's popup menu; others their main form's.
  virtual void Assign_Popup_Menu();
  virtual bool last_validate_text_changed() const { return false; }
  virtual void Init_Data() {}
  // Sets and freezes the mode: the dictionary no longer changes it.
  virtual void Force_Mode(T_Control_Mode mode);
  // The user's stored attributes (per-user control attributes); nothing here.
  virtual void Set_User_Attributes(const O_Flds& record);
  // The field of the record that holds the control's value in the language, or null.
  virtual const O_Value* Get_value_From_Flds(const O_Flds* record, T_Language language) const;
  // Fills the value from a record; 0 or an error number.
  virtual T_Result Fill_From_Flds(const O_Flds* record) { return 0; }
  // Maps the format onto the edit part (the edit controls); nothing here.
  virtual void Set_Format() {}
  // Opens the dictionary's definition form as a look-up (search_lookup.cpp).
  virtual void Fire_Form();
  virtual std::string Ctrl_Fld_Name_Arab(int index) const { return Fld_Name_Arab(); }
  virtual std::string Ctrl_Fld_Name_Latin(int index) const { return Fld_Name_Latin(); }
  virtual std::string Ctrl_Fld_Name(int index) const;
  virtual void Swap() {}
  virtual void Init_Swap_Value() {}
  virtual T_Logic DoPreValidate();
  virtual T_Logic DoValidate() { return LOGIC_TRUE; }
  virtual void Load_From_Dict();
  virtual void force_Load_From_Dict();
  virtual void Set_Ctrl_Caption() { invalidate(); }
  virtual void Init_Mode();
  virtual void Disable_Ctrl() { Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP); }
  virtual void Enable_Ctrl() { Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED); }
  virtual void Hide_Ctrl() { Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN); }
  virtual void Enable_Org_Ctrl() { Set_Org_Mode(T_Control_Mode::CONTROL_IS_EDITED); }
  virtual void Disable_Org_Ctrl() { Set_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP); }
  virtual void Hide_Org_Ctrl() { Set_Org_Mode(T_Control_Mode::CONTROL_IS_HIDDEN); }
  void Always_Hide_Org_Ctrl() { Set_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN); }
  // A new list of the own table, the master table and the dictionary's table, each once.
  virtual std::unique_ptr<O_Tables_Info> Tables_Info_List() const;
  // The tree search of the dictionary (search_lookup.cpp).
  virtual void Show_Fire_Tree_Search();
  virtual T_Logic Empty_Data() const { return LOGIC_TRUE; }
  virtual bool Empty_text(std::string_view text) const;
  virtual bool not_empty_text(std::string_view text) const { return !Empty_text(text); }
  virtual T_Logic Empty_str(std::string_view text) const {
    return Empty_text(text) ? LOGIC_TRUE : LOGIC_FALSE;
  }
  // No longer saved: the field names and the saved flag cleared.
  virtual void discard_ctrl();
  virtual void discard_hide_ctrl();

  // --- binding
  void Dictionary(O_Dict* dict) { F_Dict = dict; }
  T_Format_Type Format_Type() const;
  int max_levels() const { return Format().Max_levels(); }
  T_Logic Auto_Number() const;
  // The value is a code: levelled, numbered, zero-padded, or of a basic, voucher or table entry.
  bool value_is_code() const;
  std::string Dict_Filter(std::string_view alias) const;
  std::string Get_System_Prefix_Filter(std::string_view alias) const;
  // Builds F_valid_Filter: the control's own filter event, else the dictionary's search filter.
  void Do_Filter_Event();

  // --- field names
  std::string Fld_Name_Arab() const;
  void Fld_Name_Arab(std::string_view name) { F_Fld_Name_Arab = Upper_Text(name); }
  std::string Fld_Name_Latin() const;
  void Fld_Name_Latin(std::string_view name) { F_Fld_Name_Latin = Upper_Text(name); }
  std::string Fld_Name() const;
  // The Arabic name and, for a single-value control, the Latin name too.
  void Fld_Name(std::string_view name);
  std::string Master_FldName() const { return Master_FldName_Arab(); }
  void Master_FldName(std::string_view name) { F_Master_FldName_Arab = Upper_Text(name); }
  std::string Master_FldName_Arab() const;
  void Master_FldName_Arab(std::string_view name) { F_Master_FldName_Arab = Upper_Text(name); }
  std::string Master_FldName_Latin() const;
  void Master_FldName_Latin(std::string_view name) { F_Master_FldName_Latin = Upper_Text(name); }
  T_External_Ctrl_Type External_Ctrl_Type() const { return F_External_Ctrl_Type; }
  void External_Ctrl_Type(T_External_Ctrl_Type type) { F_External_Ctrl_Type = type; }

  // --- master control and tables
  const std::string& Master_Ctrl_ID() const { return F_Master_ControlID; }
  void Master_Ctrl_ID(std::string_view id) { F_Master_ControlID = Upper_Text(id); }
  // The master control set by code, else the form's control of the master id; null at design time.
  O_CustomControl* Master_Ctrl() const;
  void Master_Ctrl(O_CustomControl* control) { F_Master_Ctrl = control; }
  std::string Dict_Id_Master() const;
  void Dict_Id_Master(std::string_view id) { F_Dict_Id_Master = Upper_Text(id); }
  O_CustomControl* Main_Control() const { return F_Main_Control.get(); }
  // Makes this control the main control's client.
  void Main_Control(O_CustomControl* control);
  O_CustomControl* Client_Control() const { return F_Client_Control.get(); }
  void Client_Control(O_CustomControl* control) { F_Client_Control = control; }
  void Table_Info(O_Table_Info* table) { F_Table_Info = table; }
  void Table_Info_Name(std::string_view name) { F_Table_Info_name = Upper_Text(name); }
  void Master_Table_Info(O_Table_Info* table) { F_Master_Table_Info = table; }
  void Master_Table_Info_name(std::string_view name) { F_Master_Table_Info_name = Upper_Text(name); }
  // The physical name of the own table in the control's session; empty without a table.
  std::string TblAlias() const;
  std::string Module_Id() const override;
  // The form's name and the component name joined by "_", upper-cased; empty off a form.
  std::string Full_Ctrl_Name() const;
  // "1" when the control is the last key control of its data form.
  T_Logic is_Form_Key() const;
  int Name_Width() const { return f_name_width; }

  // --- modes
  T_Control_Mode Initial_Mode() const { return F_Initial_Mode; }
  void Initial_Mode(T_Control_Mode mode) { F_Initial_Mode = mode; }
  T_Control_Mode Ctrl_Org_Mode() const { return F_Org_Ctrl_Mode; }
  void Ctrl_Org_Mode(T_Control_Mode mode) { F_Org_Ctrl_Mode = mode; }
  T_Logic Mode_Is_Forced() const { return F_Mode_is_Forced; }
  void Mode_Is_Forced(T_Logic value) { F_Mode_is_Forced = value; }
  T_Logic Is_Hidden() const { return Is_Hidden_Mode(F_Mode) ? LOGIC_TRUE : LOGIC_FALSE; }
  T_Logic Is_Editable() const { return Is_Editable_Mode(F_Mode) ? LOGIC_TRUE : LOGIC_FALSE; }
  T_Logic Is_tab_Stop() const { return Is_Tab_Stop_Mode(F_Mode) ? LOGIC_TRUE : LOGIC_FALSE; }

  // --- values shared with the value layer
  O_Value& Old_Value() const { return *F_Old_Value; }
  const O_Flds& ctrl_flds() const { return *f_ctrl_flds; }

  // --- overrides
  using O_PreControl::Caption_Width;
  void Caption_Width(int width) override;
  bool Save_Empty() const override { return F_Save_Empty; }
  using O_PreControl::Save_Empty;
  void Set_Caption_Text() override;
  std::string Ctrl_Caption(T_Language language) const override;
  using O_PreControl::Language;
  void Language(T_Language language) override;
  void set_bounds(int left, int top, int width, int height) override;
  void dbl_click() override;

 protected:
  T_Data_Type F_Data_Type = T_Data_Type::IS_TEXT;
  std::unique_ptr<O_Value> F_Old_Value;
  std::unique_ptr<O_Value> F_Init_Value;
  std::string F_Master_ControlID;
  platform::ComponentRef<O_CustomControl> F_Master_Ctrl;
  std::string F_Dict_Id_Master;
  T_Logic F_Single_Value = LOGIC_TRUE;
  O_Table_Info* F_Master_Table_Info = nullptr;  // not owned
  std::string F_Master_Table_Info_name;
  bool F_External_Ctrl = false;
  platform::ComponentRef<O_CustomControl> F_Main_Control;
  platform::ComponentRef<O_CustomControl> F_Client_Control;
  T_External_Ctrl_Type F_External_Ctrl_Type = T_External_Ctrl_Type::ectNone;
  T_Control_Mode F_Mode = T_Control_Mode::CONTROL_IS_EDITED;
  T_Control_Mode F_Initial_Mode = T_Control_Mode::CONTROL_IS_EDITED;
  T_Control_Mode F_Org_Ctrl_Mode = T_Control_Mode::CONTROL_IS_EDITED;
  O_Dict* F_Dict = nullptr;  // not owned: the session's dictionary list owns it
  int f_name_width = 0;
  int F_Edit_Width = 0;
  std::unique_ptr<O_Flds> f_ctrl_flds;
  std::unique_ptr<O_Format> F_Format;
  std::string F_Fld_Name_Arab;
  std::string F_Fld_Name_Latin;
  T_Logic F_Mode_is_Forced = LOGIC_FALSE;
  O_Table_Info* F_Table_Info = nullptr;  // not owned
  std::string F_Table_Info_name;

  void loaded() override;
  // The mode write of this class alone (the window-based control adds visibility and enabling).
  void CustomControl_Ctrl_Mode(T_Control_Mode mode);
  void CustomControl_Init_Mode();
  // The base Set_Caption_Text (the catalogue), as the dictionary-bound control calls it.
  void PreControl_Set_Caption_Text() { O_PreControl::Set_Caption_Text(); }
  // The dictionary-bound control's language switch (the captioned control extends it).
  void CustomControl_Language(T_Language language);
  // The control is on a data form whose own table differs from the control's master table, and
  // the dictionary forces its default there.
  bool Dict_Default_Is_Forced_Here() const;

 private:
  void Set_Org_Mode(T_Control_Mode mode) {
    F_Org_Ctrl_Mode = mode;
    Init_Mode();
  }
  // The field of the master dictionary that an external control shows.
  std::string External_Fld_Name(bool latin) const;
};

}  // namespace zyl
