#pragma once

// The value of a data control, its typed access, its exchange with field records, and its checks
// when the focus enters and leaves it.
//
// Buffers. O_MedControl keeps the value in two typed buffers, one per language. A single-value
// control (Single_Value "1", the default) keeps its one value in the second-language (Latin)
// buffer for both languages; a two-value control keeps one per language. Beside them: the old
// value (the value when the control was entered or last validated), the swap values (the value as
// loaded from the table) and the text at the last validation.
//
// Buffer notifications. Every write into a buffer notifies the control, which puts defaults in,
// shows the value and (for the second-language buffer, or either buffer of a two-value control)
// raises OnChangeBuffer and releases the record lock of an emptied key. Internal writes that must
// not notify go through `Quiet_Buffers`, which disconnects both notifications for its lifetime.
//
// Focus. Entry runs pre-validation: refused, the focus moves on in the direction the user was
// moving. Exit runs validation: refused, the focus stays. The move flags record the outcome:
//   F_Enter_Flag: cmsNone -> cmsTryEnter -> cmsEnter | cmsFailEnter
//   F_Exit_Flag:  cmsNone (Clear_Data) -> cmsTryExit -> cmsExit | cmsFailExit
// A control refused on exit keeps the focus and stays cmsFailExit; when the focus comes back to it,
// entry does nothing (the old value is not retaken), so the user corrects the same value.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/custom_control.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/edits.h"

namespace zyl {

namespace platform {
class Control;
class WinControl;
}  // namespace platform

class O_Control;
class O_Flds;

enum class T_Control_Move_Status {
  cmsNone,
  cmsTryEnter,
  cmsFailEnter,
  cmsEnter,
  cmsTryExit,
  cmsFailExit,
  cmsExit
};

// The six field names through which a control finds its value in a record.
struct T_Ctrl_Fld_Names {
  std::string arab, latin;                // the control's own fields
  std::string master_arab, master_latin;  // fields of the master's row
  std::string letter_arab, letter_latin;  // with the table letter: "A_CODE"
  bool empty() const {
    return arab.empty() && latin.empty() && master_arab.empty() && master_latin.empty() &&
           letter_arab.empty() && letter_latin.empty();
  }
};

class O_MedControl : public O_CustomControl {
 public:
  using Validate_Event = std::function<void(O_Control& control, T_Logic& ok)>;
  using Display_Event = std::function<void(O_Control& control, const O_Value& buffer, O_Value& shown)>;
  using Notify_Event = std::function<void(O_Control& control)>;

  explicit O_MedControl(platform::Component* owner);
  ~O_MedControl() override;

  T_Logic F_Saved2Table = LOGIC_FALSE;
  Validate_Event OnPreValidate;
  Validate_Event OnValidate;
  Display_Event OnDisplayData;
  std::string F_Key_Group_Id;
  std::string F_Master_Key_Group_Id;
  // The record-in-use lock link of a key control (a form-engine component); only tested for.
  platform::ComponentRef<platform::Component> F_Ctrl_Concurency;
  T_Control_Move_Status F_Exit_Flag = T_Control_Move_Status::cmsNone;
  T_Control_Move_Status F_Enter_Flag = T_Control_Move_Status::cmsNone;
  Notify_Event OnChangeValue;
  Notify_Event OnChangeBuffer;

  // --- virtual slots, in order after those of O_CustomControl
  virtual void Edit_Color(platform::Color color) {}
  virtual platform::Color Edit_Color() const { return color(); }
  virtual O_Value* Get_Swap_Value(T_Language language) const;
  virtual O_Value* Swap_Val() const { return Get_Swap_Value(Language()); }
  // Shows a buffer (the concrete controls put it into their inner control); nothing here.
  virtual void Buffer2Screen(T_Language language) {}
  // Takes the shown text into the buffers; nothing here.
  virtual void Screen2Buffer() {}
  // Fires OnChangeValue unless the control is being loaded.
  virtual void Fire_Change();
  // "1" when a handler of the form showed (took) the value itself.
  virtual T_Logic Do_Put_Data() { return LOGIC_TRUE; }
  virtual T_Logic Do_Get_Data() { return LOGIC_TRUE; }
  // On exit and at validation: a single-value text control's text adjusted to its code format.
  virtual void Adjust_Entry_Text();
  virtual void Assign_Levels();
  virtual T_Logic Text_Changed_Since_Validate() const;
  virtual void Assign_Hint_from_Flds(const O_Flds* record);
  virtual void Fire_Click_Button() {}
  // Copies a value into the buffer of a language, converted to the buffer's type.
  virtual void assign_value2ctrl(T_Language language, const O_Value& value);
  virtual void UnDo();
  virtual T_Logic Is_Value_Changed() const;

  // --- overrides of the binding layer
  void Clear_Data() override;
  O_Value* asValue() const override { return Get_Buffer(Language()); }
  O_Value* Get_Buffer(T_Language language) const override;
  O_Value* AValue() const override { return Get_Buffer(First_Lang()); }
  O_Value* LValue() const override { return F_LValue.get(); }
  using O_CustomControl::Data_Type;
  void Data_Type(T_Data_Type type) override;
  T_Result Fill_From_Flds(const O_Flds* record) override;
  const O_Value* Get_value_From_Flds(const O_Flds* record, T_Language language) const override;
  void Swap() override;
  void Init_Swap_Value() override;
  T_Logic Empty_Data() const override;

  // --- screen
  void DoBuffer2Screen(T_Language language);
  void DoScreen2Buffer();

  // --- old, swap and last values
  void assign_Old_Value();
  void Clear_Old_Value() { F_Old_Value->Clear(); }
  // Validates as if the value had changed.
  T_Logic Force_DoValidate();
  T_Logic Swap_Value_Changed() const;
  T_Logic Has_Validation() const { return OnValidate ? LOGIC_TRUE : LOGIC_FALSE; }
  bool Two_Values() const { return F_Single_Value != LOGIC_TRUE; }
  const std::string& Entry_Text() const { return F_Entry_Text; }

  // --- records
  T_Ctrl_Fld_Names Fld_Names() const;
  // A new record of the key fields to read the control's dictionary row (the caller owns it).
  std::unique_ptr<O_Flds> Master_Flds() const;
  // -1110 when the code is secured from the current user; 0 otherwise.
  T_Result Check_Secured_data(std::string_view code) const;
  // Before editing: the leading zeros of a zero-padded single-level code are removed.
  void Clear2Empty_String();
  // Whether the value shown is a code secured from the user (shown masked).
  bool Value_Is_Secured() const { return f_value_secured; }

  // --- focus (the inner control and the control itself call these from their entry and exit)
  // Entry: false refuses (the focus has then been moved on); true lets the control be entered.
  bool Focus_Enter();
  // Exit: false keeps the focus in the control.
  bool Focus_Exit();

 protected:
  std::unique_ptr<O_Value> F_Swap_AValue;
  std::unique_ptr<O_Value> F_Swap_LValue;
  std::unique_ptr<O_Value> F_AValue;
  std::unique_ptr<O_Value> F_LValue;
  std::string F_Entry_Text;
  bool f_value_secured = false;

  // Disconnects both buffer notifications for its lifetime (nests).
  class Quiet_Buffers {
   public:
    explicit Quiet_Buffers(O_MedControl& c);
    ~Quiet_Buffers();
    Quiet_Buffers(const Quiet_Buffers&) = delete;
    Quiet_Buffers& operator=(const Quiet_Buffers&) = delete;

   private:
    O_MedControl& c_;
  };

  void Connect_Buffers();
  void First_Buffer_Changed();
  void Second_Buffer_Changed();
  void After_Change();
  // The buffers follow the control's data type.
  void Retype_Buffers();
  static T_Language First_Lang();
  // The control is the one that refused entry, or the inner control of it.
  bool Is_Refusing_Start(platform::WinControl* remembered) const;

 private:
  int quiet_depth_ = 0;
  // The Arabic-or-Latin field in the record for a language, following the six names.
  const O_Value* Find_Fld(const O_Flds* record, T_Language language, const T_Ctrl_Fld_Names& names) const;
};

class O_Control : public O_MedControl {
 public:
  using Drag_After_Event = std::function<void(platform::Component& sender, platform::Component& source)>;
  using Drag_Before_Event =
      std::function<void(platform::Component& sender, platform::Component& source, T_Result& error)>;

  explicit O_Control(platform::Component* owner);
  ~O_Control() override;

  Notify_Event OnInitData;
  Notify_Event OnGetData;
  Notify_Event OnPutData;
  Notify_Event After_Select_Search;
  T_Logic f_drag_over_accept = LOGIC_FALSE;
  T_Logic f_drag_begin_accept = LOGIC_FALSE;
  Drag_After_Event drag_after_event;
  Drag_Before_Event drag_before_event;
  // Ids or names of the controls whose values may be dropped here.
  T_Strings f_drag_from_ctrls;

  // The inner window control that shows and edits the value; null when the control has none.
  platform::WinControl* Edit_Ctrl() const { return f_edit_ctrl.get(); }
  void Edit_Ctrl(platform::WinControl* inner) { f_edit_ctrl = inner; }

  // --- typed access ("As": the value of the control's language; "A": the first language's;
  // "L": the second language's; a single-value control has one value for all three)
  std::string AsDate() const;
  virtual void AsDate(std::string_view date);
  std::string AsText();
  virtual void AsText(std::string_view text);
  std::string AText() const;
  virtual void AText(std::string_view text);
  std::string LText() const;
  virtual void LText(std::string_view text);
  void AsMemo(const T_Strings& lines);
  long double AsNum() const;
  virtual void AsNum(long double number);
  long double ANum() const;
  virtual void ANum(long double number);
  long double LNum() const;
  virtual void LNum(long double number);
  long long AsInt() const;
  virtual void AsInt(long long number);
  T_Logic AsLogic() const;
  virtual void AsLogic(T_Logic logic);
  T_Logic ALogic() const;
  virtual void ALogic(T_Logic logic);
  T_Logic LLogic() const;
  virtual void LLogic(T_Logic logic);
  bool Asboolean() const { return AsLogic() == LOGIC_TRUE; }
  virtual void Asboolean(bool value) { AsLogic(value ? LOGIC_TRUE : LOGIC_FALSE); }
  // A new value of the control's type as it is to be shown (OnDisplayData may turn it); the caller
  // owns it.
  virtual std::unique_ptr<O_Value> Get_Displayed_Data(T_Language language) const;
  // The text the inner control shows for a language: the displayed data, masked when the value is
  // a code secured from the user.
  std::string Screen_Text(T_Language language) const;
  // The dictionary row of the current code into the record, through a cache; 0 or the read's error.
  virtual T_Result get_ctrl_flds(O_Flds& record);
  virtual void init_date(t_init_date_type kind);
  // The date of an initial-date kind; empty here (the date controls answer).
  virtual std::string get_init_date(t_init_date_type kind) { return {}; }

  // --- drag and drop of values (connected to the inner control at form start)
  void Edit_Mouse_Down(platform::MouseButton button);
  void Edit_Drag_Over(platform::Component& sender, platform::Component& source, bool& accept);
  void Edit_Drag_Drop(platform::Component& sender, platform::Component& source);

  // --- overrides
  void on_activate_form() override;
  using O_CustomControl::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;
  void Init_Mode() override;
  bool last_validate_text_changed() const override;
  void Init_Data() override;
  T_Logic DoPreValidate() override;
  T_Logic DoValidate() override;
  // The code of the last validation: 0 when it passed, the form's refusal code (-1106, -1128 ...),
  // else -2 for a refusal of the dictionary or the control's own event (shown by them, if at all).
  T_Result Last_Valid_Code() const { return f_last_valid_code; }
  T_Logic Do_Put_Data() override;
  T_Logic Do_Get_Data() override;
  void assign_value2ctrl(T_Language language, const O_Value& value) override;
  bool do_enter() override;
  bool do_exit() override;
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

 protected:
  platform::ComponentRef<platform::WinControl> f_edit_ctrl;
  T_Result f_last_valid_code = 0;
  void loaded() override;
  // The Ctrl_Mode write of every window-based data control: the base rule, then visibility and
  // enabling from the resulting mode.
  void Control_Ctrl_Mode(T_Control_Mode mode);

 private:
  bool No_Adjust() const;
  O_Value& A_Buffer() const { return *Get_Buffer(First_Lang()); }
  // Splits an accepted segmented code into its segments.
  void Split_Segments();
};

// The inner edit box of a data control: its focus entry and exit run the data control's checks,
// and a change the user makes goes into the data control's buffers.
class O_Inner_Edit : public platform::Edit {
 public:
  explicit O_Inner_Edit(platform::Component* owner) : platform::Edit(owner) {}
  bool do_enter() override;
  bool do_exit() override;
  // A number box takes only what makes a number: digits (Arabic-Indic and Persian ones become their
  // ASCII digits, as the value is read), the decimal point (the Arabic one becomes ".") and a sign.
  // Anything else typed is refused, and a pasted text keeps only those characters, so a letter
  // never turns a typed figure into a silent zero.
  void Numbers_Only(bool on) { f_numbers_only = on; }
  bool Numbers_Only() const { return f_numbers_only; }
  void key_press(char32_t& ch) override;

 protected:
  void change() override;

 private:
  bool f_numbers_only = false;
};

}  // namespace zyl
