/*
 * Turns report items (labels, fields, control values, numbers, dates, lines and pictures) into the
 * elements that are printed. Generate_Element makes an element of the fitting kind, has Fill_Value
 * fill its value where the kind has one, and uses Init_Element to copy the item's look and link
 * the element back to it. Fill_Value takes a given value as it stands, or else gathers one from
 * captions, host controls, the band's data source and events, where a later source can overwrite
 * an earlier one. Field items remember the last value filled, so AsText, AsNum and the other
 * readers mean something only after a fill. The closing functions order a list of items and mask
 * elements whose code is secured.
 */
#include "reporting/model/report_items.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "database/data_table.h"
#include "database/fields.h"
#include "database/query.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/numbering.h"
#include "dictionary/record_security.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "forms/search_form.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/model/report_bands.h"

namespace zyl {

namespace {

// The first language is whatever Element_Lang1() answers, not a fixed one. The events and field
// names marked Arab serve that language, and those marked Latin serve the other.
bool Is_First_Language(T_Language language) { return language == Element_Lang1(); }

// Replaces each line break character by one space, so the length stays the same: "a\r\nb" becomes
// "a", two spaces, "b". Values that are neither text nor memo are left untouched.
void Blank_Line_Breaks(O_Value& value) {
  const T_Data_Type type = value.Data_Type();
  if (type != T_Data_Type::IS_TEXT && type != T_Data_Type::IS_MEMO) return;
  std::string text = value.AsText();
  if (text.find_first_of("\r\n") == std::string::npos) return;
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  value.AsText(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Rep_Custom_Item

O_Rep_Custom_Item::O_Rep_Custom_Item() { Font.set_name("MS Sans Serif"); }
O_Rep_Custom_Item::~O_Rep_Custom_Item() = default;

// The id is kept in upper case whatever case was given, so a comparison with it has to use upper
// case too.
void O_Rep_Custom_Item::Id(std::string_view id) { f_id = Upper_Text(id); }

// Records a plain pointer. The band owns the item, so the pointer must not be used once the band
// is gone.
void O_Rep_Custom_Item::SetParent(O_BLOCK* band) { f_parent = band; }

// Null while the item has no band or its band has no report; the getters below each turn that into
// a default of their own.
O_CustomReport* O_Rep_Custom_Item::Get_Item_Report() const {
  return f_parent == nullptr ? nullptr : f_parent->Report();
}
int O_Rep_Custom_Item::Get_Report_Width() const {
  const O_CustomReport* report = Get_Item_Report();
  return report == nullptr ? 0 : report->ReportWidth;
}
// An item outside a report works in the current session, so dictionary lookups are possible before
// it is placed.
std::string O_Rep_Custom_Item::session_id() const {
  const O_CustomReport* report = Get_Item_Report();
  return report == nullptr ? Current_Session_Id() : report->session_id();
}
std::string O_Rep_Custom_Item::Module_Id() const {
  const O_CustomReport* report = Get_Item_Report();
  return report == nullptr ? "00" : report->Module_Id();
}
T_Language O_Rep_Custom_Item::Language() const {
  return f_parent == nullptr ? Element_Lang1() : f_parent->Language();
}
// The cast of a null band is null as well, so an item without a band answers false.
bool O_Rep_Custom_Item::On_Page_Band() const {
  return dynamic_cast<const O_Page_Block*>(f_parent) != nullptr;
}
Element_Band_Hooks* O_Rep_Custom_Item::Element_Block() const { return f_parent; }
// A stored 0 means that no colour was chosen and is answered as CL_NONE.
T_Color O_Rep_Custom_Item::User_Color() const { return F_User_Color == 0 ? CL_NONE : F_User_Color; }
std::string O_Rep_Custom_Item::Dict_Module_Id() const {
  const O_Dict* dict = Dict();
  return dict == nullptr ? std::string() : dict->Module_Id;
}
void O_Rep_Custom_Item::Do_OnPaint(O_Element& element) {
  if (OnPaint) OnPaint(element);
}
void O_Rep_Custom_Item::Do_OnPaint_Element(O_Element& element) {
  if (OnPaint_Element) OnPaint_Element(*this, element);
}

// --- modes

T_Rep_Item_Mode O_Rep_Custom_Item::Item_Mode() const {
  // The dictionary is asked at each call, so an item whose entry is hidden answers imAlwaysHidden
  // whatever f_item_mode holds.
  if (const O_Dict* dict = Dict(); dict != nullptr && Is_Hidden_Mode_Logic(dict->Ctrl_Mode()) == LOGIC_TRUE)
    return T_Rep_Item_Mode::imAlwaysHidden;
  // A hidden master entry hides its dependants too. When master and own entry are the same object
  // the test above has already settled it.
  if (const O_Dict* master = get_master_Dict(); master != nullptr && master != Dict() &&
                                                Is_Hidden_Mode_Logic(master->Ctrl_Mode()) == LOGIC_TRUE)
    return T_Rep_Item_Mode::imAlwaysHidden;
  return f_item_mode;
}

// The two Always modes cannot be left through this setter. The change hook runs only when the mode
// really differs, and after the new mode is stored, so it may read Item_Mode().
void O_Rep_Custom_Item::Item_Mode(T_Rep_Item_Mode mode) {
  const T_Rep_Item_Mode current = Item_Mode();
  if (current == T_Rep_Item_Mode::imAlwaysHidden) {
    // The current mode may come from the dictionary alone. Storing it makes the item stay hidden
    // even if the dictionary entry stops being hidden later.
    f_item_mode = T_Rep_Item_Mode::imAlwaysHidden;
    return;
  }
  if (current == T_Rep_Item_Mode::imAlwaysVisible) return;
  f_item_mode = mode;
  if (current != mode) Item_Mode_Changed(current, mode);
}

// Org_Mode is the mode saved by Init_Org_Data, so an item designed as always hidden is not shown
// here even if f_item_mode has since changed.
void O_Rep_Custom_Item::Show_Item() {
  if (Org_Mode != T_Rep_Item_Mode::imAlwaysHidden) Item_Mode(T_Rep_Item_Mode::imVisible);
}

T_Logic O_Rep_Custom_Item::IS_Hidden() const {
  const T_Rep_Item_Mode m = Item_Mode();
  return m == T_Rep_Item_Mode::imHidden || m == T_Rep_Item_Mode::imAlwaysHidden ? LOGIC_TRUE : LOGIC_FALSE;
}
T_Logic O_Rep_Custom_Item::IS_Visible() const {
  const T_Rep_Item_Mode m = Item_Mode();
  return m == T_Rep_Item_Mode::imVisible || m == T_Rep_Item_Mode::imAlwaysVisible ? LOGIC_TRUE : LOGIC_FALSE;
}

// Saves the design state that Init_Item restores, so it has to run after the design is set and
// before a run moves or resizes the item. It also sets the item's Color to white, replacing a
// colour given earlier.
void O_Rep_Custom_Item::Init_Org_Data() {
  Color = platform::clWhite;
  Org_Mode = f_item_mode;
  F_Org_ALign = Alignment;
  F_Org_Top = Top;
  F_Org_Left = Left;
  Org_Width = Width;
  F_Org_Height = Height;
}

// Brings mode, alignment and place back to the saved design. Called before Init_Org_Data has saved
// them, it would restore whatever the saved fields hold at that time.
void O_Rep_Custom_Item::Init_Item() {
  F_Font_Changed = LOGIC_FALSE;
  Init_Mode();
  Init_Alignment();
  Init_Coordinate();
}

void O_Rep_Custom_Item::Init_Coordinate() {
  Top = F_Org_Top;
  Left = F_Org_Left;
  Width = Org_Width;
  Height = F_Org_Height;
}

// --- dictionary and captions

O_Dict* O_Rep_Custom_Item::Dict() const {
  // The flag is set before the lookup, so a lookup that finds nothing is remembered as well and
  // not repeated for each cell. While the flag stays set, a new F_Dict_Id or Comp_Id has no
  // effect. A blank id does not set the flag, so an id given later is still looked up.
  if (!f_dict_looked_up && !Trim_Text(F_Dict_Id).empty()) {
    f_dict_looked_up = true;
    const std::string sid = session_id();
    f_dict = Comp_Id.empty() ? get_session_dict(sid, F_Dict_Id) : get_or_load_comp_dict(sid, Comp_Id, F_Dict_Id);
  }
  return f_dict;
}

// Unlike Dict(), the master entry is looked up afresh at each call and in the session's
// dictionaries only, without regard to Comp_Id.
O_Dict* O_Rep_Custom_Item::get_master_Dict() const {
  if (Trim_Text(Dict_Master_Id).empty()) return nullptr;
  return get_session_dict(session_id(), Dict_Master_Id);
}

// The present captions are passed along with the id, and both languages are fetched before Assign,
// because Assign replaces the texts that serve as their input.
void O_Rep_Custom_Item::Set_Caption_Text() {
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE || Trim_Text(Caption_ID).empty()) return;
  const std::string arabic = Get_Caption_Lang1(Caption_ID, Caption.AText());
  const std::string latin = Get_Caption_Lang2(Caption_ID, Caption.LText());
  Caption.Assign(arabic, latin);
}

// --- values

const T_Rep_Value_Event& O_Rep_Custom_Item::Data_Event(T_Language language) const {
  return Is_First_Language(language) ? Get_Data_Arab_Event : Get_Data_Latin_Event;
}
const T_Rep_Item_Value_Event& O_Rep_Custom_Item::Item_Data_Event(T_Language language) const {
  return Is_First_Language(language) ? Get_Item_Data_Arab_Event : Get_Item_Data_Latin_Event;
}

// A given value ends the work at once: no event runs and its line breaks stay. Otherwise the value
// event replaces the caption as the source, and the item event can then change the result.
void O_Rep_Custom_Item::Fill_Value(const O_Value* given, T_Language language, O_Value& value) {
  value.Data_Type(Data_Type);
  if (given != nullptr) {
    value.Assign(given);
    return;
  }
  if (const T_Rep_Value_Event& event = Data_Event(language))
    event(value);
  else
    value.AsText(Caption.Get(language));
  if (const T_Rep_Item_Value_Event& event = Item_Data_Event(language)) event(*this, value);
  // Comes last so that text set by the event handlers is covered too.
  Blank_Line_Breaks(value);
}

void O_Rep_Custom_Item::Init_Element(O_Element& element) {
  element.Color(static_cast<T_Color>(Color));
  element.Font.assign(Font);
  element.Border = Border;
  element.Alignment(Alignment);
  element.Element_Parent = T_Element_Parent::epItem;
  element.Parent_Item = this;
}

std::unique_ptr<O_Element> O_Rep_Custom_Item::Generate_Element(int left, int top, int width, int height) {
  // The element constructors take height before width and put top last, unlike this method's left,
  // top, width, height. Swapping two of these integers would still compile.
  auto element = std::make_unique<O_Text_Element>(left, height, width, top);
  element->Clear_On_Empty = Clear_On_Empty;
  Fill_Value(nullptr, Element_Lang1(), element->Arabic_Value);
  Fill_Value(nullptr, Get_Lang2(), element->Latin_Value());
  Init_Element(*element);
  return element;
}

// A handler replaces the built-in look-up completely. Without one, numbers and dates do nothing,
// since they hold no code to look up.
void O_Rep_Custom_Item::Do_Double_Click(O_Element& element) {
  if (OnDouble_Click) {
    OnDouble_Click(element);
    return;
  }
  if (Data_Type == T_Data_Type::IS_NUMBER || Data_Type == T_Data_Type::IS_DATE) return;
  // The code's definition form as a look-up seeded with the code shown.
  const std::string dict_id = !element.Dict_Id().empty() ? element.Dict_Id() : F_Dict_Id;
  const std::string sid = session_id();
  // The element's own dictionary id goes before the item's. With no entry found there is no form
  // to open.
  const O_Dict* dict = Trim_Text(dict_id).empty() ? nullptr : get_session_dict(sid, dict_id);
  if (dict == nullptr) return;
  const std::string module = Module_Id();
  std::string code = element.Arabic_Value.AsText();
  Fire_Form_Modal(sid, Language(), module, module, get_session_comp_id(sid), dict->Module_Form_Id(module), dict_id,
                  element.form_param(), code);
}

// Sets the bounds and then lets Align override the left edge. Without a band there is no report
// width to align against, so the method ends with the bounds as given.
void O_Rep_Custom_Item::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  if (f_parent == nullptr) return;
  const int report_width = Get_Report_Width();
  switch (Align) {
    case T_Report_Items_Align::iaLeft: Left = 0; break;
    case T_Report_Items_Align::iaRight: Left = report_width - Width; break;
    case T_Report_Items_Align::iaCenter: {
      // The centred items overlapping this one vertically move as one group.
      std::vector<O_Rep_Custom_Item*> group;
      int group_left = Left, group_right = Left + Width;
      for (int i = 0; i < f_parent->Item_Count(); ++i) {
        O_Rep_Custom_Item* other = f_parent->Get_Item(i);
        // This item passes the tests whatever its place; another item joins only if it is centred
        // as well and its vertical range touches this one. Edges count: with Top 40 and Height 20,
        // an item at Top 60 still joins.
        if (other != this && other->Align != T_Report_Items_Align::iaCenter) continue;
        const bool within = other->Top >= Top && other->Top <= Top + Height;
        const bool spans = other->Top < Top && other->Top + other->Height >= Top;
        if (other != this && !within && !spans) continue;
        group.push_back(other);
        group_left = std::min(group_left, other->Left);
        group_right = std::max(group_right, other->Left + other->Width);
      }
      // The shift centres the group's whole extent and keeps the gaps inside it. With a report
      // width of 800 and items at 0 to 100 and 150 to 250, the extent is 250, the shift is (800 -
      // 250) / 2 - 0 = 275, and the lefts become 275 and 425.
      const int shift = (report_width - (group_right - group_left)) / 2 - group_left;
      for (O_Rep_Custom_Item* member : group) member->Left += shift;
      break;
    }
    case T_Report_Items_Align::iaNone: break;
  }
  // The caption is part of the item's width and may not exceed it. This only lowers Cap_Width;
  // widening the item does not raise it again.
  Cap_Width = std::min(Cap_Width, Width);
}

// ---------------------------------------------------------------------------------------------
// Labels

std::unique_ptr<O_Element> O_Rep_Label_Item::Generate_Element(int left, int top, int width, int height) {
  std::unique_ptr<O_Element> element = O_Rep_Custom_Item::Generate_Element(left, top, width, height);
  // A title label shows the host form's title in place of the value just filled, so its caption
  // and events do not show. Without a report or a host the title is empty and the label prints
  // blank.
  if (Report_Title != 0) {
    const O_CustomReport* report = Get_Item_Report();
    const O_Text title = report != nullptr && report->Host != nullptr ? report->Host->Form_Title() : O_Text();
    element->Arabic_Value.AsText(title.AText());
    element->Latin_Value().AsText(title.LText());
    element->Caption.Assign(title);
  }
  return element;
}

// ---------------------------------------------------------------------------------------------
// O_Rep_Item

O_Rep_Item::O_Rep_Item() {
  Alignment = 0;
  Color = platform::clWhite;
}
O_Rep_Item::~O_Rep_Item() = default;

void O_Rep_Item::Fld_Name(std::string_view name) { Fld_Name_Arab = Fld_Name_Latin = std::string(name); }
void O_Rep_Item::actual_Fld_Name(std::string_view name) {
  actual_Fld_Name_Arab = actual_Fld_Name_Latin = std::string(name);
}
// The actual name wins when present; otherwise the field name serves for both purposes.
std::string O_Rep_Item::actual_Name_Arab() const {
  return actual_Fld_Name_Arab.empty() ? Fld_Name_Arab : actual_Fld_Name_Arab;
}
std::string O_Rep_Item::actual_Name_Latin() const {
  return actual_Fld_Name_Latin.empty() ? Fld_Name_Latin : actual_Fld_Name_Latin;
}

// With a single value the first slot answers for both languages, because Generate_Element does not
// fill the second one then.
const O_Value& O_Rep_Item::Get_Current_Value(T_Language language) const {
  return Single_Value == LOGIC_FALSE && !Is_First_Language(language) ? F_Current_Latin_Value
                                                                      : F_Current_Arabic_Value;
}
std::string O_Rep_Item::AsText() const { return Get_Current_Value(Language()).AsText(); }
long double O_Rep_Item::AsNum() const { return Get_Current_Value(Language()).AsNum(); }
std::string O_Rep_Item::AText() const { return Get_Current_Value(Element_Lang1()).AsText(); }
std::string O_Rep_Item::LText() const { return Get_Current_Value(Get_Lang2()).AsText(); }

// Data type and format are taken from the dictionary entry even if the item had its own, while
// field names and form ids are filled only when empty. A field name set before the call therefore
// survives it.
void O_Rep_Item::Load_From_Dict() {
  if (O_Dict* dict = Dict()) {
    Data_Type = dict->Data_Type();
    Format.Assign(dict->Format);
    if (dict->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_HIDDEN) f_item_mode = T_Rep_Item_Mode::imAlwaysHidden;
    if (Fld_Name_Arab.empty()) Fld_Name_Arab = dict->AFld_Name();
    if (Fld_Name_Latin.empty()) Fld_Name_Latin = dict->LFld_Name();
    if (Trim_Text(Form_ID).empty()) Form_ID = dict->Module_Form_Id("");
    if (Trim_Text(Search_ID).empty()) Search_ID = dict->Module_Search_Form_Id("");
  }
  // A hidden master entry hides the item even when the item has no entry of its own.
  if (const O_Dict* master = get_master_Dict();
      master != nullptr && master->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_HIDDEN)
    f_item_mode = T_Rep_Item_Mode::imAlwaysHidden;
  Set_Caption_Text();
}

void O_Rep_Item::Keep_Current(T_Language language, const O_Value& value) {
  (language == T_Language::LATIN ? F_Current_Latin_Value : F_Current_Arabic_Value).Assign(&value);
}

// Fills the value in steps: the band's field, the value event, the item event, then the calculated
// expression. Where no step applies, the value keeps what the caller put in, which is how a value
// item's caption or control text survives.
void O_Rep_Item::Fill_From_Source(T_Language language, O_Value& value, bool param_column) {
  const std::string& fld = Is_First_Language(language) ? Fld_Name_Arab : Fld_Name_Latin;
  const O_BLOCK* band = f_parent;
  if (band != nullptr && !Trim_Text(fld).empty()) {
    // A query takes precedence over the in-memory table. If the query lacks the column, the table
    // is not tried and the value stays as it was.
    if (band->Query != nullptr) {
      if (const std::unique_ptr<O_Fld> column = band->Query->Fld_is_Exist(fld)) {
        const std::string& actual_a = actual_Fld_Name_Arab;
        const std::string& actual_l = actual_Fld_Name_Latin;
        // Only a parameter column with an actual field name asks whether its field is the
        // parameters' one (every cell of every row comes here).
        bool s_param = false;
        if (param_column && !(language == T_Language::ARABIC ? actual_a : actual_l).empty()) {
          // Spaces and case do not matter: " t1.s_param " becomes "T1.S_PARAM", whose last eight
          // characters are ".S_PARAM", and matches. "MY_S_PARAM" does not, since the name must
          // stand alone or follow a dot.
          const std::string upper = Upper_Text(Trim_Text(fld));
          s_param = upper == "S_PARAM" || (upper.size() == 10 && upper.substr(2) == ".S_PARAM") ||
                    (upper.size() > 8 && upper.substr(upper.size() - 8) == ".S_PARAM");
        }
        if (param_column && s_param && language == T_Language::ARABIC && !actual_a.empty())
          value.AsText(column->Get_AsText_from_param(actual_a));
        else if (param_column && s_param && language == T_Language::LATIN && !actual_l.empty())
          value.AsText(column->Get_AsText_from_param(actual_l));
        else
          value.Assign_Value(&column->Value());
      }
    } else if (band->Data_table != nullptr && band->Data_table->Get_Col_Index(fld) >= 0) {
      // A negative current row, as before the first move, reads row 0.
      const int row = std::max(0, band->Data_table->Current_Row());
      if (const std::unique_ptr<O_Value> cell = band->Data_table->Get_Cell_Value(fld, row))
        value.Assign_Value(cell.get());
    }
  }
  if (const T_Rep_Value_Event& event = Data_Event(language)) event(value);
  // Kept before the item event, so a handler that reads the item's AsText or AsNum gets this row's
  // value and not the previous one. What the item event or the expression changes afterwards is
  // not in the kept value.
  Keep_Current(language, value);
  if (const T_Rep_Item_Value_Event& event = Item_Data_Event(language)) event(*this, value);
  if (Calculated == LOGIC_TRUE && band != nullptr) band->Get_Col_exp_Value(*this, value);
  if (value.Data_Type() == T_Data_Type::IS_TEXT || value.Data_Type() == T_Data_Type::IS_MEMO)
    Blank_Line_Breaks(value);
}

// A given value is kept as the current one but passes through no event, expression or line break
// cleaning.
void O_Rep_Item::Fill_Value(const O_Value* given, T_Language language, O_Value& value) {
  value.Data_Type(Data_Type);
  if (given != nullptr) {
    value.Assign(given);
    Keep_Current(language, value);
    return;
  }
  Fill_From_Source(language, value, true);
}

// Force_Text makes the dictionary caption replace the item's own; otherwise only blank languages
// are filled from it. The result is written into the item's Caption, so it remains there for later
// elements.
void O_Rep_Item::Set_Element_Caption(O_Element& element) {
  if (const O_Dict* dict = Dict()) {
    if (dict->Force_Text == LOGIC_TRUE) {
      Caption.Assign(dict->Caption);
    } else {
      if (Trim_Text(Caption.AText()).empty()) Caption.AText(dict->Caption.AText());
      if (Trim_Text(Caption.LText()).empty()) Caption.LText(dict->Caption.LText());
    }
  }
  element.Caption.Assign(Caption);
  element.Cap_Width = Cap_Width;
}

std::unique_ptr<O_Element> O_Rep_Item::Generate_Element(int left, int top, int width, int height) {
  auto element = std::make_unique<O_Element>(left, height, width, top);
  element->Clear_On_Empty = Clear_On_Empty;
  element->Single_Value = Single_Value;
  // Mask_Secured_Element reads this type, and Single_Value above, to choose between a zero and a
  // masking text.
  element->Data_Type = Data_Type;
  Fill_Value(nullptr, Element_Lang1(), element->Arabic_Value);
  if (Single_Value == LOGIC_FALSE) Fill_Value(nullptr, Get_Lang2(), element->Latin_Value());
  Set_Element_Caption(*element);
  Init_Element(*element);
  return element;
}

// ---------------------------------------------------------------------------------------------
// Block items

void O_Rep_Block_Item::SetParent(O_BLOCK* band) {
  if (band != nullptr && dynamic_cast<O_Page_Block*>(band) == nullptr)
    throw std::logic_error("Item Must Be Created On Page Block");
  O_Rep_Item::SetParent(band);
}

int O_Rep_Block_Item::Actual_Left() const { return (f_parent == nullptr ? 0 : f_parent->Actual_Left()) + Left; }

// ---------------------------------------------------------------------------------------------
// Value items

O_Rep_Value_Item::O_Rep_Value_Item() { Cap_Width = Width / 2; }

// Starts from the caption, lets the host's control replace it, and lets Fill_From_Source replace
// that, so a field or an event wins over the control and the control over the caption. The order
// of the steps is the order of precedence.
void O_Rep_Value_Item::Fill_Value(const O_Value* given, T_Language language, O_Value& value) {
  value.Data_Type(Data_Type);
  if (!Caption.Get(language).empty()) value.AsText(Caption.Get(language));
  if (given != nullptr) {
    value.Assign(given);
    Keep_Current(language, value);
    return;
  }
  const O_CustomReport* report = Get_Item_Report();
  T_Rep_Control_Value control;
  if (!Trim_Text(Control_Id).empty() && report != nullptr && report->Host != nullptr &&
      report->Host->Get_Control(Control_Id, control)) {
    const bool first = Is_First_Language(language);
    const T_Strings& rows = first ? control.items_arabic : control.items_latin;
    using Kind = T_Rep_Control_Value::Kind;
    switch (control.kind) {
      case Kind::Combo:
        // With nothing selected the combo leaves the caption text in place, whereas the list below
        // falls back to its first row.
        if (control.selected >= 0 && control.selected < static_cast<int>(rows.size()))
          value.AsText(rows[static_cast<std::size_t>(control.selected)]);
        break;
      case Kind::Radio: value.AsText(control.checked_caption.Get(language)); break;
      case Kind::List:
        if (!rows.empty()) {
          const int row = control.selected >= 0 && control.selected < static_cast<int>(rows.size()) ? control.selected : 0;
          value.AsText(rows[static_cast<std::size_t>(row)]);
        }
        break;
      case Kind::Check:
        if (language == T_Language::ARABIC)
          value.AsText(control.logic == LOGIC_TRUE ? "نعم" : "لا");
        else
          value.AsText(control.logic == LOGIC_TRUE ? "Yes" : "No");
        break;
      case Kind::Other: value.AsText(control.buffer.Get(language)); break;
    }
  }
  // False turns off the parameter column handling, so a field named S_PARAM is read here like an
  // ordinary column.
  Fill_From_Source(language, value, false);
}

// The control's caption fills only languages left blank by the item and its dictionary. It goes
// into the element alone, so the item's Caption is not changed by it.
void O_Rep_Value_Item::Set_Element_Caption(O_Element& element) {
  O_Rep_Item::Set_Element_Caption(element);
  const O_CustomReport* report = Get_Item_Report();
  T_Rep_Control_Value control;
  if (Trim_Text(Control_Id).empty() || report == nullptr || report->Host == nullptr ||
      !report->Host->Get_Control(Control_Id, control))
    return;
  if (Trim_Text(element.Caption.AText()).empty()) element.Caption.AText(control.caption.arabic);
  if (Trim_Text(element.Caption.LText()).empty()) element.Caption.LText(control.caption.latin);
}

std::unique_ptr<O_Element> O_Rep_Value_Item::Generate_Element(int left, int top, int width, int height) {
  std::unique_ptr<O_Element> element = O_Rep_Item::Generate_Element(left, top, width, height);
  Set_Element_Caption(*element);
  return element;
}

O_Num_Item::O_Num_Item() {
  Data_Type = T_Data_Type::IS_NUMBER;
  Alignment = 1;
}

std::unique_ptr<O_Element> O_Num_Item::Generate_Element(int left, int top, int width, int height) {
  auto element = std::make_unique<O_Num_Element>(left, height, width, top);
  element->Clear_On_Empty = Clear_On_Empty;
  element->Negative_Format = Negative_Format;
  element->Size = Format.Length();
  // Clamped before the cast, because -1 as an unsigned 32-bit number would ask for 4294967295
  // decimals.
  element->Dec = static_cast<std::uint32_t>(std::max(0, Decimals));
  element->Single_Value = LOGIC_TRUE;
  Fill_Value(nullptr, Element_Lang1(), element->Arabic_Value);
  // A number is filled once, for the first language. The copy lets the readers answer the same
  // number for the second language even when the item's Single_Value is false.
  F_Current_Latin_Value.Assign(&F_Current_Arabic_Value);
  Set_Element_Caption(*element);
  Init_Element(*element);
  element->PrintingFormat(PrintingFormat);
  return element;
}

O_Date_Item::O_Date_Item() { Data_Type = T_Data_Type::IS_DATE; }

// LOGIC_TRUE copies the system's date type at this moment; a later change of the system setting
// does not follow. Other answers leave Date_Type as it was.
void O_Date_Item::Date_Type_Original(T_Logic value) {
  f_date_type_original = value;
  if (value == LOGIC_TRUE) Date_Type = O_Main_Data().Date_Type;
}

std::unique_ptr<O_Element> O_Date_Item::Generate_Element(int left, int top, int width, int height) {
  auto element = std::make_unique<O_Date_Element>(left, height, width, top);
  element->Clear_On_Empty = Clear_On_Empty;
  element->Date_Type = Date_Type;
  element->Date_Format = Date_Format;
  element->Single_Value = Single_Value;
  Fill_Value(nullptr, Element_Lang1(), element->Arabic_Value);
  // As with numbers, one fill serves both languages of the current value.
  F_Current_Latin_Value.Assign(&F_Current_Arabic_Value);
  Set_Element_Caption(*element);
  Init_Element(*element);
  return element;
}

O_Line_Item::O_Line_Item() {
  Color = platform::clBlack;
  Item_Shape = T_Rep_Item_Shape::isLine;
}

// A hidden line yields a null pointer, so the caller has to test the result before using it.
std::unique_ptr<O_Element> O_Line_Item::Generate_Element(int left, int top, int width, int height) {
  if (IS_Hidden() == LOGIC_TRUE) return nullptr;
  auto element = std::make_unique<O_Line_Element>(Line_Direction, height, width, top, left);
  Init_Element(*element);
  // Must follow Init_Element, which copies the item's Color, and Init_Org_Data sets that to white.
  element->Color(0);
  return element;
}

// ---------------------------------------------------------------------------------------------
// Pictures

O_Picture_Item::O_Picture_Item() : f_picture(std::make_unique<T_Stream>()) {
  Item_Shape = T_Rep_Item_Shape::isPicture;
  Data_Type = T_Data_Type::IS_IMAGE;
}
O_Picture_Item::~O_Picture_Item() = default;

// ptNone is ignored, so the type chosen earlier stays. FileName and ResID below also set the type,
// and the last call decides.
void O_Picture_Item::PictureType(TPictureType type) {
  if (type != TPictureType::ptNone) f_picture_type = type;
}
void O_Picture_Item::FileName(std::string_view name) {
  // An empty name clears the file but leaves the type alone; Load_Picture then finds no path and
  // loads nothing.
  f_file_name = std::string(name);
  if (!f_file_name.empty()) f_picture_type = TPictureType::ptFile;
}
void O_Picture_Item::ResID(std::string_view id) {
  f_res_id = std::string(id);
  f_picture_type = TPictureType::ptRes;
}

// Looks for the file under the program folder first and the session folder second, and answers an
// empty string when neither holds it. Backslashes become slashes first, so a name written the
// Windows way splits into folders on other platforms too.
std::string O_Picture_Item::Resolve_File_Name(std::string_view name) const {
  namespace fs = std::filesystem;
  std::string text(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  const fs::path relative(text);
  // A drive letter or a root is not looked up: a report design names files of its own folders.
  if (text.empty() || relative.has_root_path() || (text.size() > 1 && text[1] == ':')) return {};
  for (const std::string& base : {Program_Path(), get_session_path(session_id())}) {
    if (base.empty()) continue;
    std::error_code ec;
    // Both paths are made canonical, so ".." and links are resolved before they are compared.
    // Otherwise a base folder reached through a link would not match its own files.
    const fs::path folder = fs::weakly_canonical(fs::path(base), ec);
    if (ec) continue;
    const fs::path full = fs::weakly_canonical(folder / relative, ec);
    if (ec) continue;
    // Compared part by part, not as text: with the base /app/rep, the name "../rep2/a.bmp"
    // resolves to /app/rep2/a.bmp, which begins with the same letters but differs at the part
    // "rep" and is refused.
    const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), full.begin(), full.end());
    (void)unused;
    if (end == folder.end() && fs::exists(full, ec)) return full.string();
  }
  return {};
}

bool O_Picture_Item::Load_Picture() {
  // The old stream is dropped before anything can fail, so a failed load leaves an empty picture
  // and not the previous one. f_picture is therefore never null for Fill_Value.
  f_picture = std::make_unique<T_Stream>();
  if (f_picture_type != TPictureType::ptFile) return false;
  const std::string path = Resolve_File_Name(f_file_name);
  if (path.empty()) return false;
  f_picture->loadfromfile(path);
  return f_picture->Size() > 0;
}

void O_Picture_Item::Fill_Value(const O_Value* given, T_Language language, O_Value& value) {
  value.Data_Type(T_Data_Type::IS_IMAGE);
  if (given != nullptr) {
    value.Assign(given);
    return;
  }
  Load_Picture();
  // The file's picture is only the starting value: the item event may replace it, then the value
  // event, which ends the search, or else a picture found in the query's column. The file is used
  // for the first language only, while the Arab events run for either one.
  if (Is_First_Language(language) && f_picture->Size() > 0) value.Asstream(f_picture.get());
  if (Get_Item_Data_Arab_Event) Get_Item_Data_Arab_Event(*this, value);
  if (Get_Data_Arab_Event) {
    Get_Data_Arab_Event(value);
    return;
  }
  if (f_parent == nullptr || Trim_Text(Fld_Name_Arab).empty()) return;
  if (f_parent->Query != nullptr) {
    if (const std::unique_ptr<O_Fld> column = f_parent->Query->Fld_is_Exist(Fld_Name_Arab))
      if (T_Stream* stream = column->Value().Asstream()) value.Asstream(stream);
  }
}

std::unique_ptr<O_Element> O_Picture_Item::Generate_Element(int left, int top, int width, int height) {
  if (IS_Hidden() == LOGIC_TRUE) return nullptr;
  auto element = std::make_unique<O_Picture_Element>(left, height, width, top);
  Fill_Value(nullptr, Element_Lang1(), element->Arabic_Value);
  Init_Element(*element);
  return element;
}

// ---------------------------------------------------------------------------------------------
// Lists and security

void O_Items_List::Sort_Items_by_order() {
  const std::size_t n = f_items.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const std::int32_t a = f_items[i]->order, b = f_items[j]->order;
      if (a == 0 && b == 0) continue;
      // Unordered items come first; ordered ones ascend.
      if ((a != 0 && b == 0) || (a != 0 && b != 0 && b < a)) std::swap(f_items[i], f_items[j]);
    }
}

// Overwrites the values in place, so the real code is gone from the element afterwards. Numbers
// become 0, and empty texts stay empty, so a blank cell does not look secured.
void Mask_Secured_Element(O_Element& element) {
  if (element.Single_Value == LOGIC_TRUE) {
    if (element.Data_Type == T_Data_Type::IS_NUMBER || element.Arabic_Value.Data_Type() == T_Data_Type::IS_NUMBER)
      element.Arabic_Value.AsNum(0);
    else if (!element.Arabic_Value.AsText().empty())
      element.Arabic_Value.AsText("???????");
    return;
  }
  if (!element.Arabic_Value.AsText().empty()) element.Arabic_Value.AsText("بيان سري");
  if (!element.Latin_Value().AsText().empty()) element.Latin_Value().AsText("Secured Data");
}

// Answers 0 when the code passes or there is nothing to test: an empty code, an unknown dictionary
// or no prefix. With the prefix "AB", "AB12" gives 0 and "AC12" gives -1110. substr clips at the
// end, so the short code "A" simply differs and also gives -1110.
T_Result Check_Auto_Num_Prefix(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  if (Is_Empty_Code(code)) return 0;
  const O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr) return 0;
  const std::string prefix = get_dict_auto_num_prefix(dict);
  if (prefix.empty() || code.substr(0, prefix.size()) == prefix) return 0;
  return -1110;
}

// A missing prefix is enough to count as secured, and the single code is looked up only when its
// dictionary is secured at all. The element is masked as a side effect; pass null to test without
// changing one.
T_Logic Check_Secured_Value(std::string_view session_id, std::string_view dict_id, std::string_view master_dict_id,
                            O_Element* element, std::string_view code) {
  bool secured = Check_Auto_Num_Prefix(session_id, dict_id, code) != 0;
  if (!secured && O_Main_Data().Dict_is_Secured(dict_id, master_dict_id) == LOGIC_TRUE)
    secured = code_is_secured(session_id, dict_id, master_dict_id, code) == LOGIC_TRUE;
  if (!secured) return LOGIC_FALSE;
  if (element != nullptr) Mask_Secured_Element(*element);
  return LOGIC_TRUE;
}

}  // namespace zyl
