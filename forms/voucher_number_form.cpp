/*
 * Builds the voucher numbering form from a declaration table and carries one dictionary entry's
 * numbering between its controls and the service. Choosing a module refills the list of entries,
 * choosing an entry loads its numbering into the controls, and saving gathers the controls into a
 * definition, hands it over and reloads the entry. F_Dict is the entry being shown and is null
 * when none is offered. The change handlers do nothing while f_loading is up, so code that fills
 * controls raises it first and lowers it before the next step that must react.
 */
#include "forms/voucher_number_form.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/dict_choices.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/code_format_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built on the first call and shared by later forms. The Ids are the keys by which the rest of
// this code finds its controls, so an Id changed here must be changed in the Ctrl and Combo calls
// too.
const T_Form_Decl& Vouchers_Decl() {
  static const T_Form_Decl decl{
      .Id = "ID_VOUCHERS",
      .ACaption = "تعريف أرقم المستندات",
      .LCaption = "Vouchers ID Definition",
      .Width = 720,
      .Columns = 2,
      .Caption_Width = 130,
      .Ctrls = {
          {.Id = "MODULES", .Kind = dkCombo, .ACaption = "البرامج", .LCaption = "Modules"},
          {.Id = "DICT_NAME", .Kind = dkCombo, .ACaption = "الإسم", .LCaption = "Name", .Col = 1},
          {.Id = "DICT_ID", .ACaption = "Dict_Id", .LCaption = "Dict_Id", .Row = 1},
          {.Id = "AUTO_TYPE", .Kind = dkCombo, .ACaption = "نوع التسلسل", .LCaption = "Auto Type", .Row = 1, .Col = 1},
          {.Id = "AUTO_NUMBER", .Kind = dkCheck, .ACaption = "مسلسل تلقائي", .LCaption = "Auto Number", .Row = 2},
          {.Id = "PAD_ZERO", .Kind = dkCheck, .ACaption = "يملئ أصفار", .LCaption = "Pad Zeros", .Row = 2, .Col = 1},
          {.Id = "WIDTH", .Kind = dkNum, .ACaption = "العرض", .LCaption = "Width", .Row = 3},
          {.Id = "MAX_WIDTH", .Kind = dkNum, .ACaption = "أقصى عرض", .LCaption = "Max Width", .Row = 3, .Col = 1},
          {.Id = "START_NUM", .ACaption = "أول رقم للمسلسل", .LCaption = "Start Serial Num.", .Row = 4},
          {.Id = "USE_SYSTEM_PREFIX", .Kind = dkCheck, .ACaption = "يستخدم رقم النظام",
           .LCaption = "Use System Prefix", .Row = 4, .Col = 1},
          {.Id = "USE_USER_AS_PREFIX", .Kind = dkCheck, .ACaption = "يستخدم رقم المستخدم", .LCaption = "Use User id",
           .Row = 5},
          {.Id = "USER_WIDTH", .Kind = dkNum, .ACaption = "عرض رقم المستخدم", .LCaption = "User Id Width", .Row = 5,
           .Col = 1},
          {.Id = "DICT_SELECTED", .Kind = dkCombo, .ACaption = "الرقم", .LCaption = "Object", .Row = 6},
          {.Id = "Load_Form_Dict_Btn", .Kind = dkButton, .ACaption = "&تحميل محتوات النموذج",
           .LCaption = "L&oad Form Controls", .Row = 6, .Col = 1},
          {.Id = "PREFIX_DICT", .ACaption = "يستخدم في االرقم", .LCaption = "Prefix Dict Id", .Row = 7},
          {.Id = "AUTO_PREFIX", .ACaption = "بداية الرقم الثابتة", .LCaption = "Auto Prefix", .Row = 7, .Col = 1},
      }};
  return decl;
}

}  // namespace

TAbs_ID_Vouchers::TAbs_ID_Vouchers(platform::Component* owner) : O_PForm(owner) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تسجيل البيان", "Save");
  // The lists are filled when the form starts, not in the constructor, so an Open_For_Dict called
  // in between can still narrow them to one entry.
  prop->OnStartForm = [this](platform::Component*) { Start(); };
  Build_Form_Decl(*this, Vouchers_Decl(), O_Custom_Bar::kHeight);
  // These four show derived values: DICT_ID and MAX_WIDTH come from the entry, AUTO_NUMBER follows
  // AUTO_TYPE, and PREFIX_DICT shows the name of the prefix dictionary.
  for (const char* id : {"DICT_ID", "AUTO_NUMBER", "MAX_WIDTH", "PREFIX_DICT"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // The fixed prefix is kept with the entry, not edited here.
  if (O_Control* c = Ctrl("AUTO_PREFIX")) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  if (O_Control* c = Ctrl("PREFIX_DICT")) c->Single_Value(LOGIC_FALSE);
  // The empty code is a real choice, meaning no automatic serial; Auto_TypeChangeValue tells it
  // from the other four by testing for an empty value.
  if (O_ComboBox* types = Combo("AUTO_TYPE")) {
    types->Add_raw_Item("", "", "غير مسلسل", "Not Continous");
    types->Add_raw_Item("C", "C", "مسلسل مستمر", "Continous");
    types->Add_raw_Item("Y", "Y", "مسلسل سنوى", "Yearly");
    types->Add_raw_Item("P", "P", "مسلسل كل فترة", "Periodically");
    types->Add_raw_Item("L", "L", "مسلسل يومي", "Daily");
    types->Refresh_Lists();
  }
  // The owner module is set along with the list because Load_Form_Dict_BtnClick later asks for the
  // definition form under that module.
  if (O_Control* c = Ctrl("MODULES"))
    c->OnChangeValue = [this](O_Control&) {
      if (f_loading) return;
      Owner_Module_Id(Module_Id());
      Fill_Dict_List();
    };
  if (O_Control* c = Ctrl("DICT_NAME"))
    c->OnChangeValue = [this](O_Control&) {
      if (!f_loading) Load_Dict();
    };
  // The guard matters while an entry loads: Load_Dict writes PAD_ZERO before it chooses the type,
  // so a reaction here could tick the padding of an entry stored without it.
  if (O_Control* c = Ctrl("AUTO_TYPE"))
    c->OnChangeValue = [this](O_Control&) {
      if (!f_loading) Auto_TypeChangeValue();
    };
  if (auto* b = dynamic_cast<o_button*>(find_component("Load_Form_Dict_Btn")))
    b->OnClick = [this](platform::Component&) { Load_Form_Dict_BtnClick(); };
  // Which controls can be entered.
  const std::pair<const char*, std::function<bool()>> rules[] = {
      {"PAD_ZERO", [this] { return !Checked("AUTO_NUMBER"); }},
      {"START_NUM", [this] { return Checked("AUTO_NUMBER"); }},
      {"DICT_SELECTED", [this] { return Checked("AUTO_NUMBER"); }},
      {"USER_WIDTH", [this] { return Checked("USE_USER_AS_PREFIX"); }},
  };
  // Each test is captured by copy because the rules array ends with the constructor. It reads the
  // check box afresh at every pre-validation, and it can only refuse: an answer already given as
  // no is left alone.
  for (const auto& [id, enterable] : rules)
    if (O_Control* c = Ctrl(id))
      c->OnPreValidate = [enterable](O_Control&, T_Logic& ok) {
        if (!enterable()) ok = LOGIC_FALSE;
      };
}

// The lambda drops the code Save_Id returns, since Save_Id has already passed any failure to
// Execute_Error.
void TAbs_ID_Vouchers::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The save runs its own unit of work in the service.
  OnDoIt([this](platform::Component&) { Save_Id(); });
}

// Null when the id is unknown or names something that is not an O_Control; the const_cast lets
// const methods such as Form_Numbering use the lookup.
O_Control* TAbs_ID_Vouchers::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TAbs_ID_Vouchers*>(this)->Get_Control(id));
}
O_ComboBox* TAbs_ID_Vouchers::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }
// A ticked box reads as "1"; a missing control counts as not ticked.
bool TAbs_ID_Vouchers::Checked(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c != nullptr && Trim_Text(c->AsText()) == "1";
}
std::string TAbs_ID_Vouchers::Module_Id() const { return Combo_Value(Combo("MODULES")); }
bool TAbs_ID_Vouchers::Choose_Module(std::string_view module_id) { return Choose_Combo_Value(Combo("MODULES"), module_id); }
bool TAbs_ID_Vouchers::Choose_Dict(std::string_view dict_id) { return Choose_Combo_Value(Combo("DICT_NAME"), dict_id); }

// Modules come first because the list of entries depends on the chosen module. f_started goes up
// after both fills: until then Open_For_Dict just notes its entry and leaves the filling to this
// method.
void TAbs_ID_Vouchers::Start() {
  if (O_Control* c = Ctrl("USE_SYSTEM_PREFIX"); c && Main_Sys_Params().Use_Site_ID() == LOGIC_FALSE)
    c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  f_loading = true;
  Fill_Modules();
  f_loading = false;
  Owner_Module_Id(Module_Id());
  Fill_Dict_List();
  f_started = true;
  // Filling is not an edit by the user. Load_Dict resets the mark too, but it does not run when no
  // entry is offered.
  DataChanged(LOGIC_FALSE);
}

// Callers hold f_loading up around this, so that the module's change handler does not fill the
// list of entries; they call Fill_Dict_List themselves afterwards.
void TAbs_ID_Vouchers::Fill_Modules() {
  std::vector<std::string> ids;
  if (!f_only_dict.empty() && F_Dict != nullptr)
    ids.push_back(F_Dict->Module_Id);
  else
    ids = Format_Form_Module_Ids(session_id());
  Fill_Format_Modules(*Combo("MODULES"), session_id(), ids);
}

void TAbs_ID_Vouchers::Fill_Dict_List() {
  O_ComboBox* box = Combo("DICT_NAME");
  const std::string sid = session_id();
  std::vector<T_Offered_Dict> offered;
  if (!f_only_dict.empty()) {
    if (const O_Dict* d = get_session_dict(sid, f_only_dict)) offered.push_back({d->Id(), d->Obj_Name.AText(), d->Obj_Name.LText()});
  } else {
    // The module's own voucher entries: shared ones are no module's documents.
    offered = Offered_Dicts(sid, {Module_Id()}, [](const O_Dict& d, const std::string& m) {
      return d.Status == T_Dict_Status::dtVoucher && d.Module_Id == m;
    });
  }
  f_loading = true;
  Fill_Dict_Names(*box, offered);
  f_loading = false;
  // Dropped before the first item is loaded, so an empty list leaves no entry behind and Save_Id
  // then has nothing to save.
  F_Dict = nullptr;
  if (box->Items_Count() > 0) {
    box->Selected_Item(0);
    Load_Dict();
  }
}

// The id is trimmed and upper-cased, so " abc " looks for "ABC". An id the session does not know
// clears the restriction, and the form offers its modules as usual. F_Dict is set before
// Fill_Modules, which takes the module from it.
void TAbs_ID_Vouchers::Open_For_Dict(std::string_view dict_id) {
  f_only_dict = Trim_Upper(dict_id);
  F_Dict = get_session_dict(session_id(), f_only_dict);
  if (F_Dict == nullptr) f_only_dict.clear();
  if (f_started) {
    f_loading = true;
    Fill_Modules();
    f_loading = false;
    Fill_Dict_List();
  }
}

void TAbs_ID_Vouchers::Load_Dict() {
  const std::string id = Combo_Value(Combo("DICT_NAME"));
  F_Dict = id.empty() ? nullptr : get_session_dict(session_id(), id);
  O_ComboBox* sel = Combo("DICT_SELECTED");
  // Emptied before the null test, so the prefix choices of the former entry never stay beside
  // another one.
  sel->clear_Lists();
  if (F_Dict == nullptr) return;
  const T_Voucher_Number_Def def = Read_Voucher_Number(*F_Dict);
  f_loading = true;
  Ctrl("DICT_ID")->AsText(F_Dict->Id());
  Ctrl("WIDTH")->AsText(std::to_string(def.Width));
  Ctrl("MAX_WIDTH")->AsText(std::to_string(F_Dict->Max_Width()));
  Ctrl("PAD_ZERO")->AsText(def.Pad_Zero == LOGIC_TRUE ? "1" : "0");
  Ctrl("AUTO_NUMBER")->AsText(def.Auto_Type.empty() ? "0" : "1");
  Ctrl("START_NUM")->AsText(def.Start_Num);
  Choose_Combo_Value(Combo("AUTO_TYPE"), def.Auto_Type);
  Ctrl("USE_SYSTEM_PREFIX")->AsText(def.Use_System_Prefix == LOGIC_TRUE ? "1" : "0");
  Ctrl("USE_USER_AS_PREFIX")->AsText(def.Use_User_Prefix == LOGIC_TRUE ? "1" : "0");
  // A width of 0 is shown as an empty field, a width of 4 as "4".
  Ctrl("USER_WIDTH")->AsText(def.User_Width > 0 ? std::to_string(def.User_Width) : std::string());
  Ctrl("AUTO_PREFIX")->AsText(F_Dict->Format.Prefix);
  O_Control* prefix = Ctrl("PREFIX_DICT");
  const O_Dict* prefix_dict = def.Prefix_Dict_Id.empty() ? nullptr : get_session_dict(session_id(), def.Prefix_Dict_Id);
  // The name goes into both language buffers, and the screen is then refreshed from the buffer of
  // the control's current language.
  if (O_Value* v = prefix->Get_Buffer(T_Language::ARABIC)) v->AsText(prefix_dict ? prefix_dict->Obj_Name.AText() : "");
  if (O_Value* v = prefix->Get_Buffer(T_Language::LATIN)) v->AsText(prefix_dict ? prefix_dict->Obj_Name.LText() : "");
  prefix->DoBuffer2Screen(prefix->Language());
  if (prefix_dict != nullptr) {
    // The prefix dictionary in force stays chosen until the form's controls are loaded again.
    sel->Add_raw_empty_Item();
    sel->Add_raw_Item(def.Prefix_Dict_Id, def.Prefix_Dict_Id, prefix_dict->Obj_Name.AText(),
                      prefix_dict->Obj_Name.LText());
    sel->Refresh_Lists();
    // Item 0 is the empty one, so item 1 is the prefix dictionary. Form_Numbering reads this
    // selection; without it, saving an otherwise untouched entry would drop its prefix.
    sel->Selected_Item(1);
  }
  f_loading = false;
  DataChanged(LOGIC_FALSE);
}

// Choosing "C" ticks both AUTO_NUMBER and PAD_ZERO. Going back to the empty type unticks
// AUTO_NUMBER alone: the padding stays ticked, but the user can enter it again.
void TAbs_ID_Vouchers::Auto_TypeChangeValue() {
  const bool automatic = !Combo_Value(Combo("AUTO_TYPE")).empty();
  Ctrl("AUTO_NUMBER")->AsText(automatic ? "1" : "0");
  if (automatic) Ctrl("PAD_ZERO")->AsText("1");
}

// Negative widths become 0, and the type counts only while AUTO_NUMBER is ticked. The first serial
// stays text, so leading zeros as in "001" are kept.
T_Voucher_Number_Def TAbs_ID_Vouchers::Form_Numbering() const {
  T_Voucher_Number_Def def;
  def.Width = std::max(0, Whole_Number(Ctrl("WIDTH")->AsText()));
  def.Pad_Zero = Checked("PAD_ZERO") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Auto_Type = Checked("AUTO_NUMBER") ? Combo_Value(Combo("AUTO_TYPE")) : std::string();
  def.Start_Num = Trim_Text(Ctrl("START_NUM")->AsText());
  def.Use_System_Prefix = Checked("USE_SYSTEM_PREFIX") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Use_User_Prefix = Checked("USE_USER_AS_PREFIX") ? LOGIC_TRUE : LOGIC_FALSE;
  def.User_Width = std::max(0, Whole_Number(Ctrl("USER_WIDTH")->AsText()));
  def.Prefix_Dict_Id = Combo_Value(Combo("DICT_SELECTED"));
  return def;
}

void TAbs_ID_Vouchers::Load_Form_Dict_BtnClick() {
  O_ComboBox* sel = Combo("DICT_SELECTED");
  if (F_Dict == nullptr || !Checked("AUTO_NUMBER")) return;
  const O_Dict* source = F_Dict;
  // An entry that names a master takes the fields of the master's form; if the master is not
  // found, its own form is used.
  if (!F_Dict->Master_Dict_Id.empty())
    if (const O_Dict* master = get_session_dict(session_id(), F_Dict->Master_Dict_Id)) source = master;
  const std::string form_id = source->Module_Form_Id(Owner_Module_Id());
  sel->clear_Lists();
  sel->Add_raw_empty_Item();
  std::vector<std::string> seen;
  // Fields without a dictionary, external ones and the entry's own are passed over, as are
  // dictionaries that are unknown or not text. A dictionary used by two fields is listed once.
  For_Each_Definition_Form_Ctrl(form_id, session_id(), [&](U_Abs_form&, O_Control& c) {
    const std::string dict = Trim_Upper(c.Dict_ID());
    if (dict.empty() || c.External_Ctrl() || dict == F_Dict->Id()) return;
    if (std::find(seen.begin(), seen.end(), dict) != seen.end()) return;
    const O_Dict* d = get_session_dict(session_id(), dict);
    if (d == nullptr || d->Data_Type() != T_Data_Type::IS_TEXT) return;
    seen.push_back(dict);
    sel->Add_raw_Item(dict, dict, d->Obj_Name.AText(), d->Obj_Name.LText());
  });
  sel->Refresh_Lists();
  // The empty item is chosen, so a prefix that was in force must be picked again before saving if
  // it is to stay.
  sel->Selected_Item(0);
}

// A refusal leaves the controls as typed, so the user can correct them. After a success the entry
// is looked up and read again, and the form shows what is now held. Without an entry it returns 0
// and shows no message.
T_Result TAbs_ID_Vouchers::Save_Id() {
  if (F_Dict == nullptr) return 0;
  if (const T_Result r = Save_Voucher_Number(session_id(), *F_Dict, Form_Numbering()); r != 0) {
    Execute_Error(r);
    return r;
  }
  Execute_Error(DATA_SAVED);
  Load_Dict();
  return 0;
}

}  // namespace zyl
