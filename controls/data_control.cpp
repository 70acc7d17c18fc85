/*
 * Keeps a data control's value in one or two buffers and moves it between the screen, data records
 * and the dictionary's checks. A write to a buffer runs its change handler, which may put in a
 * default, shows the value and reports the change; typing travels the other way with the handlers
 * off, so that it doesn't echo back. Focus entry takes a copy of the value as the old value, and
 * focus exit validates against that copy and may hold the focus. On top of this, O_Control adds
 * typed access, validation, modes and dragging, and the inner edit box hands its focus and change
 * events to the control that holds it.
 */
#include "controls/data_control.h"

#include "controls/control_lists.h"
#include "controls/form_services.h"
#include "database/fields.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/numbering.h"
#include "dictionary/record_security.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/pages.h"

namespace zyl {

using MS = T_Control_Move_Status;

namespace {

// The last entry of a ";"-separated list of names.
std::string Last_Name(const std::string& names) {
  // "CODE; NAME" gives "NAME", while a list that ends in ";" gives an empty name. A text without
  // ";" comes back as it stands, without trimming.
  const auto pos = names.rfind(';');
  return pos == std::string::npos ? names : Trim_Text(names.substr(pos + 1));
}

// The target takes over the source's type before its value, so a buffer created as text can
// receive a number or a date.
void Copy_Value(O_Value& to, const O_Value& from) {
  to.Data_Type(from.Data_Type());
  to.Assign_Value(&from);
}

// The mode reaches the box the user types into: a shown mode that is not an edited one (displayed,
// displayed without a stop, always displayed) makes a plain inner edit or memo refuse typing and
// pasting; an edited one lets them in again. The program's own writes still show. Hidden and unknown
// modes leave the box as it is; controls that manage their box themselves (O_PreEDIT, O_PreMEMO)
// apply their own rule after this one, to the same effect.
void Apply_Mode_To_Box(platform::WinControl* box, T_Control_Mode mode) {
  if (box == nullptr || Is_Hidden_Mode(mode) || mode == T_Control_Mode::CONTROL_IS_UNKNOWN) return;
  const bool read_only = !Is_Editable_Mode(mode);
  // A box that is neither a plain edit nor a memo is left alone here.
  if (auto* edit = dynamic_cast<platform::Edit*>(box))
    edit->set_read_only(read_only);
  else if (auto* memo = dynamic_cast<platform::Memo*>(box))
    memo->set_read_only(read_only);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_MedControl: buffers

O_MedControl::Quiet_Buffers::Quiet_Buffers(O_MedControl& c) : c_(c) {
  // Only the outermost guard disconnects the handlers. With two nested guards the depth goes 1, 2,
  // 1, 0, and the handlers return at 0, so an inner guard can't switch them on too early. Writes
  // made meanwhile are not reported afterwards: whoever holds the guard must show the value and
  // raise the events itself if they are needed.
  if (c_.quiet_depth_++ == 0) {
    c_.F_AValue->OnChange = nullptr;
    c_.F_LValue->OnChange = nullptr;
  }
}

O_MedControl::Quiet_Buffers::~Quiet_Buffers() {
  if (--c_.quiet_depth_ == 0) c_.Connect_Buffers();
}

O_MedControl::O_MedControl(platform::Component* owner)
    : O_CustomControl(owner),
      F_Swap_AValue(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)),
      F_Swap_LValue(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)),
      F_AValue(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)),
      F_LValue(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)) {
  Connect_Buffers();
}

O_MedControl::~O_MedControl() {
  // The handlers capture this control, so they are detached before its members and base classes
  // are torn down.
  F_AValue->OnChange = nullptr;
  F_LValue->OnChange = nullptr;
}

void O_MedControl::Connect_Buffers() {
  F_AValue->OnChange = [this](O_Persistent*) { First_Buffer_Changed(); };
  F_LValue->OnChange = [this](O_Persistent*) { Second_Buffer_Changed(); };
}

T_Language O_MedControl::First_Lang() {
  return Get_Lang1();
}

O_Value* O_MedControl::Get_Buffer(T_Language language) const {
  // A control with a single value keeps it in F_LValue whatever language is asked for; F_AValue
  // counts only when there are two values and the first language is meant.
  return Two_Values() && language == First_Lang() ? F_AValue.get() : F_LValue.get();
}

O_Value* O_MedControl::Get_Swap_Value(T_Language language) const {
  return Two_Values() && language == First_Lang() ? F_Swap_AValue.get() : F_Swap_LValue.get();
}

void O_MedControl::Retype_Buffers() {
  // The change of type is quiet: it must not repaint the box, put in a default or raise the change
  // events.
  Quiet_Buffers quiet(*this);
  for (O_Value* v : {F_AValue.get(), F_LValue.get(), F_Swap_AValue.get(), F_Swap_LValue.get()})
    if (v->Data_Type() != F_Data_Type) v->Data_Type(F_Data_Type);
}

void O_MedControl::Data_Type(T_Data_Type type) {
  // The base call comes first because Retype_Buffers brings the buffers to F_Data_Type.
  O_CustomControl::Data_Type(type);
  Retype_Buffers();
}

// Runs after each reported write to F_AValue. A new value is no longer known to be secured, so the
// mask goes. With a default of "1", an emptied value becomes "1" again and a "5" stays, unless
// F_Force_Default is set, when "1" replaces that too. The dictionary's forced default is
// considered only when the control has no default of its own.
void O_MedControl::First_Buffer_Changed() {
  f_value_secured = false;
  if (not_empty_text(F_Default_Value)) {
    // Without the guard, writing the default would call this handler again from inside itself.
    Quiet_Buffers quiet(*this);
    O_Value* buffer = asValue();
    if (F_Force_Default == LOGIC_TRUE || Empty_text(buffer->AsText())) buffer->AsText(F_Default_Value);
  } else if (F_Force_Dict_Default == LOGIC_TRUE && Dict_Default_Is_Forced_Here()) {
    Quiet_Buffers quiet(*this);
    F_AValue->Assign_Value(&F_Dict->Dict_Default_Value);
  }
  DoBuffer2Screen(First_Lang());
  // With a single value F_LValue is the real buffer and its own handler reports the change, so
  // reporting it here as well would raise the event for a buffer that isn't in use.
  if (Two_Values()) After_Change();
}

void O_MedControl::Second_Buffer_Changed() {
  f_value_secured = false;
  if (not_empty_text(F_Default_Value)) {
    Quiet_Buffers quiet(*this);
    O_Value* buffer = asValue();
    // Unlike the first buffer, an empty value gets the default here only in edit controls; other
    // control types take it only when it is forced.
    if (F_Force_Default == LOGIC_TRUE)
      buffer->AsText(F_Default_Value);
    else if (F_Control_Type == T_Control_Type::IS_EDIT && Empty_text(buffer->AsText()))
      buffer->AsText(F_Default_Value);
  } else if (F_Force_Dict_Default == LOGIC_TRUE && Dict_Default_Is_Forced_Here()) {
    Quiet_Buffers quiet(*this);
    F_LValue->Assign_Value(&F_Dict->Dict_Default_Value);
  }
  DoBuffer2Screen(Get_Lang2());
  After_Change();
}

// Reached from buffer writes and from a successful DoValidate that finds a changed value. Typing
// alone doesn't come here, since DoScreen2Buffer works with the handlers off; it raises
// OnChangeValue through Fire_Change instead. OnChangeBuffer runs before the lock is considered, so
// a handler that refills an emptied key keeps its lock.
void O_MedControl::After_Change() {
  if (OnChangeBuffer) {
    if (auto* self = dynamic_cast<O_Control*>(this)) OnChangeBuffer(*self);
  }
  if (!F_Ctrl_Concurency || F_Key_Order <= 0) return;
  O_Form_Services* form = Get_Control_PreForm(this);
  // An emptied key no longer holds the record: its in-use lock goes.
  if (form && !form->Is_System_Form() && Empty_Data() == LOGIC_TRUE) form->Release_Record_Lock(F_DictID);
}

void O_MedControl::Fire_Change() {
  // Values set while the control is loading are not user changes and raise no event.
  if (Is_Loading() || !OnChangeValue) return;
  if (auto* self = dynamic_cast<O_Control*>(this)) OnChangeValue(*self);
}

void O_MedControl::DoBuffer2Screen(T_Language language) {
  // Writing to the box may raise the box's own change event. With the handlers off, a value read
  // back from it can't start another display. An OnPutData handler takes the place of the normal
  // display rather than adding to it.
  Quiet_Buffers quiet(*this);
  if (Do_Put_Data() == LOGIC_FALSE) Buffer2Screen(language);
}

void O_MedControl::DoScreen2Buffer() {
  // The box of a hidden control isn't read, so the buffer keeps the value that the program or the
  // record put there.
  if (Is_Hidden() == LOGIC_TRUE) return;
  f_value_secured = false;
  Quiet_Buffers quiet(*this);
  if (Do_Get_Data() == LOGIC_FALSE) Screen2Buffer();
}

// ---------------------------------------------------------------------------------------------
// Old, swap and last values

void O_MedControl::assign_Old_Value() {
  Copy_Value(*F_Old_Value, *asValue());
}

T_Logic O_MedControl::Force_DoValidate() {
  // With the old value cleared, a filled value counts as changed, so F_Validate_On_Change_Only
  // can't skip the checks in DoValidate.
  Clear_Old_Value();
  return DoValidate();
}

T_Logic O_MedControl::Is_Value_Changed() const {
  // Compares through the format, against the value at focus entry, the last clear or the last
  // successful validation.
  return Format().is_not_equal(asValue()->AsText(), F_Old_Value->AsText()) ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic O_MedControl::Text_Changed_Since_Validate() const {
  // An exact comparison with the text that DoValidate last looked at, even if it refused it. So
  // after a refusal this tells whether the user has typed anything since, which Is_Value_Changed
  // can't.
  return asValue()->AsText() != f_last_value ? LOGIC_TRUE : LOGIC_FALSE;
}

void O_MedControl::Init_Swap_Value() {
  Copy_Value(*F_Swap_LValue, *F_LValue);
  if (Two_Values()) Copy_Value(*F_Swap_AValue, *F_AValue);
}

void O_MedControl::Swap() {
  // The handlers stay off throughout, so the exchange neither puts in defaults nor repaints; the
  // box shows the exchanged value only at the next display.
  Quiet_Buffers quiet(*this);
  auto exchange = [](O_Value& a, O_Value& b) {
    O_Value held(a.Data_Type());
    Copy_Value(held, a);
    Copy_Value(a, b);
    Copy_Value(b, held);
  };
  exchange(*F_LValue, *F_Swap_LValue);
  if (Two_Values()) exchange(*F_AValue, *F_Swap_AValue);
}

T_Logic O_MedControl::Swap_Value_Changed() const {
  if (Format().is_not_equal(F_LValue->AsText(), F_Swap_LValue->AsText())) return LOGIC_TRUE;
  if (Two_Values() && Format().is_not_equal(F_AValue->AsText(), F_Swap_AValue->AsText())) return LOGIC_TRUE;
  return LOGIC_FALSE;
}

void O_MedControl::UnDo() {
  O_Value* buffer = Two_Values() ? asValue() : F_LValue.get();
  // The write goes through the change handler and so also repaints the box; an equal text is left
  // alone to avoid a needless change event. Only the buffer of the control's language comes back,
  // because there is a single old value.
  if (buffer->AsText() != F_Old_Value->AsText()) buffer->Assign_Value(F_Old_Value.get());
}

// ---------------------------------------------------------------------------------------------
// Emptiness and entered text

T_Logic O_MedControl::Empty_Data() const {
  const std::string text = Remove_Control_Chars(asValue()->AsText());
  // Emptiness depends on the type: a number 0 and a false logic count as empty, so neither can be
  // told from a value that was never entered.
  switch (F_Data_Type) {
    case T_Data_Type::IS_NUMBER:
      return asValue()->AsNum() == 0 ? LOGIC_TRUE : LOGIC_FALSE;
    case T_Data_Type::IS_MEMO:
      return Is_Empty_Text_Logic(text);
    case T_Data_Type::IS_DATE:
      return Is_Zero_Text_Logic(text);
    case T_Data_Type::IS_TIME:
      return Is_Empty_Code(text) ? LOGIC_TRUE : LOGIC_FALSE;
    case T_Data_Type::IS_LOGIC:
      return asValue()->AsLogic() == LOGIC_FALSE ? LOGIC_TRUE : LOGIC_FALSE;
    default:
      if (value_is_code()) return Is_Empty_Code(text) ? LOGIC_TRUE : LOGIC_FALSE;
      return Empty_str(text);
  }
}

void O_MedControl::Adjust_Entry_Text() {
  // F_Dont_Adjust_Ctrl_Value has three effects: LOGIC_TRUE forbids adjusting, LOGIC_FALSE leaves
  // it to the format's dont_adjust_text, and any other value adjusts even when the format says not
  // to.
  const bool no_adjust = F_Dont_Adjust_Ctrl_Value == LOGIC_TRUE ||
                         (F_Dont_Adjust_Ctrl_Value == LOGIC_FALSE && Format().dont_adjust_text);
  if (Two_Values() || F_Data_Type != T_Data_Type::IS_TEXT || no_adjust) return;
  if (F_Mode == T_Control_Mode::CONTROL_IS_PASSWORD) return;  // kept exactly as typed
  // F_Entry_Text keeps what was entered before the dictionary and then the format rewrite it. The
  // result is written back only if it differs, since a write repaints the box and reports a
  // change.
  F_Entry_Text = asValue()->AsText();
  std::string text = F_Entry_Text;
  if (F_Dict) F_Dict->DoAdjust_Text(text);
  text = Format().Adjust_Format_Text(text);
  if (text != asValue()->AsText()) asValue()->AsText(text);
}

void O_MedControl::Assign_Levels() {
  if (Format().Max_levels() > 1) Format().Assign_Level_Text(asValue()->AsText());
}

// Makes a padded code easy to retype on entry: "000120" becomes "120" and "0000" becomes empty.
// This holds only for editable texts with a single-level, single-segment, zero-padded format of
// nines, where leading zeros carry no meaning. Focus_Exit applies the format again through
// Adjust_Entry_Text.
void O_MedControl::Clear2Empty_String() {
  if (Is_Editable() != LOGIC_TRUE || F_Data_Type != T_Data_Type::IS_TEXT) return;
  if (!get_dict_auto_num_prefix(F_Dict).empty() && Empty_text(F_LValue->AsText())) return;
  O_Format& format = Format();
  if (Is_All_Nines(format.Absolute_Edit_Format()) != LOGIC_TRUE || format.Pad_Zero != LOGIC_TRUE ||
      format.Max_levels() > 1 || format.Segments().Count() > 1)
    return;
  std::string text = Trim_Text(F_LValue->AsText());
  const auto first = text.find_first_not_of('0');
  text = first == std::string::npos ? std::string() : text.substr(first);
  F_LValue->AsText(text);
  if (Two_Values()) F_AValue->AsText(text);
}

// ---------------------------------------------------------------------------------------------
// Records

void O_MedControl::assign_value2ctrl(T_Language language, const O_Value& value) {
  Get_Buffer(language)->Assign_Value(&value);
}

T_Ctrl_Fld_Names O_MedControl::Fld_Names() const {
  T_Ctrl_Fld_Names n;
  n.arab = Ctrl_Fld_Name_Arab(0);
  n.latin = Ctrl_Fld_Name_Latin(0);
  O_Form_Services* form = Get_Parent_Abs_Form(this);
  const bool de_form = form && form->Is_DE_Form();
  // On a data entry form the master's field name is a candidate only when the control has a field
  // of its own; on other forms it is considered regardless.
  if (!n.arab.empty() || !de_form) n.master_arab = Master_FldName_Arab();
  if (!n.latin.empty() || !de_form) n.master_latin = Master_FldName_Latin();
  for (std::string* name : {&n.arab, &n.latin, &n.master_arab, &n.master_latin}) *name = Last_Name(*name);
  // A table letter "C" and a field "CODE" give "C_CODE". The dictionary's names below are added
  // after this step, so they never get a letter.
  if (!F_Table_Letter.empty() && !n.arab.empty()) {
    n.letter_arab = F_Table_Letter + "_" + n.arab;
    if (!n.latin.empty()) n.letter_latin = F_Table_Letter + "_" + n.latin;
  }
  if (n.arab.empty() && F_Dict && F_Saved2Disk) {
    n.arab = F_Dict->AFld_Name();
    n.latin = F_Dict->LFld_Name();
  }
  return n;
}

// Tries the name with the table letter, then the own name, then the master's, and takes the first
// that the record has. The result points into the record and is valid only as long as that field
// lives. Null makes the callers leave the buffer as it is.
const O_Value* O_MedControl::Find_Fld(const O_Flds* record, T_Language language,
                                      const T_Ctrl_Fld_Names& names) const {
  if (!record || record->count() == 0) return nullptr;
  // A control with a single value looks under the Arabic names whichever language is asked for.
  const bool arab_side = language == First_Lang() || !Two_Values();
  const std::string* order[3] = {&names.letter_latin, &names.latin, &names.master_latin};
  if (arab_side) {
    order[0] = &names.letter_arab;
    order[1] = &names.arab;
    order[2] = &names.master_arab;
  }
  for (const std::string* name : order) {
    if (name->empty()) continue;
    if (const O_Fld* fld = record->Fld_Is_Exist(*name)) return &fld->Value();
  }
  Trace_Msg("Error - O_CustomControl.Method Fill_From_Flds -...Control <" + name() +
            "> has no field name to retrieve data");
  return nullptr;
}

const O_Value* O_MedControl::Get_value_From_Flds(const O_Flds* record, T_Language language) const {
  const T_Ctrl_Fld_Names names = Fld_Names();
  if (names.empty()) return nullptr;
  return Find_Fld(record, language, names);
}

T_Result O_MedControl::Fill_From_Flds(const O_Flds* record) {
  // No record at all means a fresh start with initial values and defaults, unlike an empty record,
  // which finds no fields and leaves the buffers' values alone.
  if (!record) {
    Init_Data();
    return 0;
  }
  // A control bound to S_PARAM with a master field name doesn't own a whole field: its value is
  // one named parameter inside that field's text, read by the branch at the end. This path does no
  // check for secured codes.
  if (Fld_Name() != "S_PARAM" || (Master_FldName_Latin().empty() && Master_FldName().empty())) {
    const T_Ctrl_Fld_Names names = Fld_Names();
    if (const O_Value* first = Find_Fld(record, First_Lang(), names)) assign_value2ctrl(First_Lang(), *first);
    if (Two_Values()) {
      if (const O_Value* second = Find_Fld(record, Get_Lang2(), names))
        assign_value2ctrl(Get_Lang2(), *second);
    }
    Retype_Buffers();
    // The check must follow the assignments, because their change handlers clear f_value_secured.
    // The flag must in turn be set before the display below, as Screen_Text reads it. The caller
    // gets -1110 for a secured code although the buffers are already filled.
    const T_Result result = Check_Secured_data(asValue()->AsText());
    // A secured code stays in the buffers (the form may save the record back unchanged) but is
    // shown masked.
    f_value_secured = result != 0;
    DoBuffer2Screen(Language());
    return result;
  }
  if (Two_Values() && !Master_FldName_Latin().empty())
    asValue()->AsText(record->get_text_param("S_PARAM", Master_FldName_Latin()));
  if (!Master_FldName().empty()) asValue()->AsText(record->get_text_param("S_PARAM", Master_FldName()));
  return 0;
}

// The caller owns the new record. Without a dictionary it holds a field only for an S_PARAM
// control, named after the master field if there is one; otherwise it is empty.
std::unique_ptr<O_Flds> O_MedControl::Master_Flds() const {
  if (F_Dict) return F_Dict->Key_Flds(asValue()->AsText());
  auto record = std::make_unique<O_Flds>();
  if (Fld_Name() == "S_PARAM") {
    const std::string name = Master_FldName().empty() ? Fld_Name() : Master_FldName();
    record->Add_Fld(name, *asValue());
  }
  return record;
}

void O_MedControl::Assign_Hint_from_Flds(const O_Flds* record) {
  if (!record || record->count() == 0) {
    F_Hint->Clear();
    Hint_Changed();
    return;
  }
  if (!F_Dict) return;
  // Turns a ";"-separated list of field names into their values: for "NAME;CITY" with the values
  // "Main" and "North" the result is "Main ; North". Empty entries are skipped, so a doubled or
  // trailing ";" adds nothing.
  auto joined = [record](const std::string& names) {
    std::string out;
    std::string::size_type start = 0;
    while (start <= names.size()) {
      const auto end = names.find(';', start);
      const std::string name =
          Trim_Text(names.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (!name.empty()) {
        if (!out.empty()) out += " ; ";
        out += record->Name_AsText(name);
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return out;
  };
  F_Hint->Assign(joined(F_Dict->Name_AFld_Name), joined(F_Dict->Name_LFld_Name));
}

T_Result O_MedControl::Check_Secured_data(std::string_view code) const {
  const std::string master = Dict_Id_Master();
  // The entry as a whole must be marked as secured before the single code is checked for this
  // session.
  if (O_Main_Data().Dict_is_Secured(F_DictID, master) == LOGIC_TRUE &&
      code_is_secured(session_id(), F_DictID, master, code) == LOGIC_TRUE)
    return -1110;
  return 0;
}

void O_MedControl::Clear_Data() {
  f_ctrl_flds->clear_data();
  f_value_secured = false;
  // These writes run the change handlers, which may put a default in place of the empty value. The
  // old value is therefore taken afterwards, from what the buffer really ends up with.
  F_LValue->Assign_Value(Get_Init_Value());
  if (Two_Values()) F_AValue->Assign_Value(Get_Init_Value());
  assign_Old_Value();
  f_last_value.clear();
  // Forgets an earlier refused exit; otherwise the next Focus_Enter would take the focus for a
  // return after a refusal and skip its preparation.
  F_Exit_Flag = MS::cmsNone;
}

// ---------------------------------------------------------------------------------------------
// Focus entry and exit

bool O_MedControl::Is_Refusing_Start(platform::WinControl* remembered) const {
  // Climbs from the remembered control, which may be an inner box, to the nearest data control.
  // Only if that is this one has the focus come full circle; a different data control in between
  // ends the search.
  for (const platform::Control* c = remembered; c; c = c->parent()) {
    if (c == this) return true;
    if (dynamic_cast<const O_MedControl*>(c)) return false;
  }
  return false;
}

bool O_MedControl::Focus_Enter() {
  // The old value must stay the one from before the refused edit. Taking it again here would make
  // the refused text look unchanged at the next exit.
  if (F_Exit_Flag == MS::cmsFailExit) return true;  // back after a refused exit: nothing again
  F_Enter_Flag = MS::cmsTryEnter;
  O_Form_Services* form = Get_Control_PreForm(this);
  if (!form) return true;
  if (Is_Refusing_Start(form->Controled_Not_Entered())) {
    // The focus went round every control and came back to the first that refused: nobody can
    // take it, so no control keeps it.
    form->Platform_Form().focus_control(nullptr, true);
    form->Clear_Controled_Not_Entered();
    F_Enter_Flag = MS::cmsEnter;
    return false;
  }
  // F_Enter_Flag stays at cmsTryEnter here, as it does without a form, so Focus_Exit lets the
  // focus go without validating.
  if (form->in_hidden_state()) return true;
  if (DoPreValidate() == LOGIC_TRUE) {
    F_Enter_Flag = MS::cmsEnter;
    // The old value is taken before Clear2Empty_String strips the zeros, so it keeps the full code
    // that was there on entry.
    assign_Old_Value();
    form->Clear_Controled_Not_Entered();
    Clear2Empty_String();
    return true;
  }
  F_Enter_Flag = MS::cmsFailEnter;
  // Only the first refusing control is remembered. If later ones replaced it, Is_Refusing_Start
  // could miss the completed round and the focus would keep circling.
  if (!form->Controled_Not_Entered()) form->Set_Controled_Not_Entered();
  // Move on past the control and whatever it holds, in the direction the user was moving.
  platform::WinControl* current = this;
  for (;;) {
    platform::WinControl* last = nullptr;
    // Goes down through the last visible tab stop at each level, so that the search for the next
    // control starts behind this control's own inner boxes and not inside it.
    for (platform::WinControl* child : current->tab_list())
      if (child->visible() && child->tab_stop()) last = child;
    if (!last) break;
    current = last;
  }
  form->GoNextControlOf(current, form->Last_Move_Forward());
  return false;
}

bool O_MedControl::Focus_Exit() {
  // A refused exit is tried again even if the text is the same, since what caused the refusal may
  // have changed elsewhere on the form.
  if (Text_Changed_Since_Validate() == LOGIC_TRUE || F_Exit_Flag == MS::cmsFailExit)
    F_Exit_Flag = MS::cmsTryExit;
  Adjust_Entry_Text();
  // When the focus has gone to the tab sheet that holds this control, the user hasn't moved on to
  // another field, so nothing is validated yet.
  if (auto* sheet = dynamic_cast<platform::TabSheet*>(parent()); sheet && sheet->focused()) return true;
  if (O_Form_Services* form = Get_Control_PreForm(this)) {
    // While the form clears, closes, hides, moves the focus itself or is being destroyed, a
    // refusal would hold up the form's own work, so the exit is granted without validation.
    const bool skip =
        form->Running_State(T_Form_Operation::foClear) == LOGIC_TRUE ||
        form->Running_State(T_Form_Operation::foClose) == LOGIC_TRUE || form->in_hidden_state() ||
        form->Running_State(T_Form_Operation::foFocus) == LOGIC_TRUE || form->Platform_Form().destroying();
    if (skip) {
      F_Exit_Flag = MS::cmsExit;
      return true;
    }
  }
  if (F_Enter_Flag != MS::cmsEnter) return true;  // never entered: not validated
  if (F_Exit_Flag == MS::cmsFailExit) return false;
  if (DoValidate() == LOGIC_TRUE) {
    F_Exit_Flag = MS::cmsExit;
    return true;
  }
  F_Exit_Flag = MS::cmsFailExit;
  return false;
}

// ---------------------------------------------------------------------------------------------
// O_Control

O_Control::O_Control(platform::Component* owner) : O_MedControl(owner) {
  f_edit_color_forced = static_cast<platform::Color>(CL_NONE);
}

O_Control::~O_Control() {
  // A form lists the data controls it owns without owning them: a control that goes first leaves
  // the list. (A form that is itself going away no longer answers as a framework form here.)
  if (auto* form = dynamic_cast<O_Form_Services*>(owner())) form->Get_Controls().Remove(this);
  // The parent form can be another one than the owner, so the control is removed from both lists.
  if (O_Form_Services* form = Get_Parent_Abs_Form(this)) form->Get_Controls().Remove(this);
}

void O_Control::loaded() {
  O_MedControl::loaded();
}

bool O_Control::No_Adjust() const {
  if (F_Data_Type != T_Data_Type::IS_TEXT) return true;  // only texts have a code form
  // A password is kept exactly as typed: its case and spaces are part of it.
  if (F_Mode == T_Control_Mode::CONTROL_IS_PASSWORD) return true;
  if (F_Dont_Adjust_Ctrl_Value == LOGIC_TRUE) return true;
  return F_Dont_Adjust_Ctrl_Value == LOGIC_FALSE && Format().dont_adjust_text;
}

// Reading can write: a text that isn't in the format's form is put back adjusted, which runs the
// change handlers. A caller that must not disturb the control should read the buffer instead.
std::string O_Control::AsText() {
  const std::string text = asValue()->AsText();
  if (No_Adjust()) return text;
  const std::string adjusted = Format().Adjust_Format_Text(text);
  if (adjusted != text) AsText(adjusted);
  return adjusted;
}

void O_Control::AsText(std::string_view text) {
  asValue()->AsText(text);
}

std::string O_Control::AText() const {
  return A_Buffer().AsText();
}

void O_Control::AText(std::string_view text) {
  A_Buffer().AsText(text);
  if (!No_Adjust()) {
    const std::string adjusted = Format().Adjust_Format_Text(asValue()->AsText());
    if (adjusted != asValue()->AsText()) asValue()->AsText(adjusted);
  }
}

std::string O_Control::LText() const {
  return F_LValue->AsText();
}
void O_Control::LText(std::string_view text) {
  F_LValue->AsText(text);
}

void O_Control::AsMemo(const T_Strings& lines) {
  asValue()->AsMemo(lines);
}

std::string O_Control::AsDate() const {
  return asValue()->AsDate();
}
void O_Control::AsDate(std::string_view date) {
  asValue()->AsDate(date);
}

// Rounds on reading as well as on writing, because a buffer can also be filled directly with more
// decimals than the control has. At two decimals a stored 12.341 reads as 12.34.
long double O_Control::AsNum() const {
  return Round_Num(Decimals(), asValue()->AsNum());
}
void O_Control::AsNum(long double number) {
  asValue()->AsNum(Round_Num(Decimals(), number));
}
long double O_Control::ANum() const {
  return Round_Num(Decimals(), A_Buffer().AsNum());
}
void O_Control::ANum(long double number) {
  A_Buffer().AsNum(Round_Num(Decimals(), number));
}
long double O_Control::LNum() const {
  return Round_Num(Decimals(), F_LValue->AsNum());
}
void O_Control::LNum(long double number) {
  F_LValue->AsNum(Round_Num(Decimals(), number));
}
long long O_Control::AsInt() const {
  // Rounds twice, first to the control's decimals and then to a whole number: at two decimals
  // 7.996 becomes 8.00 and then 8.
  return Round_Half_Even(AsNum());
}
void O_Control::AsInt(long long number) {
  AsNum(static_cast<long double>(number));
}

T_Logic O_Control::AsLogic() const {
  return asValue()->AsLogic();
}
void O_Control::AsLogic(T_Logic logic) {
  asValue()->AsLogic(logic);
}
T_Logic O_Control::ALogic() const {
  return A_Buffer().AsLogic();
}
void O_Control::ALogic(T_Logic logic) {
  A_Buffer().AsLogic(logic);
}
T_Logic O_Control::LLogic() const {
  return F_LValue->AsLogic();
}
void O_Control::LLogic(T_Logic logic) {
  F_LValue->AsLogic(logic);
}

// The caller gets a value of its own, so an OnDisplayData handler can change what is shown without
// touching the buffer that is validated and saved.
std::unique_ptr<O_Value> O_Control::Get_Displayed_Data(T_Language language) const {
  auto shown = std::make_unique<O_Value>(F_Data_Type);
  const O_Value* buffer = Get_Buffer(language);
  if (OnDisplayData)
    OnDisplayData(const_cast<O_Control&>(*this), *buffer, *shown);
  else
    Copy_Value(*shown, *buffer);
  return shown;
}

std::string O_Control::Screen_Text(T_Language language) const {
  // The mask comes before the display event, so a handler is never given a secured value to show.
  if (f_value_secured) return "******";
  return Get_Displayed_Data(language)->AsText();
}

void O_Control::assign_value2ctrl(T_Language language, const O_Value& value) {
  // Numbers go through AsNum and are rounded to the control's decimals, whereas images, records,
  // tables and objects are assigned whole by the base version. A control of unknown type ignores
  // the value. All other types travel as text.
  switch (F_Data_Type) {
    case T_Data_Type::IS_NUMBER:
      AsNum(value.AsNum());
      break;
    case T_Data_Type::IS_IMAGE:
    case T_Data_Type::IS_FLDS:
    case T_Data_Type::IS_TABLE:
    case T_Data_Type::IS_OBJECT:
      O_MedControl::assign_value2ctrl(language, value);
      break;
    case T_Data_Type::IS_UNKNOWN:
      break;
    default:
      if (language == First_Lang())
        AText(value.AsText());
      else
        LText(value.AsText());
  }
}

T_Logic O_Control::Do_Put_Data() {
  if (!OnPutData) return LOGIC_FALSE;
  OnPutData(*this);
  return LOGIC_TRUE;
}

T_Logic O_Control::Do_Get_Data() {
  if (!OnGetData) return LOGIC_FALSE;
  OnGetData(*this);
  return LOGIC_TRUE;
}

bool O_Control::last_validate_text_changed() const {
  // f_ctrl_flds serves as the cache of the dictionary record for the validated code. Without a
  // cached record the text counts as changed, so get_ctrl_flds reads one.
  if (f_ctrl_flds->count() == 0) return true;
  return asValue()->AsText() != f_ctrl_flds->Name_AsText(Fld_Name());
}

T_Result O_Control::get_ctrl_flds(O_Flds& record) {
  if (!F_Dict || Master_Comp_Id().empty()) return 0;
  // A key control never reads here; it gets what is cached, even if that is empty. For the others,
  // only a successful read replaces the cache. Without a dictionary or a master company the answer
  // is 0 and the caller's record stays untouched, so 0 alone doesn't prove that a record was
  // found.
  if (!last_validate_text_changed() || F_Key_Order != 0) {
    record.Assign(*f_ctrl_flds);
    return 0;
  }
  const T_Result result = read_dict_code_row(F_Dict, AsText(), "", F_Disable_Prefix, record);
  if (result == 0) f_ctrl_flds->Assign(record);
  return result;
}

void O_Control::init_date(t_init_date_type kind) {
  const std::string date = get_init_date(kind);
  if (Format().not_empty_text(date)) AsDate(date);
}

void O_Control::Init_Data() {
  Do_Get_Data();
  // Taken before anything is cleared, for the comparison at the end that decides whether
  // OnChangeValue is raised.
  const std::string initial = Get_Init_Value()->AsText();
  if (!F_Master_ControlID.empty()) {
    O_Form_Services* form = Get_Parent_Abs_Form(this);
    O_CustomControl* master = form ? form->Get_Control(F_Master_ControlID) : nullptr;
    // A control that depends on a master keeps its value as long as the master holds one, and also
    // when the master can't be found on the form.
    if (master && master->Empty_Data() == LOGIC_TRUE) Clear_Data();
  } else {
    Clear_Data();
  }
  if (OnInitData) OnInitData(*this);
  T_Logic has_default = LOGIC_FALSE;
  const bool form_key = is_Form_Key() == LOGIC_TRUE;
  // The dictionary's default goes in first and the control's own after it, so the control's own
  // wins where both exist. The form's last key control takes neither in these steps.
  if (F_Dict && F_Dict->Has_Default_Value() == LOGIC_TRUE && !form_key) {
    asValue()->Assign_Value(&F_Dict->Dict_Default_Value);
    has_default = LOGIC_TRUE;
  }
  if (!form_key) {
    if (F_Data_Type != T_Data_Type::IS_LOGIC && Format().not_empty_text(F_Default_Value)) {
      AsText(F_Default_Value);
      has_default = LOGIC_TRUE;
    } else if (F_Data_Type == T_Data_Type::IS_LOGIC && Is_Not_Empty_Text(F_Default_Value)) {
      AsLogic(Text2Logic(F_Default_Value));
      has_default = LOGIC_TRUE;
    }
  }
  assign_Old_Value();
  // A default counts as a change, to be saved and validated.
  if (has_default == LOGIC_TRUE) Clear_Old_Value();
  F_Hint->Clear();
  Hint_Changed();
  F_Has_Default = has_default;
  if (has_default == LOGIC_TRUE && Format().not_empty_text(AsText())) {
    Push_Silent_On();
    DoValidate();
    Pop_Silent_Mode();
    // The silent validation took the default as the old value; it must still count as a change
    // until the user's own validation, or the emptied old value above would never matter.
    Clear_Old_Value();
  }
  if (Format().is_not_equal(AsText(), initial)) Fire_Change();
}

T_Logic O_Control::DoPreValidate() {
  T_Logic ok = O_CustomControl::DoPreValidate();
  // Each step runs only if the one before agreed: base class, dictionary, then the event, which
  // may still refuse through its reference parameter. A forced mode leaves the dictionary out, as
  // it does in DoValidate.
  if (ok == LOGIC_TRUE && F_Dict && F_Mode_is_Forced != LOGIC_TRUE) ok = F_Dict->DoPreValidate(*asValue());
  if (ok == LOGIC_TRUE && OnPreValidate) OnPreValidate(*this, ok);
  return ok;
}

void O_Control::Split_Segments() {
  Format().Data2Segments(AsText());
}

T_Logic O_Control::DoValidate() {
  Include_Control_State(t_control_state::csvalidate);
  f_last_valid_code = 0;
  O_Form_Services* form = Get_Control_O_Form(this);
  const bool form_key = form && is_Form_Key() == LOGIC_TRUE;
  if (form_key) form->Add_Form_State(T_Form_Operation::foValidate);
  // Must run on every way out, or the control, and for the last key control the form too, would
  // stay marked as validating.
  auto finish = [&] {
    if (form_key) form->Remove_Form_State(T_Form_Operation::foValidate);
    Exclude_Control_State(t_control_state::csvalidate);
  };

  T_Logic ok = LOGIC_TRUE;
  // Adjusting comes before the comparison, so that a difference in form alone, such as missing
  // padding, isn't taken for a change. The text is then remembered even if the checks below refuse
  // it.
  Adjust_Entry_Text();
  const T_Logic changed = Is_Value_Changed();
  f_last_value = AsText();
  if (changed == LOGIC_TRUE) {
    // Only an editable control whose value is saved marks the form as changed, and the last key
    // control doesn't, since it selects the record rather than being part of its data.
    if (F_Saved2Disk && Is_Editable() == LOGIC_TRUE && !form_key && form) form->DataChanged(LOGIC_TRUE);
  } else if (F_Validate_On_Change_Only == LOGIC_TRUE) {
    finish();
    return LOGIC_TRUE;
  }

  // The dictionary, then the form (foreign key, range, key), then the control's own event.
  T_Result form_code = 0;
  // execute_error turns the form's number into yes or no; the number itself is kept aside for
  // f_last_valid_code.
  const auto form_check = [&](T_Result code) {
    form_code = code;
    return execute_error(code);
  };
  if (F_Dict && !Trim_Text(name()).empty() && F_Mode_is_Forced != LOGIC_TRUE)
    ok = F_Dict->DoValidate(*asValue());
  if (ok == LOGIC_TRUE && form) {
    if (F_Validate_Foreign == LOGIC_TRUE || f_valid_type == T_ctrl_valid_Type::cvtforiegn)
      ok = form_check(form->Valid_Foreign_Id(*this, LOGIC_FALSE, f_ctrl_flds.get()));
    switch (f_valid_type) {
      case T_ctrl_valid_Type::cvtfirst:
        ok = form_check(form->Valid_first_Id(*this, LOGIC_FALSE));
        break;
      case T_ctrl_valid_Type::cvtfirstexist:
        ok = form_check(form->Valid_first_Id(*this, LOGIC_TRUE));
        break;
      case T_ctrl_valid_Type::cvtlast:
        ok = form_check(form->Valid_last_Id(*this, LOGIC_TRUE));
        break;
      default:
        break;
    }
    if (F_Validate_key == LOGIC_TRUE) ok = form_check(form->Valid_Id(*this));
  }
  if (ok == LOGIC_TRUE && OnValidate) OnValidate(*this, ok);
  // A refusal by the dictionary leaves form_code at 0 and so gives -2, while a form check that
  // answered -1110 gives -1110.
  f_last_valid_code = ok == LOGIC_TRUE ? 0 : form_code != 0 ? form_code : -2;
  if (ok == LOGIC_TRUE) {
    Format().Assign_Level_Text(AsText());
    // Typed text reached the buffer without a report, so the change is reported now. This must
    // come before assign_Old_Value, after which no difference would be left to see.
    if (Is_Value_Changed() == LOGIC_TRUE) After_Change();
    assign_Old_Value();
    if (Format_Type() == T_Format_Type::ftSegmented) Split_Segments();
  }
  // The setting holds for one full validation, whatever its outcome. The early return for an
  // unchanged value leaves it in place.
  F_Dont_Adjust_Ctrl_Value = LOGIC_FALSE;
  finish();
  return ok;
}

void O_Control::Control_Ctrl_Mode(T_Control_Mode mode) {
  // In the designer the mode is only recorded, so a control designed as hidden can still be seen
  // and selected.
  if (Is_Design_Time()) {
    F_Mode = mode;
    return;
  }
  // With a dictionary the same mode is applied once more rather than skipped.
  if (mode == F_Mode && !F_Dict) return;
  CustomControl_Ctrl_Mode(mode);
  // Switches on F_Mode and not on the parameter, because the base class may have refused the
  // change, as it does for the ALWAYS modes.
  switch (F_Mode) {
    case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
      set_visible(true);
      set_enabled(false);
      break;
    case T_Control_Mode::CONTROL_IS_HIDDEN:
    case T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN:
      set_visible(false);
      break;
    case T_Control_Mode::CONTROL_IS_UNKNOWN:
      break;
    default:
      set_visible(true);
      set_enabled(true);
  }
  Apply_Mode_To_Box(f_edit_ctrl.get(), F_Mode);
}

void O_Control::Ctrl_Mode(T_Control_Mode mode) {
  Control_Ctrl_Mode(mode);
}

void O_Control::Init_Mode() {
  if (F_Mode == F_Org_Ctrl_Mode) return;
  CustomControl_Init_Mode();
}

void O_Control::on_activate_form() {
  O_MedControl::on_activate_form();
  // A form gives a box an always-kept mode as its original mode (Ctrl_Org_Mode), which otherwise
  // holds only from the form's first clear, and some forms are never cleared: it holds from the start.
  if (Is_Fixed_Mode(F_Org_Ctrl_Mode) && F_Mode != F_Org_Ctrl_Mode) Init_Mode();
  platform::WinControl* inner = f_edit_ctrl.get();
  if (!inner) return;
  // The mode may have been written while the control was being made (a designed mode), before its
  // box could take it.
  Apply_Mode_To_Box(inner, F_Mode);
  // The inner box covers the edit part and receives the mouse there, so its drag events are passed
  // on to the control.
  inner->on_mouse_down = [this](platform::Component&, platform::MouseButton button, platform::ShiftState, int,
                                int) { Edit_Mouse_Down(button); };
  inner->on_drag_over = [this](platform::Component& sender, platform::Component& source, int, int,
                               bool& accept) { Edit_Drag_Over(sender, source, accept); };
  inner->on_drag_drop = [this](platform::Component& sender, platform::Component& source, int, int) {
    Edit_Drag_Drop(sender, source);
  };
  // Dropped nowhere or refused, the drag still ends.
  inner->on_end_drag = [this](platform::Component&, platform::Component*, int, int) { Drag_Stop(session_id()); };
}

void O_Control::Edit_Mouse_Down(platform::MouseButton button) {
  if (button != platform::MouseButton::mbLeft || f_drag_begin_accept == LOGIC_FALSE || !f_edit_ctrl) return;
  // A password or a code secured from the user must not leave the control by dragging.
  if (F_Mode == T_Control_Mode::CONTROL_IS_PASSWORD || f_value_secured) return;
  f_edit_ctrl->begin_drag();
  Drag_Start(session_id());
  // The dragged text is kept per session, and Edit_Drag_Drop fetches it from there, so the target
  // needs to know nothing about the source control.
  Set_Drag_Text(session_id(), AsText());
}

void O_Control::Edit_Drag_Over(platform::Component&, platform::Component& source, bool& accept) {
  // Leaves the answer in accept as it was. Once the control does take drops, only the sources
  // named in f_drag_from_ctrls are accepted, so an empty list refuses them all.
  if (f_drag_over_accept == LOGIC_FALSE) return;
  accept = false;
  for (const std::string& name : f_drag_from_ctrls) {
    if (Is_Drag_Source(&source, name)) {
      accept = true;
      return;
    }
  }
}

void O_Control::Edit_Drag_Drop(platform::Component& sender, platform::Component& source) {
  if (f_drag_over_accept == LOGIC_FALSE || !Is_Dragging(session_id())) return;
  if (&sender != &source) {
    T_Result error = 0;
    if (drag_before_event) drag_before_event(sender, source, error);
    if (error == 0) {
      // A dropped text has to pass the same validation as a typed one. If it is refused, the
      // previous text returns and drag_after_event doesn't run. An error from drag_before_event
      // leaves the value untouched.
      const std::string previous = AsText();
      AsText(Get_Drag_Text(session_id()));
      if (DoValidate() == LOGIC_FALSE)
        AsText(previous);
      else if (drag_after_event)
        drag_after_event(sender, source);
    }
  }
  Drag_Stop(session_id());
}

bool O_Control::do_enter() {
  // False means the focus has already been sent elsewhere or dropped, so the base class must not
  // treat the control as entered.
  if (!Focus_Enter()) return false;
  return O_MedControl::do_enter();
}

bool O_Control::do_exit() {
  if (!Focus_Exit()) return false;
  return O_MedControl::do_exit();
}

void O_Control::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  if (!f_edit_ctrl) {
    O_MedControl::mouse_down(button, shift, x, y);
    return;
  }
  // A click on the caption puts the focus into the edit part.
  O_abs_Control::mouse_down(button, shift, x, y);
  if (f_edit_ctrl->can_focus() && !f_edit_ctrl->focused()) f_edit_ctrl->set_focus();
}

// ---------------------------------------------------------------------------------------------
// O_Inner_Edit

namespace {
O_Control* Holder_Of(platform::Control* inner) {
  // Null when the box sits in something other than an O_Control; it then behaves as a plain edit
  // box.
  return dynamic_cast<O_Control*>(inner->parent());
}
}  // namespace

bool O_Inner_Edit::do_enter() {
  // The focus goes to the box and not to the control around it, so the control's entry and exit
  // rules have to be run from here.
  if (O_Control* c = Holder_Of(this); c && !c->Focus_Enter()) return false;
  return platform::Edit::do_enter();
}

bool O_Inner_Edit::do_exit() {
  if (O_Control* c = Holder_Of(this); c && !c->Focus_Exit()) return false;
  return platform::Edit::do_exit();
}

namespace {

// The character a number box keeps for a typed one, or 0 when it has no place in a number.
char32_t Number_Char(char32_t ch) {
  // Arabic-Indic and Extended Arabic-Indic digits become ASCII ones: U+0663 is 3 past U+0660 and
  // gives '3'. Group separators have no place, so "1,234" ends as "1234". Each character is judged
  // alone, so a sign or a second point in the middle still gets through.
  if (ch >= U'0' && ch <= U'9') return ch;
  if (ch >= U'\u0660' && ch <= U'\u0669') return U'0' + (ch - U'\u0660');
  if (ch >= U'\u06F0' && ch <= U'\u06F9') return U'0' + (ch - U'\u06F0');
  if (ch == U'.' || ch == U'\u066B') return U'.';
  if (ch == U'-' || ch == U'+') return ch;
  return 0;
}

}  // namespace

void O_Inner_Edit::key_press(char32_t& ch) {
  // Control characters (Backspace, the clipboard's keys) keep their editing meaning.
  if (f_numbers_only && ch >= 0x20 && ch != 0x7F) ch = Number_Char(ch);
  // A character turned into 0 is swallowed here and never reaches the edit box.
  if (ch == 0) return;
  platform::Edit::key_press(ch);
}

void O_Inner_Edit::change() {
  // Pasted text doesn't pass through key_press one character at a time, so the whole text is
  // filtered again: "12a3" becomes "123".
  if (f_numbers_only) {
    std::u32string kept;
    for (const char32_t ch : Utf8_To_U32(text()))
      if (const char32_t n = Number_Char(ch)) kept += n;
    if (const std::string t = U32_To_Utf8(kept); t != text()) {
      // Set silently, as a normal write would raise this change event again. The caret then goes
      // behind the last kept character, because its old position may no longer exist.
      set_text_silently(t);
      set_sel_start(static_cast<int>(kept.size()));
    }
  }
  platform::Edit::change();
  if (O_Control* c = Holder_Of(this)) {
    // The buffer is filled before the event is raised, so an OnChangeValue handler that reads the
    // control finds the new value.
    c->DoScreen2Buffer();
    c->Fire_Change();
  }
}

}  // namespace zyl
